// SPDX-License-Identifier: MIT
// tesserant-batch with hostile point files: empty, binary, a folder, very
// long lines, no line end at the end, CRLF line ends. Each gets its message,
// and every point that can be transformed is in the output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

// This message is expected both on the error output and in the log.
const char* const kHeaderMessage =
    "End of file encountered while reading input file header. Input file may be empty or there "
    "may not be a blank line after the file header.";

struct PointRun {
    test::TempDir dir;
    ProgramResult result;
    std::string output;
    std::string log;

    // Each PointRun writes the sound padded grid and the given points, then runs at once. run can
    // be called again on another input path, and it replaces result, output and log.
    explicit PointRun(const std::string& points) {
        test::writeNtv2(dir.file("grid.gsb"), victoriaGrid(), test::Ntv2Layout::Padded);
        test::writeFileBytes(dir.file("in.csv"), points);
        run(dir.file("in.csv"));
    }
    void run(const std::string& inputPath) {
        result = runBatch(dir, dir.file("grid.gsb"), inputPath);
        output = test::readFileBytes(dir.file("out.csv"));
        log = test::readFileBytes(dir.file("run.log"));
    }
    // The names of the points in the output, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const std::string& line : outputPointLines(output)) {
            // The name runs up to the first comma, with trailing spaces cut; a line of only spaces
            // gives an empty name.
            std::string name = line.substr(0, line.find(','));
            names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(HostilePoints, FilesWithoutAHeaderEndAreRefused) {
    // A fixed seed makes the same bytes on every run.
    std::mt19937 random(8);
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>(random() & 0xff);
    for (char& c : binary) {
        if (c == '\n') c = 'x';  // no line end, so no empty line either
    }
    // Both the empty file and the binary one must end with status 2.
    for (const std::string& content : {std::string(), binary}) {
        PointRun run(content);
        ASSERT_TRUE(run.result.exited());
        EXPECT_EQ(run.result.exitStatus, 2);
        EXPECT_NE(run.result.err.find(kHeaderMessage), std::string::npos) << run.result.err;
        EXPECT_NE(run.log.find(kHeaderMessage), std::string::npos);
    }
}

TEST(HostilePoints, BinaryBytesAfterTheHeaderAreRefusedLineByLine) {
    std::mt19937 random(9);
    std::string binary;
    // These bytes may hold line ends, so they become many bad lines between IN1 and IN2, each
    // refused on its own.
    for (int i = 0; i < 20000; ++i) binary += static_cast<char>(random() & 0xff);
    PointRun run(csvHeader() + csvPoint("IN1", -37.5, 144.5) + binary + "\n" +
                 csvPoint("IN2", -37.25, 144.75));
    ASSERT_TRUE(run.result.exited()) << run.result.signal;
    // The status is 1 because the bad lines fail, while the points around them are written.
    EXPECT_EQ(run.result.exitStatus, 1) << run.result.err;
    EXPECT_EQ(run.names(), (Names{"IN1", "IN2"}));
    EXPECT_NE(run.log.find("* Invalid Data: line"), std::string::npos);
}

TEST(HostilePoints, FolderAsThePointFileIsRefused) {
    // The constructor makes a normal run first; run then points at the folder, and result, output
    // and log are replaced.
    PointRun run(csvPoints());
    ::mkdir(run.dir.file("folder.csv").c_str(), 0700);
    run.run(run.dir.file("folder.csv"));
    ASSERT_TRUE(run.result.exited());
    EXPECT_EQ(run.result.exitStatus, 2);
    EXPECT_NE(run.result.err.find("Could not open input file: " + run.dir.file("folder.csv")),
              std::string::npos)
        << run.result.err;
}

TEST(HostilePoints, LinesOfAHundredThousandCharactersAreRefusedAlone) {
    const std::string hundredThousand(100000, 'X');
    // The input has a header line of 100,000 characters, a line of 100,000 X after IN1, a point
    // whose last field is 100,000 characters long, and one whose latitude is.
    PointRun run(std::string(100000, 'H') + "\n\n" + csvPoint("IN1", -37.5, 144.5) +
                 hundredThousand + "\n" + csvPoint("IN2", -37.25, 144.75) +
                 "LONG,-37.3,144.3,1,,," + hundredThousand + "\n" + "BIG," + hundredThousand +
                 ",144.3,1,,,\n" + csvPoint("IN3", -37.75, 144.25));
    ASSERT_TRUE(run.result.exited()) << run.result.signal;
    EXPECT_EQ(run.result.exitStatus, 1);
    EXPECT_EQ(run.names(), (Names{"IN1", "IN2", "IN3"}));
    EXPECT_NE(run.log.find("Line is not in CSV format."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("End of line character not found. Line is not in CSV format."),
              std::string::npos)
        << run.log;
}

TEST(HostilePoints, LastLineWithoutALineEndAndCrlfLineEndsAreRead) {
    std::string points = csvPoints();
    PointRun plain(points);
    std::string crlf;
    for (char c : points) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    PointRun windows(crlf);
    // The CRLF copy was made above, before the last line end is removed here.
    points.pop_back();
    PointRun noEnd(points);
    for (const PointRun* run : {&plain, &windows, &noEnd}) {
        ASSERT_TRUE(run->result.exited());
        EXPECT_EQ(run->result.exitStatus, 1);  // OUT is outside the grid
        EXPECT_EQ(run->names(), (Names{"IN1", "IN2"}));
        EXPECT_NE(run->log.find("OUT is outside all grid files"), std::string::npos) << run->log;
        EXPECT_EQ(outputPointLines(run->output), outputPointLines(plain.output));
    }
}

TEST(HostilePoints, FolderAsTheOutputFileIsRefused) {
    PointRun run(csvPoints());
    ::mkdir(run.dir.file("folder.csv").c_str(), 0700);
    // The output path is a folder, so the output file cannot be created.
    run.result = runProgram(kBatchProgram, {"--grid", run.dir.file("grid.gsb"), "--input-type", "2",
                                            run.dir.file("in.csv"), run.dir.file("folder.csv")});
    ASSERT_TRUE(run.result.exited());
    EXPECT_EQ(run.result.exitStatus, 2);
    EXPECT_NE(run.result.err.find("Could not create file for the output of the transformed points"),
              std::string::npos)
        << run.result.err;
}

}  // namespace
}  // namespace tesserant::robustness
