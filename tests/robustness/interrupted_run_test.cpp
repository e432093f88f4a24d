// SPDX-License-Identifier: MIT
// tesserant-batch stopped by a signal in the middle of a large point file:
// the output holds whole lines only, each point's line complete or absent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

// Waits until the file has at least `bytes` bytes or the program ends.
void waitForOutput(RunningProgram& program, const std::string& path, off_t bytes) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat info {};
    while (program.running() && std::chrono::steady_clock::now() < limit) {
        if (::stat(path.c_str(), &info) == 0 && info.st_size >= bytes) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void expectWholeLines(int signal, bool withLog = false) {
    test::TempDir dir;
    test::writeNtv2(dir.file("grid.gsb"), victoriaGrid(), test::Ntv2Layout::Padded);
    {
        std::ofstream in(dir.file("in.csv"), std::ios::binary);
        in << csvHeader();
        const std::string line = csvPoint("P", -37.5, 144.5);
        for (int i = 0; i < 400000; ++i) in << line;
    }
    const std::string outPath = dir.file("out.csv");
    std::vector<std::string> arguments = {"--grid", dir.file("grid.gsb"), "--input-type",
                                          "2",      "--output-type",      "2"};
    if (withLog) arguments.insert(arguments.end(), {"--log", dir.file("run.log")});
    arguments.insert(arguments.end(), {dir.file("in.csv"), outPath});
    RunningProgram program(kBatchProgram, arguments);
    ASSERT_TRUE(program.started());
    waitForOutput(program, outPath, 100000);
    ASSERT_TRUE(program.running()) << "the run ended before it could be interrupted";
    program.sendSignal(signal);
    ProgramResult result = program.wait();
    ASSERT_FALSE(result.timedOut);
    // The run stops between points and the program then ends through the
    // same signal, so a caller still sees how it stopped.
    EXPECT_EQ(result.signal, signal);

    const std::string output = test::readFileBytes(outPath);
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.back(), '\n') << "the last line is cut";
    const std::vector<std::string> lines = outputPointLines(output);
    ASSERT_FALSE(lines.empty());
    for (const std::string& l : lines) {
        ASSERT_EQ(l, lines.front()) << "a point line is cut";
    }
    EXPECT_LT(lines.size(), 400000u);
    if (withLog) {
        // The log says after which input line the run stopped: the header's
        // two lines and the points written.
        const std::string log = test::readFileBytes(dir.file("run.log"));
        const std::string stopped = "\n* Run stopped on request after input line " +
                                    std::to_string(lines.size() + 2) +
                                    ": the points up to it are in the output file, the lines "
                                    "after it were not read.\n";
        EXPECT_NE(log.find(stopped), std::string::npos) << log.substr(log.size() - 300);
    }
}

TEST(InterruptedRun, SigtermLeavesWholeLines) {
    expectWholeLines(SIGTERM);
}

TEST(InterruptedRun, SigintLeavesWholeLines) {
    expectWholeLines(SIGINT);
}

TEST(InterruptedRun, TheLogSaysWhereTheRunStopped) {
    expectWholeLines(SIGTERM, true);
}

}  // namespace
}  // namespace tesserant::robustness
