// SPDX-License-Identifier: MIT
// Running the tesserant-batch program on files made by the tests.
#pragma once

#include <string>
#include <vector>

#include "transformer/grid/grid_shift.h"

namespace tesserant::test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tesserant-batch with the arguments (no shell) and the text as its
// standard input.
ProgramRun runBatchProgram(const std::vector<std::string>& args, const std::string& input = "");

// Opens a binary grid file into handles for the library's transformation.
bool loadGridHandles(const std::string& path, tesserant::grid::GridHandles& grid);

// The text with the time stamp lines ("Output file created: ...", "Log file
// created: ...") replaced by their first words.
std::string withoutStamps(const std::string& text);

}  // namespace tesserant::test
