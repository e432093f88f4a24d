// SPDX-License-Identifier: MIT
// Every layout of tesserant-batch writes its output beside the output's
// name and moves it there when the run has ended well: a run that fails or
// is stopped leaves a file of that name as it was, and the files it reads
// as they were. Tables, streams and GIS layers replace an existing output
// only with --overwrite; point files replace theirs, as the desktop program
// does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

const std::string kDemoGrid = ZT_SAMPLES_DIR "/grids/demo_se_australia.gsb";
const std::string kEarlier = "the output of an earlier run\n";

// One point in a GeoJSON layer whose CRS no datum of the programs has.
const std::string kMercatorLayer =
    "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
    "\"urn:ogc:def:crs:EPSG::3857\"}},\"features\":[{\"type\":\"Feature\",\"properties\":{},"
    "\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,1]}}]}\n";

TEST(OutputCommit, AFailedRunLeavesTheEarlierOutputAndTheInputAsTheyWere) {
    const struct {
        const char* what;
        const char* input;
        std::string text;
        std::vector<std::string> options;
        const char* output;
        const char* errorText;
    } cases[] = {
        {"a point file without the end of its header",
         "in.csv",
         "a header\nP1,-37.5,144.5,,,,\n",
         {"--input-type", "2"},
         "out.csv",
         "End of file encountered while reading input file header."},
        {"a DAT file that is empty", "in.dat", "", {}, "out.dat", "End of file encountered"},
        {"a table without coordinate columns",
         "in.csv",
         "name,north,east\nA,1,2\n",
         {"--format", "table", "--overwrite"},
         "out.csv",
         "no latitude and longitude columns"},
        {"a GIS layer in a projection the programs do not know",
         "in.geojson",
         kMercatorLayer,
         {"--overwrite"},
         "out.geojson",
         "a projection the programs do not know"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::writeFileBytes(dir.file(c.input), c.text);
        test::writeFileBytes(dir.file(c.output), kEarlier);
        std::vector<std::string> args{"--grid", kDemoGrid};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.file(c.input));
        args.push_back(dir.file(c.output));
        ProgramResult r = runProgram(kBatchProgram, args);
        EXPECT_EQ(r.exitStatus, 2) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errorText), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_EQ(test::readFileBytes(dir.file(c.output)), kEarlier) << c.what;
        EXPECT_EQ(test::readFileBytes(dir.file(c.input)), c.text) << c.what;
        std::vector<std::string> expected{c.input, c.output};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test::folderEntries(dir.path()), expected) << c.what;
    }
}

TEST(OutputCommit, OnlyPointFilesReplaceAnOutputWithoutOverwrite) {
    const struct {
        const char* input;
        std::string text;
        std::vector<std::string> options;
        const char* output;
    } cases[] = {
        {"in.csv", "\nP1,-37.5,144.5,,,,\n", {"--input-type", "2"}, "out.csv"},
        {"in.csv", "lat,lon\n-37.5,144.5\n", {}, "out.csv"},
        {"in.txt", "-37.5 144.5\n", {"--format", "xyz"}, "out.txt"},
        {"in.geojson",
         "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
         "\"geometry\":{\"type\":\"Point\",\"coordinates\":[144.5,-37.5]}}]}\n",
         {"--to", "gda94"},
         "out.gpkg"},
    };
    for (const auto& c : cases) {
        const bool pointFile = c.options.size() == 2 && c.options[0] == "--input-type";
        test::TempDir dir;
        test::writeFileBytes(dir.file(c.input), c.text);
        test::writeFileBytes(dir.file(c.output), kEarlier);
        ::chmod(dir.file(c.output).c_str(), 0640);
        std::vector<std::string> args{"--grid", kDemoGrid, "-q"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.file(c.input));
        args.push_back(dir.file(c.output));
        ProgramResult r = runProgram(kBatchProgram, args);
        // A file replaced keeps who may read and write it.
        auto mode = [&] {
            struct stat info {};
            ::stat(dir.file(c.output).c_str(), &info);
            return info.st_mode & 0777;
        };
        if (pointFile) {
            EXPECT_EQ(r.exitStatus, 0) << r.err;
            EXPECT_NE(test::readFileBytes(dir.file(c.output)), kEarlier);
            EXPECT_EQ(mode(), 0640u);
            continue;
        }
        EXPECT_EQ(r.exitStatus, 2) << c.output;
        EXPECT_EQ(r.err, "Error: " + dir.file(c.output) +
                             " already exists: give --overwrite to replace it.\n");
        EXPECT_EQ(test::readFileBytes(dir.file(c.output)), kEarlier);
        args.insert(args.begin(), "--overwrite");
        r = runProgram(kBatchProgram, args);
        EXPECT_EQ(r.exitStatus, 0) << c.output << "\n" << r.err;
        EXPECT_NE(test::readFileBytes(dir.file(c.output)), kEarlier) << c.output;
        EXPECT_EQ(mode(), 0640u) << c.output;
        EXPECT_EQ(test::folderEntries(dir.path()).size(), 2u) << c.output;
    }
}

// Waits until the file has `bytes` bytes, or the program has ended.
bool waitForFile(RunningProgram& program, const std::string& folder, const std::string& name,
                 off_t bytes) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (program.running() && std::chrono::steady_clock::now() < limit) {
        for (const std::string& n : test::folderEntries(folder)) {
            struct stat info {};
            if (n.rfind(".tesserant-partial", 0) == 0 &&
                ::stat((folder + "/" + n + "/" + name).c_str(), &info) == 0 &&
                info.st_size == bytes) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A stop that comes once every record is moved and written, before the
// output is under its name, is a stop like any other: no output, and the
// program says so. The input is a named pipe, held open after its last
// record until the signal is sent, so the stop comes between the last
// record and the end of the input.
TEST(OutputCommit, AStopAfterTheLastRecordLeavesNoOutput) {
    // Two of the reader's 256 KB pieces exactly, so that no record waits
    // for the end of the input: 43,690 points of 12 bytes and an 8-byte
    // comment.
    std::string stream = "# abcde\n";
    for (int i = 0; i < 43690; ++i) stream += "-37.5 144.5\n";
    ASSERT_EQ(stream.size(), 2u * 256 * 1024);
    const ProgramResult whole =
        runProgram(kBatchProgram, {"--grid", kDemoGrid, "--format", "xyz", "-q", "-", "-"}, stream);
    ASSERT_EQ(whole.exitStatus, 0);

    test::TempDir dir;
    const std::string input = dir.file("in.pipe");
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    RunningProgram program(
        kBatchProgram,
        {"--grid", kDemoGrid, "--format", "xyz", "--threads", "1", input, dir.file("out.txt")},
        dir.file("err.txt"));
    ASSERT_TRUE(program.started());
    // Opened once the program reads it (never waiting on a program that
    // has ended).
    int writer = -1;
    while (writer < 0 && program.running()) writer = ::open(input.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0) << test::readFileBytes(dir.file("err.txt"));
    ::fcntl(writer, F_SETFL, 0);
    std::size_t written = 0;
    while (written < stream.size()) {
        const ssize_t n = ::write(writer, stream.data() + written, stream.size() - written);
        ASSERT_GT(n, 0);
        written += static_cast<std::size_t>(n);
    }
    const bool allWritten =
        waitForFile(program, dir.path(), "out.txt", static_cast<off_t>(whole.out.size()));
    program.sendSignal(SIGTERM);
    ::close(writer);
    ProgramResult result = program.wait();
    ASSERT_TRUE(allWritten) << "the run did not write every point";
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(test::readFileBytes(dir.file("err.txt")), "Stopped: no output was written.\n");
    EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string>{"err.txt", "in.pipe"}));
}

}  // namespace
}  // namespace tesserant::robustness
