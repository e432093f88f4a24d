// SPDX-License-Identifier: MIT
// The sub-grid search answered in advance: the extent of a model's
// sub-grids cut into bins, and for each bin the sub-grid the search
// (grid::findSubGrid) gives every point of it, where that is sure to be the
// same sub-grid, away from its limits (edge case Interior). Only bins that
// no limit of any sub-grid comes near (the limit, its edge tolerance and a
// margin far wider than the rounding of the search's comparisons) are
// answered; there, every comparison of the search comes out alike for all
// the bin's points, so the search's answer at the bin's centre is its answer
// everywhere in it. Elsewhere, and for a damaged table (limits that are not
// numbers), the bin is left to the search.
//
// Positions in arc-seconds as in the file: latitude north positive,
// longitude WEST positive. Made once when the model opens; read-only after.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "transformer/grid/sub_grid_header.h"
#include "transformer/grid/sub_grid_tree.h"

namespace tesserant::geoid {

// The rectangle of a bin, arc-seconds; by default no rectangle at all.
struct BinBox {
    double south = std::numeric_limits<double>::infinity();
    double north = -std::numeric_limits<double>::infinity();
    double east = std::numeric_limits<double>::infinity();  // the smaller longitude
    double west = -std::numeric_limits<double>::infinity();
};

class SubGridBins {
  public:
    static constexpr int kNotSure = -1;

    // No bins: every point is left to the search.
    SubGridBins() = default;
    // The bins of the table's first `count` entries, nested as `tree` says.
    SubGridBins(const grid::SubGridTable& table, const grid::SubGridTree& tree, int count);

    // The sub-grid (interior) of every point of the bin holding the point,
    // or kNotSure; with `box`, the bin's rectangle, where the answer holds.
    int subGridOf(double latitude, double longitude, BinBox* box = nullptr) const {
        const double u = (latitude - south_) * rowsPerArcSecond_;
        const double v = (longitude - east_) * columnsPerArcSecond_;
        // Not a number and anything beyond the bins fail both tests.
        if (!(u >= 0.0 && u < rowLimit_ && v >= 0.0 && v < columnLimit_)) return kNotSure;
        const int row = static_cast<int>(u);
        const int column = static_cast<int>(v);
        if (box != nullptr) *box = boxOf(row, column);
        return answers_[static_cast<std::size_t>(row * columns_ + column)];
    }

    // Where the bins are not sure: the search's own answer for the point
    // when it is a sub-grid's interior (edge case Interior), else kNotSure.
    int searchedSubGridOf(double latitude, double longitude) const;

  private:
    BinBox boxOf(int row, int column) const {
        return BinBox{south_ + row * latSize_, south_ + (row + 1) * latSize_,
                      east_ + column * longSize_, east_ + (column + 1) * longSize_};
    }

    double south_ = 0.0;
    double east_ = 0.0;
    double latSize_ = 0.0;  // of a bin, arc-seconds
    double longSize_ = 0.0;
    double rowsPerArcSecond_ = 0.0;
    double columnsPerArcSecond_ = 0.0;
    int rows_ = 0;
    int columns_ = 0;
    double rowLimit_ = 0.0;  // rows_ and columns_, compared with every point
    double columnLimit_ = 0.0;
    std::vector<std::int8_t> answers_;  // per bin, row by row from the south-east
    // What the bins were made of (they stay where they are); none for no bins.
    const grid::SubGridTable* table_ = nullptr;
    const grid::SubGridTree* tree_ = nullptr;
};

}  // namespace tesserant::geoid
