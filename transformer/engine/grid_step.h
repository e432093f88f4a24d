// SPDX-License-Identifier: MIT
// One NTv2 grid step of a datum chain: AGD66/AGD84 <-> GDA94 with the AGD
// grid, or GDA94 <-> GDA2020 with a GDA2020 grid. Forwards is one
// interpolation; backwards the shifts are found by the fixed iteration of
// four interpolations the point-file runs use, each at the point moved back
// by the previous shifts (transformer/engine/shift_point.h). The
// height is carried: these grids are 2D.
#pragma once

#include "transformer/convert/ellipsoid.h"
#include "transformer/engine/geocentric.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::engine {

struct GridStepResult {
    grid::ShiftResult status = grid::ShiftFailed;
    grid::GridFault fault;
    GeodeticPoint point;
    // The interpolated accuracies in metres on the output ellipsoid at the
    // output point, not rounded; negative when the grid gives none.
    double latAccuracy = -1.0;
    double longAccuracy = -1.0;
};

// `in` in radians, east positive. `forward` follows the grid's own
// direction (from its "from" datum to its "to" datum).
GridStepResult gridStep(const grid::GridHandles& grid, const GeodeticPoint& in, bool forward,
                        const Ellipsoid& outputEllipsoid);

}  // namespace tesserant::engine
