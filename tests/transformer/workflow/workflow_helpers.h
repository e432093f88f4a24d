// SPDX-License-Identifier: MIT
// A small grid over Victoria for the workflow tests, opened into a context,
// and the services a transformation reports through.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "tests/support/ntv2_writer.h"
#include "transformer/grid/grid_file.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant::test {

// Parent "VICTORIA" from 34 to 39 south and 140 to 150 east at 30', with
// the test node values; child "CHILD" from 37 to 38 south and 144 to 145
// east at 15' whose accuracies are unknown (-1).
tesserant::test::Ntv2Grid victoriaGrid();

// Opens the grid file into the context's grid handles; false on failure.
bool loadGrid(const std::string& path, TransformContext& context,
              tesserant::platform::Prompts& prompts);

// A geographic point from degrees (latitude south negative, longitude east).
PointRecord geographicDegrees(double latitude, double longitude, int zone = -1);

// A fixed time for file stamps: Mon Dec 14 09:15:02 2026 in UTC (the tests
// set TZ=UTC).
std::time_t fixedTime();

struct Services {
    tesserant::platform::FakePrompts prompts;
    tesserant::platform::MemoryLog log{prompts};
};

}  // namespace tesserant::test
