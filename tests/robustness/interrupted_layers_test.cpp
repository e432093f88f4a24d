// SPDX-License-Identifier: MIT
// tesserant-batch stopped by a signal in the middle of GIS layers or a
// table: nothing appears under the output name, and the hidden folder the
// output was being written in is gone.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "batch_test_helpers.h"

namespace tesserant::robustness {
namespace {

// Waits until the run has made its hidden output folder or ended.
void waitForStagedOutput(RunningProgram& program, const std::string& folder) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (program.running() && std::chrono::steady_clock::now() < limit) {
        for (const std::string& n : test::folderEntries(folder))
            if (n.rfind(".tesserant-partial", 0) == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void expectNoOutput(const std::string& input, const std::string& inputText,
                    std::vector<std::string> options, const std::string& output) {
    test::TempDir dir;
    test::writeNtv2(dir.file("grid.gsb"), victoriaGrid(), test::Ntv2Layout::Padded);
    {
        std::ofstream in(dir.file(input), std::ios::binary);
        in << inputText;
    }
    std::vector<std::string> args{"--grid", dir.file("grid.gsb")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir.file(input));
    args.push_back(dir.file(output));
    RunningProgram program(kBatchProgram, args);
    ASSERT_TRUE(program.started());
    waitForStagedOutput(program, dir.path());
    ASSERT_TRUE(program.running()) << "the run ended before it could be interrupted";
    program.sendSignal(SIGTERM);
    ProgramResult result = program.wait();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string>{"grid.gsb", input}));
}

TEST(InterruptedLayers, GeoPackageOutputIsNotLeftBehind) {
    std::string json = "{\"type\":\"FeatureCollection\",\"features\":[\n";
    for (int i = 0; i < 300000; ++i) {
        if (i) json += ",\n";
        json += "{\"type\":\"Feature\",\"properties\":{\"n\":" + std::to_string(i) +
                "},\"geometry\":{\"type\":\"Point\",\"coordinates\":[144.5,-37.5]}}";
    }
    json += "]}\n";
    expectNoOutput("in.geojson", json, {"--to", "gda94"}, "out.gpkg");
}

TEST(InterruptedLayers, TableOutputIsNotLeftBehind) {
    std::string table = "name,lat,lon\n";
    for (int i = 0; i < 2000000; ++i) table += "P,-37.5,144.5\n";
    expectNoOutput("in.csv", table, {"--format", "table"}, "out.csv");
}

// Stopped while blocks are in flight on several threads.
TEST(InterruptedLayers, ThreadedTableAndStreamOutputsAreNotLeftBehind) {
    std::string table = "name,lat,lon\n";
    std::string stream;
    for (int i = 0; i < 2000000; ++i) {
        table += "P,-37.5,144.5\n";
        stream += "-37.5 144.5\n";
    }
    expectNoOutput("in.csv", table, {"--format", "table", "--threads", "3"}, "out.csv");
    expectNoOutput("in.txt", stream, {"--format", "xyz", "--threads", "3"}, "out.txt");
}

}  // namespace
}  // namespace tesserant::robustness
