// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_shift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant::grid {

namespace {

using platform::MessageIcon;
using platform::Prompts;

constexpr double kEdgeTolerance = 1e-6;  // arc-seconds
constexpr double kNodeTolerance = 1e-7;  // arc-seconds
constexpr char kTopParent[] = "NONE    ";

// The class of the point in the entry, or 0 when the entry does not hold it.
int classify(const SubGridHeader& entry, double latitude, double longitude) {
    bool south = std::fabs(latitude - entry.southLat) < kEdgeTolerance || latitude > entry.southLat;
    bool onNorth = std::fabs(latitude - entry.northLat) < kEdgeTolerance;
    bool north = onNorth || latitude < entry.northLat;
    bool east =
        std::fabs(longitude - entry.eastLong) < kEdgeTolerance || longitude > entry.eastLong;
    bool onWest = std::fabs(longitude - entry.westLong) < kEdgeTolerance;
    bool west = onWest || longitude < entry.westLong;
    if (!(south && north && east && west)) return 0;
    if (onNorth && onWest) return NorthWestCorner;
    if (onNorth) return NorthEdge;
    if (onWest) return WestEdge;
    return Interior;
}

// Four node reads and two cell indices per point: inlined into the
// interpolation, they cost less than the calls did.
[[gnu::always_inline]] inline bool readNode(const GridFile& file, bool isBinary,
                                            const SubGridHeader& subGrid, int index,
                                            std::int64_t node, NodeValues& values,
                                            Prompts& prompts) {
    std::int64_t offset = subGrid.firstNodeOffset + node * subGrid.nodeRecordSize;
    return isBinary ? readBinaryNode(file, offset, index, node, values, prompts)
                    : readAsciiNode(file, offset, index, node, values, prompts);
}

double blend(double se, double sw, double ne, double nw, double x, double y) {
    return se + (sw - se) * x + (ne - se) * y + (se + nw - sw - ne) * x * y;
}

[[gnu::always_inline]] inline bool cellIndexOf(double offset, double increment,
                                               std::int64_t& index) {
    double e = std::floor(offset / increment);
    if (std::fabs(offset - increment * e) + kNodeTolerance > increment) e += 1;
    // Also refuses what no index can hold (a zero increment, not a number).
    if (!(std::fabs(offset - increment * e) < increment) || std::fabs(e) > 9.0e15) return false;
    index = static_cast<std::int64_t>(e);
    return true;
}

}  // namespace

bool findSubGrid(const SubGridTable* table, int count, double latitude, double longitude,
                 int& index, EdgeCase& edgeCase, Prompts& prompts) {
    if (table == nullptr) return false;
    if (count > static_cast<int>(table->size())) count = static_cast<int>(table->size());
    int chosen = -1;
    int chosenClass = 0;
    const char* wanted = kTopParent;
    // Each pass goes one nesting level deeper, so a sound table needs at most
    // `count` passes that find something; one more means that the parent
    // chain loops, and the point counts as outside all grids.
    for (int pass = 0; pass <= count; ++pass) {
        int candidate = -1;
        int candidateClass = 0;
        for (int i = 0; i < count; ++i) {
            const SubGridHeader& entry = (*table)[static_cast<std::size_t>(i)];
            if (std::memcmp(entry.parentName, wanted, 8) != 0) continue;
            int found = classify(entry, latitude, longitude);
            if (found == 0) continue;
            if (candidate < 0 || found < candidateClass) {
                candidate = i;
                candidateClass = found;
            } else if (found == candidateClass) {
                prompts.showMessage("Location is same, grid file is corrupt ?",
                                    MessageIcon::Exclamation);
                return false;
            }
        }
        if (candidate < 0) {
            if (chosen < 0) return false;
            index = chosen;
            edgeCase = static_cast<EdgeCase>(chosenClass);
            return true;
        }
        if (pass == count) break;
        chosen = candidate;
        chosenClass = candidateClass;
        wanted = (*table)[static_cast<std::size_t>(candidate)].subName;
    }
    return false;
}

bool cellIndex(double offset, double increment, std::int64_t& index) {
    return cellIndexOf(offset, increment, index);
}

bool interpolateShift(const GridFile& file, bool isBinary, const SubGridHeader& subGrid, int index,
                      EdgeCase edgeCase, double latitude, double longitude, GridShift& shift,
                      GridPosition& out, Prompts& prompts) {
    std::int64_t row = 0;
    std::int64_t column = 0;
    if (!cellIndexOf(latitude - subGrid.southLat, subGrid.latInc, row) ||
        !cellIndexOf(longitude - subGrid.eastLong, subGrid.longInc, column)) {
        return false;
    }
    // A point that the edge tolerance admits just south or east of the
    // sub-grid is served by its southern row or eastern column, and no cell
    // reaches past the last row or column: no node outside the sub-grid is
    // ever read.
    row = std::clamp<std::int64_t>(row, 0, std::max(subGrid.rows - 1, 0));
    column = std::clamp<std::int64_t>(column, 0, std::max(subGrid.columns - 1, 0));
    bool northEdge = edgeCase == NorthEdge || edgeCase == NorthWestCorner;
    bool westEdge = edgeCase == WestEdge || edgeCase == NorthWestCorner;
    // An edge point lies on the northern or western limit within the edge
    // tolerance, which is wider than the node tolerance of cellIndex: one up
    // to 1e-6" short of the limit would otherwise take the row or column one
    // spacing before it. It is served by the last row or column.
    if (northEdge) row = std::max(subGrid.rows - 1, 0);
    if (westEdge) column = std::max(subGrid.columns - 1, 0);
    std::int64_t toWest = (!westEdge && column + 1 < subGrid.columns) ? 1 : 0;
    std::int64_t toNorth = (!northEdge && row + 1 < subGrid.rows) ? subGrid.columns : 0;

    std::int64_t se = row * subGrid.columns + column;
    NodeValues nodeSE, nodeSW, nodeNE, nodeNW;
    if (!readNode(file, isBinary, subGrid, index, se, nodeSE, prompts) ||
        !readNode(file, isBinary, subGrid, index, se + toWest, nodeSW, prompts) ||
        !readNode(file, isBinary, subGrid, index, se + toNorth, nodeNE, prompts) ||
        !readNode(file, isBinary, subGrid, index, se + toNorth + toWest, nodeNW, prompts)) {
        return false;
    }
    // An accuracy that is not a number counts as unknown, as a negative one.
    auto unknownAccuracy = [](double a) { return !(a >= 0); };
    bool unknown = unknownAccuracy(nodeSE.latAccuracy) || unknownAccuracy(nodeSE.longAccuracy) ||
                   unknownAccuracy(nodeSW.latAccuracy) || unknownAccuracy(nodeSW.longAccuracy) ||
                   unknownAccuracy(nodeNE.latAccuracy) || unknownAccuracy(nodeNE.longAccuracy) ||
                   unknownAccuracy(nodeNW.latAccuracy) || unknownAccuracy(nodeNW.longAccuracy);

    double cornerLat = subGrid.southLat + static_cast<double>(row) * subGrid.latInc;
    double cornerLong = subGrid.eastLong + static_cast<double>(column) * subGrid.longInc;
    double x = (longitude - cornerLong) / subGrid.longInc;
    double y = (latitude - cornerLat) / subGrid.latInc;
    shift.latShift =
        blend(nodeSE.latShift, nodeSW.latShift, nodeNE.latShift, nodeNW.latShift, x, y);
    shift.longShift =
        blend(nodeSE.longShift, nodeSW.longShift, nodeNE.longShift, nodeNW.longShift, x, y);
    // Shifts that are not finite numbers (a corrupt grid) give no position:
    // the point fails as when its nodes cannot be read.
    if (!std::isfinite(shift.latShift) || !std::isfinite(shift.longShift)) {
        prompts.showMessage("Error getting grid shifts", MessageIcon::Exclamation);
        return false;
    }
    if (unknown) {
        shift.latAccuracy = -1.0;
        shift.longAccuracy = -1.0;
    } else {
        shift.latAccuracy = blend(nodeSE.latAccuracy, nodeSW.latAccuracy, nodeNE.latAccuracy,
                                  nodeNW.latAccuracy, x, y);
        shift.longAccuracy = blend(nodeSE.longAccuracy, nodeSW.longAccuracy, nodeNE.longAccuracy,
                                   nodeNW.longAccuracy, x, y);
    }
    out.latitude = (latitude + shift.latShift) * kRadiansPerArcSecond;
    out.longitude = (longitude + shift.longShift) * kRadiansPerArcSecond;
    return true;
}

ShiftResult getGridShift(const GridHandles& grid, const GridPosition& in, GridPosition& out,
                         GridShift& shift, Prompts& prompts) {
    double latitude = in.latitude * kArcSecondsPerRadian;
    double longitude = in.longitude * kArcSecondsPerRadian;
    int index = -1;
    EdgeCase edgeCase = Interior;
    if (!grid.file ||
        !findSubGrid(grid.table.get(), grid.count, latitude, longitude, index, edgeCase, prompts)) {
        return ShiftOutsideGrids;
    }
    GridPosition shifted;
    if (!interpolateShift(*grid.file, grid.isBinary, (*grid.table)[static_cast<std::size_t>(index)],
                          index, edgeCase, latitude, longitude, shift, shifted, prompts)) {
        return ShiftFailed;
    }
    out = shifted;
    return ShiftOk;
}

ShiftResult getGridShift(const GridHandles& grid, const tesserant::PointRecord& in,
                         tesserant::PointRecord& out, GridShift& shift, Prompts& prompts) {
    GridPosition shifted;
    ShiftResult result =
        getGridShift(grid, GridPosition{in.first, in.second}, shifted, shift, prompts);
    if (result == ShiftOk) {
        out.first = shifted.latitude;
        out.second = shifted.longitude;
        out.kind = tesserant::kKindGeographic;
        out.zone = in.zone;
    }
    return result;
}

}  // namespace tesserant::grid
