// SPDX-License-Identifier: MIT
// One grid step; see grid_step.h. NTv2 longitudes are west positive, so the
// longitude is flipped around the interpolation.
#include "transformer/datum/grid_step.h"

#include <cmath>

#include "transformer/convert/angles.h"

namespace tesserant::datum {

namespace {

constexpr int kReverseIterations = 4;

double metres(double arcSeconds, double radius) {
    return arcSeconds < 0.0 ? -1.0 : arcSecondsToRadians(arcSeconds) * radius;
}

}  // namespace

GridStepResult gridStep(const grid::GridHandles& grid, const GeodeticPoint& in, bool forward,
                        const Ellipsoid& outputEllipsoid, platform::Prompts& prompts) {
    const grid::GridPosition west{in.latitude, -in.longitude};
    grid::GridPosition out;
    grid::GridShift shift;
    GridStepResult result;
    if (forward) {
        result.status = grid::getGridShift(grid, west, out, shift, prompts);
    } else {
        grid::GridShift last;
        result.status = grid::ShiftOk;
        for (int i = 0; i < kReverseIterations && result.status == grid::ShiftOk; ++i) {
            const grid::GridPosition trial{west.latitude - last.latShift * kArcSecondsToRadians,
                                           west.longitude - last.longShift * kArcSecondsToRadians};
            result.status = grid::getGridShift(grid, trial, out, shift, prompts);
            if (result.status == grid::ShiftOk) last = shift;
        }
        out.latitude = west.latitude - last.latShift * kArcSecondsToRadians;
        out.longitude = west.longitude - last.longShift * kArcSecondsToRadians;
    }
    if (result.status != grid::ShiftOk) return result;
    result.point = GeodeticPoint{out.latitude, -out.longitude, in.height};
    const double phi = out.latitude;
    result.latAccuracy = metres(shift.latAccuracy, meridianRadius(outputEllipsoid, phi));
    result.longAccuracy =
        metres(shift.longAccuracy, std::cos(phi) * primeVerticalRadius(outputEllipsoid, phi));
    return result;
}

}  // namespace tesserant::datum
