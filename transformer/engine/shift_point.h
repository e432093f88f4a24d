// SPDX-License-Identifier: MIT
// One position through the grid in either direction: forwards by one
// interpolation, backwards (GDA94 to AGD) by a fixed iteration of four
// interpolations, each at the point moved back by the previous shifts, with
// no convergence test (the residual is far below the grid's accuracy). Both
// the public engine and the programs' one-point workflow go through here, so
// the figures they give are the same to the last bit.
#pragma once

#include "transformer/convert/ellipsoid.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/prompts.h"

namespace tesserant::engine {

struct ShiftOutcome {
    grid::ShiftResult result = grid::ShiftFailed;
    // Radians, WEST positive. Backwards, also set (from the last good
    // shifts) when a later interpolation failed.
    grid::GridPosition position;
    // Arc-seconds, of the last good interpolation; accuracies -1 when unknown.
    grid::GridShift shift;
};

// `in` is in radians, longitude WEST positive. The grid readers' boxes go to
// `prompts`, as in the programs.
ShiftOutcome shiftPosition(const grid::GridHandles& grid, grid::GridPosition in, bool toGda94,
                           platform::Prompts& prompts);

// The accuracies of a shift (arc-seconds) in metres at the latitude
// (radians) on the ellipsoid, each rounded up to the next 0.05 m; unknown
// (negative) values stay as they are.
void accuracyInMetres(const Ellipsoid& ellipsoid, double latitude, double& latAccuracy,
                      double& longAccuracy);

}  // namespace tesserant::engine

namespace tesserant {

// Rounds a positive accuracy in metres up to the next 0.05 m; 0 and negative
// (unknown) values are returned as they are.
double roundAccuracyUp(double metres);

}  // namespace tesserant
