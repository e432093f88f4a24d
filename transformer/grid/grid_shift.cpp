// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_shift.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant::grid {

namespace {

constexpr double kEdgeTolerance = 1e-6;  // arc-seconds
constexpr double kNodeTolerance = 1e-7;  // arc-seconds
// How far a point is ever taken to keep its sub-grid and cell (arc-seconds),
// and what is kept back from the distances that allow it: far more than the
// rounding of any comparison below for positions and grid limits of the
// sizes allowed (kSaneArcSeconds), where it is a few 1e-9 seconds.
constexpr double kReachLimit = 3600.0;
constexpr double kReachSafety = 1e-6;
constexpr double kSaneArcSeconds = 2.0e6;

// The class of the point in the entry, or 0 when the entry does not hold it.
// The point is within the southern limit when it lies on its edge (|d| <
// tolerance, d its difference to the limit) or north of it (d > 0, as the
// rounded difference of two numbers keeps the sign of their order): that is
// when d > -tolerance. Likewise for the other limits; not a number is never
// within one.
int classify(const SubGridHeader& entry, double latitude, double longitude) {
    const double fromSouth = latitude - entry.southLat;
    const double fromNorth = latitude - entry.northLat;
    const double fromEast = longitude - entry.eastLong;
    const double fromWest = longitude - entry.westLong;
    if (!(fromSouth > -kEdgeTolerance && fromNorth < kEdgeTolerance && fromEast > -kEdgeTolerance &&
          fromWest < kEdgeTolerance)) {
        return 0;
    }
    const bool onNorth = fromNorth > -kEdgeTolerance;
    const bool onWest = fromWest > -kEdgeTolerance;
    if (onNorth && onWest) return NorthWestCorner;
    if (onNorth) return NorthEdge;
    if (onWest) return WestEdge;
    return Interior;
}

// How far the point may move along either axis before a comparison of
// classify changes for the entry: the distance to each limit and to each
// limit's edge tolerance on both sides.
double classifyReach(const SubGridHeader& entry, double latitude, double longitude) {
    auto around = [](double value, double limit) {
        const double d = std::fabs(value - limit);
        return std::min(d, std::fabs(d - kEdgeTolerance));
    };
    return std::min(std::min(around(latitude, entry.southLat), around(latitude, entry.northLat)),
                    std::min(around(longitude, entry.eastLong), around(longitude, entry.westLong)));
}

// Four node reads and two cell indices per point: inlined into the
// interpolation, they cost less than the calls did.
[[gnu::always_inline]] inline bool readNode(const GridFile& file, bool isBinary,
                                            const SubGridHeader& subGrid, int index,
                                            std::int64_t node, NodeValues& values,
                                            GridFault& fault) {
    std::int64_t offset = subGrid.firstNodeOffset + node * subGrid.nodeRecordSize;
    return isBinary ? readBinaryNode(file, offset, index, node, values, fault)
                    : readAsciiNode(file, offset, index, node, values, fault);
}

// The latitude and longitude values of the nodes are blended as pairs: an
// operation on a pair is the same operation on each of its two values.
using Pair = double __attribute__((vector_size(16)));

Pair shiftsOf(const NodeValues& node) {
    return Pair{node.latShift, node.longShift};
}

Pair accuraciesOf(const NodeValues& node) {
    return Pair{node.latAccuracy, node.longAccuracy};
}

[[gnu::always_inline]] inline Pair blendPairs(Pair se, Pair sw, Pair ne, Pair nw, double x,
                                              double y) {
    const Pair xs = {x, x};
    const Pair ys = {y, y};
    return se + (sw - se) * xs + (ne - se) * ys + (se + nw - sw - ne) * xs * ys;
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

// How far the offset may move before cellIndexOf changes its answer: the
// distance to the nearest node on either side and to the node tolerance
// before each. Nothing (0) for values too large to judge.
double cellReach(double offset, double increment) {
    if (!(increment > 0.0 && increment < kSaneArcSeconds && std::fabs(offset) < kSaneArcSeconds)) {
        return 0.0;
    }
    const double below = std::floor(offset / increment) * increment;
    const double above = below + increment;
    return std::min(
        std::min(std::fabs(offset - below), std::fabs(offset - below + kNodeTolerance)),
        std::min(std::fabs(above - offset), std::fabs(above - kNodeTolerance - offset)));
}

// Where the point's cell lies in the sub-grid: its south-east node and the
// steps to its western and northern nodes.
[[gnu::always_inline]] inline bool locateCell(const SubGridHeader& subGrid, int index,
                                              EdgeCase edgeCase, double latitude, double longitude,
                                              CellNodes& cell) {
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
    cell.subGrid = index;
    cell.row = row;
    cell.column = column;
    cell.toWest = (!westEdge && column + 1 < subGrid.columns) ? 1 : 0;
    cell.toNorth = (!northEdge && row + 1 < subGrid.rows) ? subGrid.columns : 0;
    return true;
}

[[gnu::always_inline]] inline bool readCellNodes(const GridFile& file, bool isBinary,
                                                 const SubGridHeader& subGrid, CellNodes& cell,
                                                 GridFault& fault) {
    const std::int64_t se = cell.row * subGrid.columns + cell.column;
    if (isBinary) {
        // The south-east record comes first in the file and the north-west
        // one last: with both in the map, so are the other two.
        const std::int64_t size = subGrid.nodeRecordSize;
        const std::int64_t first = subGrid.firstNodeOffset + se * size;
        const std::int64_t toNorthWest = (cell.toNorth + cell.toWest) * size;
        if (const unsigned char* bytes = file.mappedBytes(first, first + toNorthWest + size)) {
            decodeBinaryNode(bytes, cell.se);
            decodeBinaryNode(bytes + cell.toWest * size, cell.sw);
            decodeBinaryNode(bytes + cell.toNorth * size, cell.ne);
            decodeBinaryNode(bytes + toNorthWest, cell.nw);
            return true;
        }
    }
    const int index = cell.subGrid;
    return readNode(file, isBinary, subGrid, index, se, cell.se, fault) &&
           readNode(file, isBinary, subGrid, index, se + cell.toWest, cell.sw, fault) &&
           readNode(file, isBinary, subGrid, index, se + cell.toNorth, cell.ne, fault) &&
           readNode(file, isBinary, subGrid, index, se + cell.toNorth + cell.toWest, cell.nw,
                    fault);
}

// Interpolates the cell's nodes at the point; the accuracies only when
// wanted (they are left as they were otherwise).
[[gnu::always_inline]] inline bool blendCell(const SubGridHeader& subGrid, const CellNodes& cell,
                                             double latitude, double longitude, bool accuracies,
                                             GridShift& shift, GridPosition& out,
                                             GridFault& fault) {
    double cornerLat = subGrid.southLat + static_cast<double>(cell.row) * subGrid.latInc;
    double cornerLong = subGrid.eastLong + static_cast<double>(cell.column) * subGrid.longInc;
    double x = (longitude - cornerLong) / subGrid.longInc;
    double y = (latitude - cornerLat) / subGrid.latInc;
    const Pair shifts = blendPairs(shiftsOf(cell.se), shiftsOf(cell.sw), shiftsOf(cell.ne),
                                   shiftsOf(cell.nw), x, y);
    shift.latShift = shifts[0];
    shift.longShift = shifts[1];
    // Shifts that are not finite numbers (a corrupt grid) give no position:
    // the point fails as when its nodes cannot be read.
    if (!std::isfinite(shift.latShift) || !std::isfinite(shift.longShift)) {
        fault.kind = FaultKind::ShiftsNotNumbers;
        return false;
    }
    if (accuracies) {
        // An accuracy that is not a number counts as unknown, as a negative one.
        auto unknownAccuracy = [](double a) { return !(a >= 0); };
        const bool unknown =
            unknownAccuracy(cell.se.latAccuracy) || unknownAccuracy(cell.se.longAccuracy) ||
            unknownAccuracy(cell.sw.latAccuracy) || unknownAccuracy(cell.sw.longAccuracy) ||
            unknownAccuracy(cell.ne.latAccuracy) || unknownAccuracy(cell.ne.longAccuracy) ||
            unknownAccuracy(cell.nw.latAccuracy) || unknownAccuracy(cell.nw.longAccuracy);
        if (unknown) {
            shift.latAccuracy = -1.0;
            shift.longAccuracy = -1.0;
        } else {
            const Pair blended = blendPairs(accuraciesOf(cell.se), accuraciesOf(cell.sw),
                                            accuraciesOf(cell.ne), accuraciesOf(cell.nw), x, y);
            shift.latAccuracy = blended[0];
            shift.longAccuracy = blended[1];
        }
    }
    out.latitude = (latitude + shift.latShift) * kRadiansPerArcSecond;
    out.longitude = (longitude + shift.longShift) * kRadiansPerArcSecond;
    return true;
}

}  // namespace

namespace {

// findSubGrid; with WithReach false `reach` is not used.
template <bool WithReach>
[[gnu::always_inline]] inline bool searchTree(const SubGridTable& table, const SubGridTree& tree,
                                              double latitude, double longitude, int& index,
                                              EdgeCase& edgeCase, GridFault& fault, double* reach) {
    if (WithReach) *reach = kReachLimit;
    const int count = tree.count();
    int chosen = -1;
    int chosenClass = 0;
    std::span<const int> candidates = tree.top();
    // Each pass goes one nesting level deeper, so a sound table needs at most
    // `count` passes that find something; one more means that the parent
    // chain loops, and the point counts as outside all grids.
    for (int pass = 0; pass <= count; ++pass) {
        int candidate = -1;
        int candidateClass = 0;
        for (const int i : candidates) {
            const SubGridHeader& entry = table[static_cast<std::size_t>(i)];
            // Only the entries looked at decide the answer. Not a number
            // (a damaged limit) leaves no reach at all.
            if (WithReach) {
                const double entryReach = classifyReach(entry, latitude, longitude);
                if (!(entryReach >= *reach)) *reach = entryReach;
            }
            int found = classify(entry, latitude, longitude);
            if (found == 0) continue;
            if (candidate < 0 || found < candidateClass) {
                candidate = i;
                candidateClass = found;
            } else if (found == candidateClass) {
                fault.kind = FaultKind::SubGridsAlike;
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
        candidates = tree.childrenOf(candidate);
    }
    return false;
}

}  // namespace

bool findSubGrid(const SubGridTable& table, const SubGridTree& tree, double latitude,
                 double longitude, int& index, EdgeCase& edgeCase, GridFault& fault,
                 double* reach) {
    if (reach != nullptr) {
        return searchTree<true>(table, tree, latitude, longitude, index, edgeCase, fault, reach);
    }
    return searchTree<false>(table, tree, latitude, longitude, index, edgeCase, fault, nullptr);
}

bool findSubGrid(const SubGridTable* table, int count, double latitude, double longitude,
                 int& index, EdgeCase& edgeCase, GridFault& fault) {
    if (table == nullptr) return false;
    return findSubGrid(*table, SubGridTree(*table, count), latitude, longitude, index, edgeCase,
                       fault);
}

bool cellIndex(double offset, double increment, std::int64_t& index) {
    return cellIndexOf(offset, increment, index);
}

void indexSubGrids(GridHandles& grid) {
    grid.tree = grid.table ? std::make_shared<const SubGridTree>(*grid.table, grid.count) : nullptr;
}

namespace {

// The search through the handles' tree when it is the tree of their table.
// Inline: every point searches once.
template <bool WithReach>
[[gnu::always_inline]] inline bool searchSubGrid(const GridHandles& grid, double latitude,
                                                 double longitude, int& index, EdgeCase& edgeCase,
                                                 GridFault& fault, double* reach) {
    const SubGridTable& table = *grid.table;
    if (grid.tree && grid.tree->describes(&table, grid.count)) {
        return searchTree<WithReach>(table, *grid.tree, latitude, longitude, index, edgeCase, fault,
                                     reach);
    }
    return searchTree<WithReach>(table, SubGridTree(table, grid.count), latitude, longitude, index,
                                 edgeCase, fault, reach);
}

// A point on its own: the search, the cell, its nodes, the interpolation.
ShiftResult shiftAlone(const GridHandles& grid, const GridPosition& in, GridPosition& out,
                       GridShift& shift, GridFault& fault) {
    SubGridHit hit;
    const ShiftResult found = findShiftSubGrid(grid, in, hit, fault);
    return found == ShiftOk ? interpolateHit(grid, hit, out, shift, fault) : found;
}

// A point near the last one: within its reach of where the last point was
// found, the search and the cell index give what they gave there, so the
// cell and its nodes are at hand; in the same cell found again, its nodes
// are (the file does not change while it is open).
[[gnu::always_inline]] inline ShiftResult shiftNear(const GridHandles& grid, double latitude,
                                                    double longitude, GridPosition& out,
                                                    GridShift& shift, GridFault& fault,
                                                    NearbyCell& last, bool accuracies) {
    const SubGridTable& table = *grid.table;
    GridPosition shifted;
    if (std::fabs(latitude - last.latitude) < last.reach &&
        std::fabs(longitude - last.longitude) < last.reach) {
        const SubGridHeader& subGrid = table[static_cast<std::size_t>(last.cell.subGrid)];
        if (!blendCell(subGrid, last.cell, latitude, longitude, accuracies, shift, shifted,
                       fault)) {
            return ShiftFailed;
        }
        out = shifted;
        return ShiftOk;
    }
    int index = -1;
    EdgeCase edgeCase = Interior;
    double reach = 0.0;
    const bool found =
        searchSubGrid<true>(grid, latitude, longitude, index, edgeCase, fault, &reach);
    last.reach = -1.0;
    if (!found) return ShiftOutsideGrids;
    const SubGridHeader& subGrid = table[static_cast<std::size_t>(index)];
    CellNodes here;  // its place only: a new cell's nodes are read into last.cell
    if (!locateCell(subGrid, index, edgeCase, latitude, longitude, here)) {
        fault.kind = FaultKind::CellNotFound;
        return ShiftFailed;
    }
    if (!last.cell.sameCell(here)) {
        last.cell.takePlaceOf(here);
        if (!readCellNodes(*grid.file, grid.isBinary, subGrid, last.cell, fault)) {
            last.cell = CellNodes{};
            return ShiftFailed;
        }
    }
    if (!blendCell(subGrid, last.cell, latitude, longitude, accuracies, shift, shifted, fault)) {
        return ShiftFailed;
    }
    reach = std::min({reach, cellReach(latitude - subGrid.southLat, subGrid.latInc),
                      cellReach(longitude - subGrid.eastLong, subGrid.longInc)});
    if (std::fabs(latitude) < kSaneArcSeconds && std::fabs(longitude) < kSaneArcSeconds) {
        last.latitude = latitude;
        last.longitude = longitude;
        last.reach = reach - kReachSafety;
    }
    out = shifted;
    return ShiftOk;
}

}  // namespace

ShiftResult getGridShift(const GridHandles& grid, const GridPosition& in, GridPosition& out,
                         GridShift& shift, GridFault& fault, NearbyCell* last, bool accuracies) {
    if (last == nullptr) return shiftAlone(grid, in, out, shift, fault);
    if (!grid.file || !grid.table) return ShiftOutsideGrids;
    return shiftNear(grid, in.latitude * kArcSecondsPerRadian, in.longitude * kArcSecondsPerRadian,
                     out, shift, fault, *last, accuracies);
}

ShiftResult findShiftSubGrid(const GridHandles& grid, const GridPosition& in, SubGridHit& hit,
                             GridFault& fault) {
    if (!grid.file || !grid.table) return ShiftOutsideGrids;
    hit.latitude = in.latitude * kArcSecondsPerRadian;
    hit.longitude = in.longitude * kArcSecondsPerRadian;
    return searchSubGrid<false>(grid, hit.latitude, hit.longitude, hit.index, hit.edgeCase, fault,
                                nullptr)
               ? ShiftOk
               : ShiftOutsideGrids;
}

ShiftResult interpolateHit(const GridHandles& grid, const SubGridHit& hit, GridPosition& out,
                           GridShift& shift, GridFault& fault) {
    const SubGridHeader& subGrid = (*grid.table)[static_cast<std::size_t>(hit.index)];
    CellNodes nodes;
    GridPosition shifted;
    if (!locateCell(subGrid, hit.index, hit.edgeCase, hit.latitude, hit.longitude, nodes)) {
        fault.kind = FaultKind::CellNotFound;
        return ShiftFailed;
    }
    if (!readCellNodes(*grid.file, grid.isBinary, subGrid, nodes, fault) ||
        !blendCell(subGrid, nodes, hit.latitude, hit.longitude, true, shift, shifted, fault)) {
        return ShiftFailed;
    }
    out = shifted;
    return ShiftOk;
}

ShiftResult getGridShift(const GridHandles& grid, const tesserant::PointRecord& in,
                         tesserant::PointRecord& out, GridShift& shift, GridFault& fault) {
    GridPosition shifted;
    ShiftResult result =
        getGridShift(grid, GridPosition{in.first, in.second}, shifted, shift, fault);
    if (result == ShiftOk) {
        out.first = shifted.latitude;
        out.second = shifted.longitude;
        out.kind = tesserant::kKindGeographic;
        out.zone = in.zone;
    }
    return result;
}

}  // namespace tesserant::grid
