// SPDX-License-Identifier: MIT
// One entry of the sub-grid header table: what the readers of both NTv2
// layouts keep of a sub-grid's header, and where its node records lie.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tesserant::grid {

struct SubGridHeader {
    char parentName[9] = {};  // PARENT as read (8 characters, NUL added); "NONE    " at the top
    char subName[9] = {};     // SUB_NAME as read
    // Arc-seconds (after the radian scale), latitudes north positive,
    // longitudes WEST positive, so eastLong is the smaller longitude.
    double southLat = 0;
    double northLat = 0;
    double eastLong = 0;
    double westLong = 0;
    double latInc = 0;
    double longInc = 0;
    std::int32_t columns = 0;  // nodes along a row (longitude direction)
    std::int32_t rows = 0;     // nodes along a column (latitude direction)
    // Byte offset of node 0 in the file. 64 bits wide so that grids of many
    // large sub-grids (beyond 2 GB) keep their offsets.
    std::int64_t firstNodeOffset = 0;
    std::int32_t nodeRecordSize = 16;  // 16 in a binary file; measured in an ASCII file
};

// The table, in file order; positions are the sub-grid indices used in every
// message and in the interpolation. An accepted table satisfies, for every
// entry, GS_COUNT == rows * columns, and node k lies at
// firstNodeOffset + k * nodeRecordSize.
using SubGridTable = std::vector<SubGridHeader>;

// Tables are shared read-only between the grid state that owns the current
// grid and the copies the transformation takes of it.
using SharedSubGridTable = std::shared_ptr<const SubGridTable>;

}  // namespace tesserant::grid
