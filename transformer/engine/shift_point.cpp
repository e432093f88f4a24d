// SPDX-License-Identifier: MIT
#include "transformer/engine/shift_point.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "transformer/convert/angles.h"
#include "transformer/engine/quick_trig.h"

namespace tesserant::engine {

namespace {

// Quick routes give counts of 0.05 m steps within 1e-10 of the plain
// formula's for accuracies of up to 65536 steps (3.2 km): w * sqrt(w) for
// pow(w, 1.5), and for latitudes up to 45 degrees either side a series for
// the sine and cosine (within a few units in the last place of the
// library's). A count further than kNearStep from a whole step rounds up
// alike.
constexpr double kNearStep = 1e-9;
constexpr double kQuickSteps = 65536.0;
constexpr double kQuickLatitude = kQuarterPi;

// The whole number of 0.05 m steps that `steps` rounds up to, when the exact
// count is sure to round up to it too; false when it lies near a whole step,
// is not positive or is too large for the quick route.
bool quickStepsUp(double steps, double& whole) {
    if (!(steps > 0.0 && steps < kQuickSteps)) return false;
    const double below = static_cast<double>(static_cast<int>(steps));
    const double fraction = steps - below;
    if (fraction < kNearStep || fraction > 1.0 - kNearStep) return false;
    whole = below + 1.0;
    return true;
}

}  // namespace

ShiftOutcome shiftPosition(const grid::GridHandles& grid, grid::GridPosition in, bool toGda94) {
    if (toGda94) {
        ShiftOutcome outcome;
        outcome.result =
            grid::getGridShift(grid, in, outcome.position, outcome.shift, outcome.fault);
        return outcome;
    }
    BackwardShift backward(in);
    while (!backward.finished()) backward.step(grid);
    return backward.outcome();
}

void accuracyInMetres(const Ellipsoid& ellipsoid, double latitude, double& latAccuracy,
                      double& longAccuracy) {
    // The library's sine and cosine cost more than the rest of the point's
    // transformation. Where a quick series gives the same 0.05 m steps, it
    // is taken; the formula below decides everything else.
    if (std::fabs(latitude) <= kQuickLatitude) {
        double s = 0.0;
        double c = 0.0;
        quickSineCosine(latitude, s, c);
        const double w = 1.0 - ellipsoid.e2 * s * s;
        const double rootW = std::sqrt(w);
        const double longMetres = c * arcSecondsToRadians(longAccuracy) * (ellipsoid.a / rootW);
        const double latMetres =
            arcSecondsToRadians(latAccuracy) * (ellipsoid.a * (1.0 - ellipsoid.e2) / (w * rootW));
        double longSteps = 0.0;
        double latSteps = 0.0;
        if (quickStepsUp(longMetres * 20.0, longSteps) &&
            quickStepsUp(latMetres * 20.0, latSteps)) {
            longAccuracy = longSteps * 0.05;
            latAccuracy = latSteps * 0.05;
            return;
        }
    }
    // Both radii from one w = 1 - e2 sin^2 phi. The prime vertical radius is
    // a / sqrt(w), as primeVerticalRadius has it. The meridian radius wants
    // w^1.5, and pow costs more than the rest of a point's transformation:
    // w * sqrt(w) is within a few units in the last place of it, so it rounds
    // up to the same 0.05 m unless the value lies that close to a multiple
    // of 0.05 m: only then, and for values that are not rounded (none,
    // unknown) or too large to judge, is pow taken.
    const double s = std::sin(latitude);
    const double w = 1.0 - ellipsoid.e2 * s * s;
    const double rootW = std::sqrt(w);
    const double nu = ellipsoid.a / rootW;
    longAccuracy = roundAccuracyUp(std::cos(latitude) * arcSecondsToRadians(longAccuracy) * nu);
    const double latMetres = arcSecondsToRadians(latAccuracy);
    const double quick = latMetres * (ellipsoid.a * (1.0 - ellipsoid.e2) / (w * rootW));
    double latSteps = 0.0;
    latAccuracy = quickStepsUp(quick * 20.0, latSteps)
                      ? latSteps * 0.05
                      : roundAccuracyUp(latMetres * meridianRadius(ellipsoid, latitude));
}

}  // namespace tesserant::engine

namespace tesserant {

double roundAccuracyUp(double metres) {
    if (metres > 0.0) return std::ceil(metres * 20.0) * 0.05;
    return metres;
}

}  // namespace tesserant
