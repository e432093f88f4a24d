// SPDX-License-Identifier: MIT
// Grids and point files for the whole-program runs of tesserant-batch: a
// small grid over part of Victoria and points inside and outside it.
#pragma once

#include <string>
#include <vector>

#include "program_run_helpers.h"
#include "tests/support/ntv2_writer.h"

namespace tesserant::robustness {

// One sub-grid from 38 S to 37 S and 144 E to 145 E, 15 minutes apart
// (arc-seconds, longitudes west positive).
inline test::Ntv2Grid victoriaGrid() {
    test::Ntv2Grid grid;
    grid.subGrids.push_back(test::makeSubGrid("VIC", "NONE", -38 * 3600.0, -37 * 3600.0,
                                              -145 * 3600.0, -144 * 3600.0, 900));
    return grid;
}

// A point file header and CSV lines in decimal degrees (type 2).
inline std::string csvHeader() {
    return "Points for the robustness runs\n\n";
}
inline std::string csvPoint(const std::string& name, double latitude, double longitude) {
    return name + "," + std::to_string(latitude) + "," + std::to_string(longitude) + ",10.0,,," +
           name + " mark\n";
}
// Two points inside the grid and one outside it.
inline std::string csvPoints() {
    return csvHeader() + csvPoint("IN1", -37.5, 144.5) + csvPoint("IN2", -37.25, 144.75) +
           csvPoint("OUT", -30.0, 150.0);
}

// tesserant-batch on a CSV file of decimal degrees, output likewise, with a
// log.
inline ProgramResult runBatch(const test::TempDir& dir, const std::string& gridPath,
                              const std::string& inputPath, int timeoutSeconds = 20) {
    return runProgram(kBatchProgram,
                      {"--grid", gridPath, "--format", "csv", "--input-type", "2", "--output-type",
                       "2", "--log", dir.file("run.log"), inputPath, dir.file("out.csv")},
                      "", "", timeoutSeconds);
}

// The output's point lines: those after the second ">>>" line.
std::vector<std::string> outputPointLines(const std::string& output);

}  // namespace tesserant::robustness
