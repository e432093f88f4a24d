// SPDX-License-Identifier: MIT
#include "transformer/workflow/point_file_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "common/text_format.h"
#include "tests/transformer/workflow/workflow_helpers.h"
#include "transformer/workflow/program_files.h"

namespace tesserant::test {
namespace {

using tesserant::platform::MessageIcon;

class PointFileRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tesserant::test::writeNtv2(dir.file("vic.gsb"), victoriaGrid(),
                                               tesserant::test::Ntv2Layout::Padded));
        ASSERT_TRUE(loadGrid(dir.file("vic.gsb"), context, s.prompts));
        time = fixedTime();
    }

    // Runs the text as a point file; returns the output file's text.
    std::string run(const std::string& input, int format, int inType, int outType, int direction) {
        EXPECT_TRUE(tesserant::test::writeFileBytes(dir.file("in.txt"), input));
        PointFileRun r(context, s.prompts, s.log, [this] { return time; });
        r.inputFilePath = dir.file("in.txt");
        r.outputFilePath = dir.file("out.txt");
        r.inputFormat = format;
        r.inputCoordType = inType;
        r.outputCoordType = outType;
        EXPECT_TRUE(r.openPointInputFile());
        EXPECT_TRUE(r.openPointOutputFile());
        context.lastDirection = 0;
        counts = r.runPointFile(direction);
        if (counts.ran) {
            EXPECT_EQ(r.lastRunOutputPath, dir.file("out.txt"));
            EXPECT_EQ(r.inputFilePath, "");
            EXPECT_EQ(context.inputMode, kInputModeKeyboard);
        }
        r.closePointFiles();
        return tesserant::test::readFileBytes(dir.file("out.txt"));
    }

    std::string header(const std::string& headerText) {
        return "*** Tesserant: AGD <--> GDA94 Coordinate Transformation Program ***\n\n"
               "Input file: " +
               dir.file("in.txt") + "\nOutput file created: Mon Dec 14 09:15:02 2026\n\n\n>>>\n\n" +
               headerText + "\n>>>\n\n";
    }

    tesserant::test::TempDir dir;
    TransformContext context;
    Services s;
    std::time_t time = 0;
    PointFileCounts counts;
};

TEST_F(PointFileRunTest, DatRunWithGoodBadOutsideAndUnknownAccuracyPoints) {
    std::string input =
        "Survey 2026/114\r\n"
        "AGD66 control\r\n"
        "\r\n" +
        common::format("%-10s %16s%16s%9s%3s    %s\r\n", "BM 27", "-35 00 00.0000",
                       "141 00 00.0000", "101.250", "54", "Fence corner") +
        "SHORT     -35\r\n" +
        common::format("%-10s %16s%16s%9s%3s    %s\r\n", "FAR", "-20 00 00.0000", "141 00 00.0000",
                       "", "", "North of the grid") +
        common::format("%-10s %16s%16s\r\n", "CHILD PT", "37 30 00.0000", "144 30 00.0000");
    std::string out = run(input, kFormatDat, kCoordDms, kCoordDecimal, kToGda94);
    EXPECT_EQ(out, header("Survey 2026/114\nAGD66 control\n") +
                       "BM 27        -34.997450000   141.005577778  101.250 54 G94 Fence corner "
                       "              2.80  9.65\n"
                       "CHILD PT     -37.499161111   144.501116667             G94 "
                       "                           ***   *** \n");
    EXPECT_EQ(s.log.text(), "\nOpened point file to be transformed (" + dir.file("in.txt") +
                                ").\n"
                                "Opened output file for transformed points (" +
                                dir.file("out.txt") +
                                ").\n\n"
                                "* Invalid Data: line  5 () : Input line too short to contain "
                                "coordinates.\n"
                                "* Point Not Transformed: FAR        is outside all grid files.\n"
                                "\n2 points were successfully transformed. \n"
                                "2 points could not be transformed.\n");
    EXPECT_EQ(s.prompts.messages(),
              std::vector<std::string>{"2 points were successfully transformed. 2 points could "
                                       "not be transformed."});
    EXPECT_EQ(s.prompts.events.back().icon, MessageIcon::Information);
    EXPECT_EQ(counts.successes, 2);
    EXPECT_EQ(counts.failures, 2);
}

TEST_F(PointFileRunTest, HeaderAndEmptyLineOnlyWritesTheHeaderAndNoCounts) {
    std::string out = run("Nothing to do\n\n", kFormatCsv, kCoordDecimal, kCoordDecimal, kToAgd);
    EXPECT_EQ(out, header("Nothing to do\n"));
    EXPECT_TRUE(s.prompts.events.empty());
    EXPECT_EQ(s.log.text().find("successfully"), std::string::npos);
    EXPECT_TRUE(counts.ran);
}

TEST_F(PointFileRunTest, BrokenHeaderStopsTheRunBeforeAnyPoint) {
    std::string out = run("no empty line\n", kFormatDat, kCoordDms, kCoordDms, kToGda94);
    EXPECT_FALSE(counts.ran);
    EXPECT_EQ(s.prompts.events.at(0).icon, MessageIcon::Exclamation);
    EXPECT_NE(s.log.text().find("\n## End of file encountered while reading input file header."),
              std::string::npos);
}

TEST_F(PointFileRunTest, CrlfAndLfFilesGiveTheSameOutput) {
    std::string lf = "H\n\nP1,-35.5,142.25,,,,one\nP2,-36.75,147.5,12.5,,,two\n";
    std::string crlf = "H\r\n\r\nP1,-35.5,142.25,,,,one\r\nP2,-36.75,147.5,12.5,,,two\r\n";
    std::string a = run(lf, kFormatCsv, kCoordDecimal, kCoordPacked, kToGda94);
    std::string b = run(crlf, kFormatCsv, kCoordDecimal, kCoordPacked, kToGda94);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.find('\r'), std::string::npos);
    EXPECT_NE(a.find("\nP1        ,  -35.295184500,  142.151757000,        ,  ,G94,one       "
                     "               , 2.50, 8.35\n"
                     "P2        ,  -36.445445000,  147.300704500,  12.500,  ,G94,two       "
                     "               , 1.70, 3.00\n"),
              std::string::npos)
        << a;
}

TEST_F(PointFileRunTest, MapGridOutputTakesTheZoneOfTheLongitude) {
    // Geographic input has no zone: the output's zone comes from the
    // conversion, and the accuracies are east then north.
    std::string input = "\nP1          -35 00 00.0000 141 00 00.0000\n";
    std::string out = run(input, kFormatDat, kCoordDms, kCoordProjection, kToGda94);
    EXPECT_NE(out.find("\nP1              500508.997     6127239.707          54 G94 " +
                       std::string(25, ' ') + "  9.65  2.80\n"),
              std::string::npos)
        << out;
}

TEST_F(PointFileRunTest, OutputStreamInErrorStopsTheRunBeforeAnyPoint) {
    PointFileRun r(context, s.prompts, s.log, [this] { return time; });
    std::istringstream in("\nP1,-35.5,142.25\nP2,-35.5,142.25\n");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    r.inputFormat = kFormatCsv;
    r.inputCoordType = kCoordDecimal;
    r.usePointInputStream(in, "stdin");
    r.usePointOutputStream(out, "stdout");
    PointFileCounts c = r.runPointFile(kToGda94);
    EXPECT_FALSE(c.ran);
    EXPECT_NE(s.log.text().find(
                  "\n## There is a problem with the OUTPUT file. Transformation not done.\n\n"),
              std::string::npos);
}

TEST_F(PointFileRunTest, BlankLinesAtTheEndOfTheFileAreNoPoints) {
    // A blank line between points is still a refused line; the blank lines
    // an editor or a spreadsheet leaves at the end (empty or blanks only)
    // are not counted.
    std::string input =
        "H\r\n\r\n" + common::format("%-10s %16s%16s\r\n", "P1", "-35.5", "142.25") + "\r\n" +
        common::format("%-10s %16s%16s\r\n", "P2", "-36.75", "147.5") + "\r\n   \r\n\t\r\n\r\n";
    run(input, kFormatDat, kCoordDecimal, kCoordDecimal, kToGda94);
    EXPECT_EQ(counts.successes, 2);
    EXPECT_EQ(counts.failures, 1);
    EXPECT_NE(s.log.text().find("* Invalid Data: line  4 () : Line is blank.\n"),
              std::string::npos);
    EXPECT_EQ(s.log.text().find("line  6"), std::string::npos) << s.log.text();
    EXPECT_EQ(s.prompts.messages().back(),
              "2 points were successfully transformed. 1 points could not be transformed.");

    // Only blank lines after the header: no points, no counts.
    run("H\n\n\n\n", kFormatCsv, kCoordDecimal, kCoordDecimal, kToGda94);
    EXPECT_EQ(counts.successes + counts.failures, 0);

    // A spreadsheet's empty rows are commas only: the same in a CSV file,
    // and still refused between points.
    run("H\n\nP1,-35.5,142.25,,,,\n,,,,,,\nP2,-35.5,142.25,,,,\n,,,,,,\r\n , ,,\n", kFormatCsv,
        kCoordDecimal, kCoordDecimal, kToGda94);
    EXPECT_EQ(counts.successes, 2);
    EXPECT_EQ(counts.failures, 1);
}

TEST_F(PointFileRunTest, TheByteOrderMarkIsNotCopiedIntoTheOutput) {
    std::string out = run("\xEF\xBB\xBFJob 7,,\r\n\r\nP1,-35.5,142.25,,,,one\r\n", kFormatCsv,
                          kCoordDecimal, kCoordDecimal, kToGda94);
    EXPECT_EQ(out.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_EQ(out.substr(0, header("Job 7,,\n").size()), header("Job 7,,\n"));
    EXPECT_EQ(counts.successes, 1);
}

TEST_F(PointFileRunTest, EveryFailedPointIsToldWithItsLineNameAndReason) {
    std::vector<std::string> told;
    EXPECT_TRUE(tesserant::test::writeFileBytes(dir.file("in.txt"),
                                                "H\n\nP1,-35.5,142.25,,,,\nBAD,-35.5x,142.25,,,,\n"
                                                "FAR,-20.0,142.25,,,,\nP4,-35.5,142.25,,,,\n"));
    PointFileRun r(context, s.prompts, s.log, [this] { return time; });
    r.inputFilePath = dir.file("in.txt");
    r.outputFilePath = dir.file("out.txt");
    r.inputFormat = kFormatCsv;
    r.inputCoordType = kCoordDecimal;
    r.pointFailed = [&](std::int64_t line, const std::string& name, const std::string& reason) {
        told.push_back(common::format("%lld %s: %s", static_cast<long long>(line), name.c_str(),
                                      reason.c_str()));
    };
    ASSERT_TRUE(r.openPointInputFile() && r.openPointOutputFile());
    r.runPointFile(kToGda94);
    EXPECT_EQ(told, (std::vector<std::string>{"4 BAD: Invalid Easting/Latitude",
                                              "5 FAR: outside all grid files"}));
}

TEST_F(PointFileRunTest, AStoppedRunSaysInTheLogWhereItStopped) {
    EXPECT_TRUE(tesserant::test::writeFileBytes(
        dir.file("in.txt"),
        "H\n\nP1,-35.5,142.25,,,,\nP2,-35.5,142.25,,,,\nP3,-35.5,142.25,,,,\n"));
    PointFileRun r(context, s.prompts, s.log, [this] { return time; });
    r.inputFilePath = dir.file("in.txt");
    r.outputFilePath = dir.file("out.txt");
    r.inputFormat = kFormatCsv;
    r.inputCoordType = kCoordDecimal;
    int asked = 0;
    r.stopRequested = [&] { return ++asked == 2; };
    ASSERT_TRUE(r.openPointInputFile() && r.openPointOutputFile());
    PointFileCounts c = r.runPointFile(kToGda94);
    EXPECT_TRUE(c.interrupted);
    EXPECT_EQ(c.successes, 2);
    EXPECT_NE(s.log.text().find("\n* Run stopped on request after input line 4: the points up to "
                                "it are in the output file, the lines after it were not read.\n"),
              std::string::npos)
        << s.log.text();
    std::string out = tesserant::test::readFileBytes(dir.file("out.txt"));
    EXPECT_NE(out.find("\nP2 "), std::string::npos);
    EXPECT_EQ(out.find("\nP3 "), std::string::npos);
}

TEST_F(PointFileRunTest, AGridThatFailsDuringARunShowsOneBoxAndLogsTheRest) {
    // Node records that are not where the table says: every point fails to
    // read its nodes.
    auto table = std::make_shared<tesserant::grid::SubGridTable>(*context.grid.table);
    for (auto& entry : *table) entry.firstNodeOffset += 1 << 30;
    context.grid.table = table;
    std::string input = "H\n\nP1,-35.5,142.25,,,,\nP2,-35.75,142.25,,,,\nP3,-36.5,143.25,,,,\n";
    run(input, kFormatCsv, kCoordDecimal, kCoordDecimal, kToGda94);
    EXPECT_EQ(counts.failures, 3);
    ASSERT_EQ(s.prompts.messages().size(), 2u);  // the first failure and the counts
    EXPECT_EQ(s.prompts.messages().back(), "3 points could not be transformed.");
    size_t logged = 0;
    for (size_t at = 0;
         (at = s.log.text().find("## Error getting grid shifts", at)) != std::string::npos; ++at) {
        ++logged;
    }
    EXPECT_EQ(logged, 3u);
}

TEST_F(PointFileRunTest, WithALogFileNamedFailuresEndInAWarningThatNamesIt) {
    PointFileRun r(context, s.prompts, s.log, [this] { return time; });
    r.logFileForBox = "/home/surveyor/Tesserant.log";
    std::istringstream in("\nP1,-35.5,142.25\nP2,x,142.25\n");
    std::ostringstream out;
    r.inputFormat = kFormatCsv;
    r.inputCoordType = kCoordDecimal;
    r.usePointInputStream(in, "stdin");
    r.usePointOutputStream(out, "stdout");
    r.runPointFile(kToGda94);
    ASSERT_FALSE(s.prompts.events.empty());
    EXPECT_EQ(s.prompts.events.back().icon, MessageIcon::Exclamation);
    EXPECT_EQ(s.prompts.messages().back(),
              "1 points were successfully transformed. 1 points could not be transformed.\n\n"
              "The log file lists every point that failed and why:\n"
              "/home/surveyor/Tesserant.log");
    // Every point transformed: the plain count.
    std::istringstream good("\nP1,-35.5,142.25\n");
    std::ostringstream out2;
    r.usePointInputStream(good, "stdin");
    r.usePointOutputStream(out2, "stdout");
    r.runPointFile(kToGda94);
    EXPECT_EQ(s.prompts.events.back().icon, MessageIcon::Information);
}

}  // namespace
}  // namespace tesserant::test
