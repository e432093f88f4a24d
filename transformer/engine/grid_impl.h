// SPDX-License-Identifier: MIT
// What a public Grid holds, for the engine's own steps and for the
// programs, which open their grids themselves (with their own log texts
// and questions) and hand them to the engine.
#pragma once

#include <memory>
#include <string>

#include "tesserant/engine.h"
#include "tesserant/transform.h"
#include "transformer/engine/shift_point.h"
#include "transformer/grid/grid_overview.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::engine {

struct Grid::Impl {
    std::string path;
    grid::GridHandles handles;
    grid::GridOverview overview;
    std::string version;
};

// A public grid around handles already opened and read.
std::shared_ptr<const Grid> wrapGrid(grid::GridHandles handles, std::string path,
                                     grid::GridOverview overview, std::string version);

// The status and reason of a shift that did not succeed.
Status statusOf(grid::ShiftResult result);
Reason reasonOf(const ShiftOutcome& outcome);

}  // namespace tesserant::engine
