// SPDX-License-Identifier: MIT
#include "transformer/geoid/sub_grid_bins.h"

#include <algorithm>
#include <cmath>

#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::geoid {

namespace {

constexpr int kBinsAlong = 128;
// A model of more sub-grids than this is left to the search (opening would
// cost bins times sub-grids); the geoid models published have one or two.
constexpr int kMostSubGrids = 64;
// How near a limit may come to a bin before the bin is left to the search
// (arc-seconds): a thousand times the search's edge tolerance (1e-6"), and
// far more than the rounding of its comparisons for positions and limits
// of the sizes allowed below, a few 1e-10".
constexpr double kMargin = 1e-3;
constexpr double kSaneArcSeconds = 2.0e6;

enum class Alike { Outside, Inside, Neither };

// How the search classes the points of the box for the entry: all outside
// (clear of it by the margin on one side), all inside (by the margin on
// all), or not all alike. Limits that are not numbers fail every
// comparison.
Alike classedAlike(const grid::SubGridHeader& entry, const BinBox& box) {
    if (box.north + kMargin < entry.southLat || box.south - kMargin > entry.northLat ||
        box.west + kMargin < entry.eastLong || box.east - kMargin > entry.westLong) {
        return Alike::Outside;
    }
    if (box.south - kMargin > entry.southLat && box.north + kMargin < entry.northLat &&
        box.east - kMargin > entry.eastLong && box.west + kMargin < entry.westLong) {
        return Alike::Inside;
    }
    return Alike::Neither;
}

bool sane(double arcSeconds) {
    return std::fabs(arcSeconds) < kSaneArcSeconds;  // false for not a number
}

}  // namespace

SubGridBins::SubGridBins(const grid::SubGridTable& table, const grid::SubGridTree& tree,
                         int count) {
    table_ = &table;
    tree_ = &tree;
    count = std::min(count, static_cast<int>(table.size()));
    if (count < 1 || count > kMostSubGrids) return;
    double south = table[0].southLat;
    double north = table[0].northLat;
    double east = table[0].eastLong;
    double west = table[0].westLong;
    for (int i = 0; i < count; ++i) {
        const grid::SubGridHeader& entry = table[static_cast<std::size_t>(i)];
        if (!sane(entry.southLat) || !sane(entry.northLat) || !sane(entry.eastLong) ||
            !sane(entry.westLong)) {
            return;
        }
        south = std::min(south, entry.southLat);
        north = std::max(north, entry.northLat);
        east = std::min(east, entry.eastLong);
        west = std::max(west, entry.westLong);
    }
    if (!(north - south > 1.0 && west - east > 1.0)) return;
    south_ = south;
    east_ = east;
    latSize_ = (north - south) / kBinsAlong;
    longSize_ = (west - east) / kBinsAlong;
    rowsPerArcSecond_ = 1.0 / latSize_;
    columnsPerArcSecond_ = 1.0 / longSize_;
    rows_ = kBinsAlong;
    columns_ = kBinsAlong;
    rowLimit_ = rows_;
    columnLimit_ = columns_;
    answers_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_),
                    static_cast<std::int8_t>(kNotSure));
    // The search sees no more of a point than how each entry classes it, so
    // bins inside the same entries (and outside the others) get the same
    // answer: the search runs once for each such set met.
    std::uint64_t lastInside = 0;
    int lastAnswer = kNotSure;
    bool searched = false;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const BinBox box = boxOf(row, column);
            std::uint64_t inside = 0;
            bool alike = true;
            for (int i = 0; i < count && alike; ++i) {
                const Alike classed = classedAlike(table[static_cast<std::size_t>(i)], box);
                alike = classed != Alike::Neither;
                if (classed == Alike::Inside) inside |= std::uint64_t{1} << i;
            }
            if (!alike) continue;
            if (!searched || inside != lastInside) {
                int index = -1;
                grid::EdgeCase edgeCase = grid::Interior;
                grid::GridFault fault;
                const bool found =
                    grid::findSubGrid(table, tree, 0.5 * (box.south + box.north),
                                      0.5 * (box.east + box.west), index, edgeCase, fault);
                lastAnswer = found && edgeCase == grid::Interior ? index : kNotSure;
                lastInside = inside;
                searched = true;
            }
            answers_[static_cast<std::size_t>(row * columns_ + column)] =
                static_cast<std::int8_t>(lastAnswer);
        }
    }
}

int SubGridBins::searchedSubGridOf(double latitude, double longitude) const {
    if (table_ == nullptr || tree_ == nullptr) return kNotSure;
    int index = -1;
    grid::EdgeCase edgeCase = grid::Interior;
    grid::GridFault fault;
    return grid::findSubGrid(*table_, *tree_, latitude, longitude, index, edgeCase, fault) &&
                   edgeCase == grid::Interior
               ? index
               : kNotSure;
}

}  // namespace tesserant::geoid
