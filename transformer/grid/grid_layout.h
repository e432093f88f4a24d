// SPDX-License-Identifier: MIT
// What both NTv2 readers and the converters share: little-endian values,
// the limits, the radian scale and the node counts of a sub-grid.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/little_endian.h"
#include "transformer/grid/sub_grid_header.h"

namespace tesserant::grid {

// At most this many sub-grids in a binary grid.
inline constexpr std::int32_t kMaxSubGrids = 1000;
// At most this many nodes in one sub-grid of a binary grid.
inline constexpr std::int32_t kMaxBinaryNodes = 10000000;

// The scale of limits and increments for a GS_TYPE value (8 characters).
inline double gridScale(const char* gsType) {
    return std::memcmp(gsType, "RADIANS ", 8) == 0 ? kArcSecondsPerRadian : 1.0;
}

// One node count: truncate((span + 0.00001) / increment) + 1. False (and 0)
// when the quotient is not a number or too large for the table; the count
// may be 0 or negative for limits in the wrong order.
inline bool nodeCount(double span, double increment, std::int32_t& count) {
    double quotient = std::trunc((span + 0.00001) / increment);
    if (!std::isfinite(quotient) || quotient >= std::numeric_limits<std::int32_t>::max() ||
        quotient < std::numeric_limits<std::int32_t>::min() + 1.0) {
        count = 0;
        return false;
    }
    count = static_cast<std::int32_t>(quotient) + 1;
    return true;
}

// Sets columns and rows of the entry from its limits and increments. True
// when both are at least 1.
inline bool nodeCounts(SubGridHeader& entry) {
    bool columnsOk = nodeCount(entry.westLong - entry.eastLong, entry.longInc, entry.columns);
    bool rowsOk = nodeCount(entry.northLat - entry.southLat, entry.latInc, entry.rows);
    return columnsOk && rowsOk && entry.columns >= 1 && entry.rows >= 1;
}

}  // namespace tesserant::grid
