// SPDX-License-Identifier: MIT
// One grid step; see grid_step.h. NTv2 longitudes are west positive, so the
// longitude is flipped around the shifting (transformer/engine/shift_point.h,
// both directions).
#include "transformer/engine/grid_step.h"

#include <cmath>

#include "transformer/convert/angles.h"
#include "transformer/engine/shift_point.h"

namespace tesserant::engine {

GridStepResult gridStep(const grid::GridHandles& grid, const GeodeticPoint& in, bool forward,
                        const Ellipsoid& outputEllipsoid) {
    const engine::ShiftOutcome shifted =
        engine::shiftPosition(grid, grid::GridPosition{in.latitude, -in.longitude}, forward);
    GridStepResult result;
    result.status = shifted.result;
    result.fault = shifted.fault;
    if (result.status != grid::ShiftOk) return result;
    const double phi = shifted.position.latitude;
    result.point = GeodeticPoint{phi, -shifted.position.longitude, in.height};
    // Unrounded: a chain rounds once, after adding its other steps.
    const double latSeconds = shifted.shift.latAccuracy;
    const double longSeconds = shifted.shift.longAccuracy;
    if (latSeconds >= 0.0)
        result.latAccuracy = arcSecondsToRadians(latSeconds) * meridianRadius(outputEllipsoid, phi);
    if (longSeconds >= 0.0)
        result.longAccuracy = std::cos(phi) * arcSecondsToRadians(longSeconds) *
                              primeVerticalRadius(outputEllipsoid, phi);
    return result;
}

}  // namespace tesserant::engine
