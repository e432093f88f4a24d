// SPDX-License-Identifier: MIT
// One position through the grid in either direction: forwards by one
// interpolation, backwards (GDA94 to AGD) by a fixed iteration of four
// interpolations, each at the point moved back by the previous shifts, with
// no convergence test (the residual is far below the grid's accuracy). Both
// the public engine and the programs' one-point workflow go through here, so
// the figures they give are the same to the last bit.
#pragma once

#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::engine {

struct ShiftOutcome {
    grid::ShiftResult result = grid::ShiftFailed;
    // Radians, WEST positive. Backwards, also set (from the last good
    // shifts) when a later interpolation failed.
    grid::GridPosition position;
    // Arc-seconds, of the interpolation that gave the position (when the
    // result is ShiftOk); accuracies -1 when unknown.
    grid::GridShift shift;
    // Why the grid could not shift the point, when it holds it.
    grid::GridFault fault;
};

// The backward iteration of one position, one interpolation at a time, so
// that a caller may interleave the iterations of several positions: each
// interpolation waits for the one before, and the processor overlaps the
// waits of different positions. Every position takes exactly the steps that
// shiftPosition takes.
class BackwardShift {
  public:
    BackwardShift() = default;
    // `in` is in radians, longitude WEST positive.
    explicit BackwardShift(grid::GridPosition in) : in_(in) {}

    // Starts on another position. Where the last one was found is kept: it
    // holds for any position within its reach, so points near each other
    // (a file in order) skip the search.
    void restart(grid::GridPosition in) {
        in_ = in;
        last_ = grid::GridShift{};
        shift_ = grid::GridShift{};
        result_ = grid::ShiftOk;
        steps_ = 0;
        fault_ = grid::GridFault{};
    }

    bool finished() const { return steps_ == kSteps || result_ != grid::ShiftOk; }
    // The next interpolation, at the point moved back by the last good
    // shifts. The point moves by its shift and then by millimetres from one
    // interpolation to the next, mostly within the cell of the first; only
    // the last interpolation's accuracies are wanted.
    void step(const grid::GridHandles& grid) {
        const grid::GridPosition trial{in_.latitude - last_.latShift * kArcSecondsToRadians,
                                       in_.longitude - last_.longShift * kArcSecondsToRadians};
        grid::GridPosition ignored;
        ++steps_;
        result_ =
            grid::getGridShift(grid, trial, ignored, shift_, fault_, &cell_, steps_ == kSteps);
        if (result_ == grid::ShiftOk) last_ = shift_;
    }
    ShiftOutcome outcome() const {
        ShiftOutcome outcome;
        outcome.result = result_;
        outcome.position.latitude = in_.latitude - last_.latShift * kArcSecondsToRadians;
        outcome.position.longitude = in_.longitude - last_.longShift * kArcSecondsToRadians;
        outcome.shift = shift_;
        outcome.fault = fault_;
        return outcome;
    }

  private:
    static constexpr int kSteps = 4;
    grid::GridPosition in_;
    grid::GridShift last_;  // shifts of the previous good step, 0 at the start
    grid::GridShift shift_;
    grid::NearbyCell cell_;  // where the last step found its point
    grid::ShiftResult result_ = grid::ShiftOk;
    grid::GridFault fault_;
    int steps_ = 0;
};

// `in` is in radians, longitude WEST positive.
ShiftOutcome shiftPosition(const grid::GridHandles& grid, grid::GridPosition in, bool toGda94);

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
