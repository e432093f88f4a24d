// SPDX-License-Identifier: MIT
#include "transformer/engine/shift_point.h"

#include <cmath>

#include "transformer/convert/angles.h"

namespace tesserant::engine {

namespace {

constexpr int kReverseIterations = 4;

}  // namespace

ShiftOutcome shiftPosition(const grid::GridHandles& grid, grid::GridPosition in, bool toGda94,
                           platform::Prompts& prompts) {
    ShiftOutcome outcome;
    if (toGda94) {
        outcome.result = grid::getGridShift(grid, in, outcome.position, outcome.shift, prompts);
        return outcome;
    }
    grid::GridShift last;  // shifts of the previous call, 0 at the start
    grid::GridShift shift;
    grid::GridPosition ignored;
    outcome.result = grid::ShiftOk;
    for (int i = 0; i < kReverseIterations && outcome.result == grid::ShiftOk; ++i) {
        grid::GridPosition trial{in.latitude - last.latShift * kArcSecondsToRadians,
                                 in.longitude - last.longShift * kArcSecondsToRadians};
        outcome.result = grid::getGridShift(grid, trial, ignored, shift, prompts);
        if (outcome.result == grid::ShiftOk) last = shift;
    }
    outcome.position.latitude = in.latitude - last.latShift * kArcSecondsToRadians;
    outcome.position.longitude = in.longitude - last.longShift * kArcSecondsToRadians;
    outcome.shift = shift;
    return outcome;
}

void accuracyInMetres(const Ellipsoid& ellipsoid, double latitude, double& latAccuracy,
                      double& longAccuracy) {
    double rho = meridianRadius(ellipsoid, latitude);
    double nu = primeVerticalRadius(ellipsoid, latitude);
    latAccuracy = roundAccuracyUp(arcSecondsToRadians(latAccuracy) * rho);
    longAccuracy = roundAccuracyUp(std::cos(latitude) * arcSecondsToRadians(longAccuracy) * nu);
}

}  // namespace tesserant::engine

namespace tesserant {

double roundAccuracyUp(double metres) {
    if (metres > 0.0) return std::ceil(metres * 20.0) * 0.05;
    return metres;
}

}  // namespace tesserant
