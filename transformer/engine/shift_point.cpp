// SPDX-License-Identifier: MIT
#include "transformer/engine/shift_point.h"

#include <cmath>

#include "transformer/convert/angles.h"

namespace tesserant::engine {

namespace {

// Far wider than the rounding difference of w * sqrt(w) and pow(w, 1.5) in
// 0.05 m steps of any accuracy a grid can hold.
constexpr double kNearStep = 1e-9;

}  // namespace

ShiftOutcome BackwardShift::outcome() const {
    ShiftOutcome outcome;
    outcome.result = result_;
    outcome.position.latitude = in_.latitude - last_.latShift * kArcSecondsToRadians;
    outcome.position.longitude = in_.longitude - last_.longShift * kArcSecondsToRadians;
    outcome.shift = shift_;
    return outcome;
}

ShiftOutcome shiftPosition(const grid::GridHandles& grid, grid::GridPosition in, bool toGda94,
                           platform::Prompts& prompts) {
    if (toGda94) {
        ShiftOutcome outcome;
        outcome.result = grid::getGridShift(grid, in, outcome.position, outcome.shift, prompts);
        return outcome;
    }
    BackwardShift backward(in);
    while (!backward.finished()) backward.step(grid, prompts);
    return backward.outcome();
}

void accuracyInMetres(const Ellipsoid& ellipsoid, double latitude, double& latAccuracy,
                      double& longAccuracy) {
    // Both radii from one w = 1 - e2 sin^2 phi. The prime vertical radius is
    // a / sqrt(w), as primeVerticalRadius has it. The meridian radius wants
    // w^1.5, and pow costs more than the rest of a point's transformation:
    // w * sqrt(w) is within a few units in the last place of it, so it rounds
    // up to the same 0.05 m unless the value lies that close to a multiple
    // of 0.05 m: only then, and for values that are not rounded (none,
    // unknown), is pow taken.
    const double s = std::sin(latitude);
    const double w = 1.0 - ellipsoid.e2 * s * s;
    const double rootW = std::sqrt(w);
    const double nu = ellipsoid.a / rootW;
    longAccuracy = roundAccuracyUp(std::cos(latitude) * arcSecondsToRadians(longAccuracy) * nu);
    const double latMetres = arcSecondsToRadians(latAccuracy);
    const double quick = latMetres * (ellipsoid.a * (1.0 - ellipsoid.e2) / (w * rootW));
    const double steps = quick * 20.0;
    const double fraction = steps - std::floor(steps);
    const bool exact = !(quick > 0.0) || fraction < kNearStep || fraction > 1.0 - kNearStep;
    latAccuracy = roundAccuracyUp(exact ? latMetres * meridianRadius(ellipsoid, latitude) : quick);
}

}  // namespace tesserant::engine

namespace tesserant {

double roundAccuracyUp(double metres) {
    if (metres > 0.0) return std::ceil(metres * 20.0) * 0.05;
    return metres;
}

}  // namespace tesserant
