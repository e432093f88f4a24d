// SPDX-License-Identifier: MIT
// Whole-program tests of how tesserant-batch tells a file's layout when
// --format is not given: a spreadsheet saved as .csv is a table, a point
// file stays a point file whatever its header says, and a point-file run
// that finds no point line is no success.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ntv2_writer.h"
#include "tests/transformer/batch/batch_helpers.h"
#include "tests/transformer/batch/format_helpers.h"

namespace tesserant::test {
namespace {

class LayoutChoiceTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& text) {
        EXPECT_TRUE(writeFileBytes(dir.file(name), text));
        return dir.file(name);
    }
    // The run without --format, and the same run with `format`: the same
    // status, messages and output.
    void expectReadAs(const std::string& input, const char* format,
                      const std::vector<std::string>& options = {}) {
        std::remove(dir.file("found.out").c_str());
        std::remove(dir.file("given.out").c_str());
        std::vector<std::string> args{"--grid", kDemoGrid};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<std::string> given = args;
        given.insert(given.end(), {"--format", format, input, dir.file("given.out")});
        args.insert(args.end(), {input, dir.file("found.out")});
        ProgramRun found = runBatchProgram(args);
        ProgramRun expected = runBatchProgram(given);
        EXPECT_EQ(found.status, expected.status) << input << "\n" << found.err;
        EXPECT_EQ(found.err, expected.err) << input;
        EXPECT_EQ(withoutStamps(readFileBytes(dir.file("found.out"))),
                  withoutStamps(readFileBytes(dir.file("given.out"))))
            << input;
        EXPECT_FALSE(readFileBytes(dir.file("found.out")).empty()) << input;
    }
    TempDir dir;
};

TEST_F(LayoutChoiceTest, ASpreadsheetSavedAsCsvIsReadAsATable) {
    const std::string sheet = "Site,Latitude,Longitude\nA,-37.5,144.5\nB,-37.25,144.75\n";
    // With the empty last line spreadsheets write, and without it.
    expectReadAs(file("sheet.csv", sheet + "\n"), "table");
    expectReadAs(file("plain.csv", sheet), "table");
    // A first row that cannot be moved is still a row.
    expectReadAs(file("first.csv", "Site;Lat;Lon\nA;;\nB;-37,5;144,5\n"), "table");
    // Any other name, and a table's own options, say the same.
    expectReadAs(file("sheet.txt", sheet), "table");
    expectReadAs(file("named.dat", "id,a,b\n1,-37.5,144.5\n"), "table", {"--columns", "a,b"});
    // Easting and Northing alone, where the code on --from gives the zone.
    expectReadAs(file("mga.csv", "Easting,Northing\n320000,5812000\n"), "table",
                 {"--from", "28355", "--to", "7855"});
}

TEST_F(LayoutChoiceTest, APointFileStaysAPointFileWhateverItsHeaderSays) {
    const std::string points = "P1,-37.5,144.5,,,,\nP2,-37.25,144.75,,,,\n";
    // Headers that name the columns, ended by their empty line as every
    // point file's header is.
    expectReadAs(file("named.csv", "Name,Latitude,Longitude,Height,Zone,,Description\n\n" + points),
                 "csv", {"--input-type", "2"});
    expectReadAs(file("two.csv", "Name,Lat,Long\nJob 12, AGD66\n\n" + points), "csv",
                 {"--input-type", "2"});
    expectReadAs(ZT_SAMPLES_DIR "/points/victoria_amg66.csv", "csv",
                 {"--input-type", "0", "--output-type", "0"});
    expectReadAs(ZT_SAMPLES_DIR "/points/victoria_agd66.dat", "dat");
}

TEST_F(LayoutChoiceTest, APointFileRunWithNoPointLineIsAFailure) {
    const struct {
        const char* name;
        std::string text;
    } inputs[] = {
        {"sheet.csv", "Site,Latitude,Longitude\nA,-37.5,144.5\n\n"},
        {"header.csv", "Only a header\n\n"},
        {"blank.dat", "Header\n\n   \n\n"},
    };
    for (const auto& in : inputs) {
        writeFileBytes(dir.file("out.csv"), "an earlier output\n");
        const char* format = in.name[0] == 'b' ? "dat" : "csv";
        ProgramRun run = runBatchProgram(
            {"--grid", kDemoGrid, "--format", format, file(in.name, in.text), dir.file("out.csv")});
        EXPECT_EQ(run.status, 1) << in.name;
        EXPECT_EQ(run.err, "Error: " + dir.file(in.name) +
                               " has no point lines after its header (which ends at the first "
                               "empty line): nothing was transformed and no output was written. "
                               "A spreadsheet table with a header row of column names is read "
                               "with --format table.\n");
        EXPECT_EQ(readFileBytes(dir.file("out.csv")), "an earlier output\n") << in.name;
    }
}

// Tables and streams with nothing to move: no success either, and an
// earlier output stays.
TEST_F(LayoutChoiceTest, ATableOrStreamRunWithNoPointIsAFailure) {
    const struct {
        const char* name;
        const char* format;
        std::string text;
    } inputs[] = {
        {"header.csv", "table", "Site,Latitude,Longitude\n"},
        {"empty_rows.csv", "table", "Site,Latitude,Longitude\n,,\n"},
        {"comments.txt", "xyz", "# nothing here\n\n"},
    };
    for (const auto& in : inputs) {
        writeFileBytes(dir.file("out.csv"), "an earlier output\n");
        ProgramRun run = runBatchProgram({"--grid", kDemoGrid, "--format", in.format, "--overwrite",
                                          file(in.name, in.text), dir.file("out.csv")});
        EXPECT_EQ(run.status, 1) << in.name;
        EXPECT_NE(
            run.err.find(dir.file(in.name) +
                         " has no points: nothing was transformed and no output was written."),
            std::string::npos)
            << run.err;
        EXPECT_EQ(readFileBytes(dir.file("out.csv")), "an earlier output\n") << in.name;
    }
}

TEST_F(LayoutChoiceTest, ALayoutThatCannotBeToldNamesEveryLayout) {
    for (const std::string& input :
         {file("notes.txt", "a note\n\nP1,-37.5,144.5\n"), std::string("-")}) {
        ProgramRun run = runBatchProgram({"--grid", kDemoGrid, input, dir.file("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(": give --format dat, csv, table, xyz or gdal\n"), std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace tesserant::test
