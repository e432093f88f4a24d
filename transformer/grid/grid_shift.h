// SPDX-License-Identifier: MIT
// Interpolating the latitude and longitude shifts of a point from the
// current grid: the deepest sub-grid that holds the point is found in the
// header table, the four nodes of its cell are read from the file (nothing is
// decoded in advance) and interpolated bilinearly.
//
// Longitudes are WEST positive here, on input and on output; the caller
// flips the sign around the call.
#pragma once

#include <cstdint>

#include "transformer/convert/point.h"
#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/node_values.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/grid/sub_grid_tree.h"

namespace tesserant::grid {

// Radians per arc-second.
inline constexpr double kRadiansPerArcSecond = 4.84813681109536e-6;

// Result of getGridShift (the point result codes of the workflows).
enum ShiftResult { ShiftOk = 1, ShiftOutsideGrids = 2, ShiftFailed = 3 };

// Where a point lies in a sub-grid; the smaller value is the better class.
enum EdgeCase { Interior = 1, NorthEdge = 2, WestEdge = 3, NorthWestCorner = 4 };

// Interpolated values in arc-seconds; an accuracy is -1.0 when unknown.
struct GridShift {
    double latShift = 0;
    double longShift = 0;  // west positive
    double latAccuracy = 0;
    double longAccuracy = 0;
};

// A position in radians, latitude north positive, longitude WEST positive.
// The workflow's point record carries more (height, zone, kind): the caller
// keeps those, and sets the output point's kind to geographic and its zone
// to the input's, as the interpolation's output point has them.
struct GridPosition {
    double latitude = 0;
    double longitude = 0;
};

// The current grid as the interpolation needs it: the open file, its kind
// and its header table. Copies share the file and the table, so a copy taken
// by the transformation stays valid until it takes the next one.
struct GridHandles {
    SharedGridFile file;
    bool isBinary = true;
    SharedSubGridTable table;
    int count = 0;
    // The table's nesting (indexSubGrids); without it, or when it is not the
    // tree of this table and count, each search builds its own.
    SharedSubGridTree tree;
};

// Builds the handles' sub-grid tree from their table and count.
void indexSubGrids(GridHandles& grid);

// The cell an interpolation used and the values of its four nodes.
struct CellNodes {
    int subGrid = -1;  // none yet
    std::int64_t row = 0;
    std::int64_t column = 0;
    std::int64_t toWest = 0;  // node steps from the south-east node
    std::int64_t toNorth = 0;
    NodeValues se, sw, ne, nw;  // unset until read

    bool sameCell(const CellNodes& other) const {
        return subGrid == other.subGrid && row == other.row && column == other.column &&
               toWest == other.toWest && toNorth == other.toNorth;
    }
    // The other's cell, its nodes still to be read.
    void takePlaceOf(const CellNodes& other) {
        subGrid = other.subGrid;
        row = other.row;
        column = other.column;
        toWest = other.toWest;
        toNorth = other.toNorth;
    }
};

// Where an interpolation found its point, for the next one nearby.
struct NearbyCell {
    CellNodes cell{};
    // Arc-seconds: where the sub-grid was searched and the cell found, and
    // how far from there along either axis a point is sure to be found in
    // the same sub-grid and cell; negative when no point is.
    double latitude = 0;
    double longitude = 0;
    double reach = -1.0;
};

// Shifts the point: ShiftOk with the shifts and the shifted position,
// ShiftOutsideGrids when no sub-grid holds the point (also with no table, an
// empty table, a looping parent chain, or two siblings that hold the point
// alike: fault SubGridsAlike), ShiftFailed when a node could not be read, the
// shifts are not numbers or the cell could not be found (the fault says
// which). The fault is only written on failure.
//
// A caller that interpolates several times near one place (the backward
// iteration) passes `last`, kept between the calls: where the previous call
// found its point. A point within its reach is interpolated in the same cell
// without a search, and a point in the same cell without reading its nodes
// again. Without `accuracies` the shift's accuracies need not be set.
// Neither changes a figure.
ShiftResult getGridShift(const GridHandles& grid, const GridPosition& in, GridPosition& out,
                         GridShift& shift, GridFault& fault, NearbyCell* last = nullptr,
                         bool accuracies = true);

// getGridShift in two halves, for a caller that takes several points at a
// time: the search for the point's sub-grid (ShiftOk with where it was
// found, or ShiftOutsideGrids), then the interpolation there. Together
// they give what getGridShift gives, faults included.
struct SubGridHit {
    double latitude = 0;  // arc-seconds, where the search looked
    double longitude = 0;
    int index = -1;
    EdgeCase edgeCase = Interior;
};
ShiftResult findShiftSubGrid(const GridHandles& grid, const GridPosition& in, SubGridHit& hit,
                             GridFault& fault);
ShiftResult interpolateHit(const GridHandles& grid, const SubGridHit& hit, GridPosition& out,
                           GridShift& shift, GridFault& fault);

// The same for the workflow's point records: the latitude in `first`, the
// longitude (WEST positive) in `second`. On ShiftOk the output point gets
// the shifted latitude and longitude, the geographic kind and the input's
// zone; its height is left as it was.
ShiftResult getGridShift(const GridHandles& grid, const tesserant::PointRecord& in,
                         tesserant::PointRecord& out, GridShift& shift, GridFault& fault);

// The search alone, latitude and longitude in arc-seconds. False when no
// sub-grid holds the point or two siblings hold it in the same class (the
// fault is then SubGridsAlike).
bool findSubGrid(const SubGridTable* table, int count, double latitude, double longitude,
                 int& index, EdgeCase& edgeCase, GridFault& fault);
// The same through the table's tree. With `reach`, also how far the point
// may move along either axis with the same answer (arc-seconds, at most an
// hour of arc; the rounding of the comparisons is not taken off).
bool findSubGrid(const SubGridTable& table, const SubGridTree& tree, double latitude,
                 double longitude, int& index, EdgeCase& edgeCase, GridFault& fault,
                 double* reach = nullptr);

// The cell holding the offset (arc-seconds from the southern or eastern
// limit): floor(offset / increment), or the next index when the offset lies
// within 1e-7 seconds below the next node. False for degenerate values.
bool cellIndex(double offset, double increment, std::int64_t& index);

}  // namespace tesserant::grid
