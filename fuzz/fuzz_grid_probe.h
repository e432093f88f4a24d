// SPDX-License-Identifier: MIT
// Asks the interpolation for points spread over every sub-grid of a table
// that a reader accepted: corners, edges, the middle and a few points just
// outside, so that every edge case and the parent search are reached.
#pragma once

#include <algorithm>
#include <cmath>

#include "transformer/grid/grid_shift.h"

namespace tesserant::fuzz {

inline void probeGrid(const grid::GridHandles& handles) {
    if (!handles.table) return;
    const int subGrids = std::min<int>(handles.count, 16);
    static const double kFractions[] = {0.0, 0.25, 0.5, 1.0, -0.01, 1.01};
    for (int i = 0; i < subGrids; ++i) {
        const grid::SubGridHeader& s = (*handles.table)[static_cast<std::size_t>(i)];
        for (double fy : kFractions) {
            for (double fx : kFractions) {
                grid::GridPosition in;
                in.latitude =
                    (s.southLat + fy * (s.northLat - s.southLat)) * grid::kRadiansPerArcSecond;
                in.longitude =
                    (s.eastLong + fx * (s.westLong - s.eastLong)) * grid::kRadiansPerArcSecond;
                grid::GridPosition out;
                grid::GridShift shift;
                grid::GridFault fault;
                grid::getGridShift(handles, in, out, shift, fault);
            }
        }
    }
}

}  // namespace tesserant::fuzz
