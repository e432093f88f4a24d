// SPDX-License-Identifier: MIT
// The quick road to a point's separation in a binary model, taken by most
// points: the sub-grid from the bins (sub_grid_bins.h), or from the search
// where they are not sure, when the point is in its interior; a cell well
// inside it and away from its nodes, the nodes of the bicubic's block or of the
// cell all inside the sub-grid, read straight from the memory map, their
// deflections (fields 2 and 3) finite. There it places the point as
// ModelFile::locate does, and gives field 1 of the nodes; anywhere else it
// gives way, and locate and the plain reads serve the point. Inline: every
// point of a height reduction comes here first.
//
// Positions in arc-seconds as in the file: latitude north positive,
// longitude WEST positive.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "transformer/geoid/model_file.h"
#include "transformer/geoid/sub_grid_bins.h"
#include "transformer/grid/little_endian.h"

namespace tesserant::geoid {

// How far inside its cell, from the nodes on either side, a point is sure to
// be given that cell by grid::cellIndex (arc-seconds): ten times its node
// tolerance (1e-7"), and far more than the rounding of an offset of the
// sizes the bins allow (about 1e-9").
inline constexpr double kInsideCell = 1e-6;

// Binary node records: N, xi, eta, an unused field, little-endian floats.
inline constexpr std::int64_t kBinaryRecord = 16;

// The south-east node of a cell, from which x and y are measured (of a
// grid::SubGridHeader or of a QuickSubGrid: the same values).
template <typename SubGrid>
[[gnu::always_inline]] inline double nodeLatitudeOf(const SubGrid& subGrid, std::int64_t row) {
    return subGrid.southLat + static_cast<double>(row) * subGrid.latInc;
}
template <typename SubGrid>
[[gnu::always_inline]] inline double nodeLongitudeOf(const SubGrid& subGrid, std::int64_t column) {
    return subGrid.eastLong + static_cast<double>(column) * subGrid.longInc;
}

// A cell found by the quick road, as a point near the next one can use it:
// strictly inside the box (arc-seconds) every point is sure to be found in
// the same sub-grid and cell, and its x and y are (longitude -
// nodeLongitude) / longInc and (latitude - nodeLatitude) / latInc, as
// locate computes them. nodes: field 1 of the 16 nodes of the bicubic (the
// block, row by row from the south-east) when `cubic`, else of the cell's
// se, sw, ne, nw. Left unset until the road sets it (it is made for every
// point).
struct QuickCell {
    double south;
    double north;
    double east;  // the smaller longitude (west positive)
    double west;
    double nodeLatitude;  // of the cell's south-east node
    double nodeLongitude;
    double latInc;
    double longInc;
    bool cubic;
    std::array<FieldsOf<1>, 16> nodes;

    // A cell no point is in (an empty box).
    static QuickCell none() {
        QuickCell cell{};
        cell.south = cell.east = std::numeric_limits<double>::infinity();
        cell.north = cell.west = -std::numeric_limits<double>::infinity();
        return cell;
    }
};

// What the road takes of a sub-grid, gathered when the file opens: its
// limits and spacings, their reciprocals (a first guess of the cell,
// checked after), and where its node records lie in the memory map. No
// nodes for a sub-grid whose 16-byte binary records are not all in the map:
// the road never takes it.
struct QuickSubGrid {
    double southLat = 0.0;
    double eastLong = 0.0;
    double latInc = 0.0;
    double longInc = 0.0;
    double perLatInc = 0.0;
    double perLongInc = 0.0;
    std::int64_t rows = 0;
    std::int64_t columns = 0;
    const unsigned char* nodes = nullptr;  // node 0
};

class QuickRoad {
  public:
    // No road: every point takes locate.
    QuickRoad() = default;
    // The road of a model's bins and sub-grids (in table order).
    QuickRoad(SubGridBins bins, std::vector<QuickSubGrid> subGrids)
        : bins_(std::move(bins)), subGrids_(std::move(subGrids)) {}

    const SubGridBins& bins() const { return bins_; }

    // The point's cell, for the bicubic (Cubic) or the bilinear, and its x
    // and y; false where the road gives way (the cell may be partly
    // written then). With `box` false the cell's box is left unset.
    template <bool Cubic>
    bool cell(double latitude, double longitude, bool box, QuickCell& cell, double& x,
              double& y) const;

  private:
    SubGridBins bins_;
    std::vector<QuickSubGrid> subGrids_;
};

namespace quick {

// The cell grid::cellIndex gives the offset, where the offset is well inside
// it: more than kInsideCell from the nodes on both sides, where cellIndex's
// step to the next node (within 1e-7" of it) and its refusals cannot come
// in. The cell is guessed by the reciprocal of the increment and then
// checked: an offset that far inside cell k is, with the rounding of offsets
// below 2e6" (about 1e-9"), k increments and a fraction whose quotient no
// rounding takes to a whole number, so cellIndex's floor of the quotient is
// k too. False elsewhere (cellIndex may still find a cell).
[[gnu::always_inline]] inline bool wellInsideCell(double offset, double increment,
                                                  double perIncrement, std::int64_t& index) {
    const double guess = offset * perIncrement;
    if (!(guess >= 0.0 && guess < 9.0e15)) return false;
    index = static_cast<std::int64_t>(guess);
    const double inCell = offset - increment * static_cast<double>(index);
    return inCell > kInsideCell && inCell < increment - kInsideCell;
}

// Fields 2 and 3 of a binary node record (the deflections), as one
// little-endian 64-bit word.
[[gnu::always_inline]] inline std::uint64_t deflectionBits(const unsigned char* node) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, node + 4, 8);
        return word;
    }
    return static_cast<std::uint32_t>(grid::littleEndianInt32(node + 4)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(grid::littleEndianInt32(node + 8)))
               << 32;
}

// Bit 31 or 63 of the or of deflectionBits(...) & kExponents + kExponentOnes
// over nodes is set when a deflection of one of them is not a finite
// number: its exponent is all ones, and the exponent plus one carries into
// the float's sign bit (and no further).
inline constexpr std::uint64_t kExponents = 0x7f8000007f800000u;
inline constexpr std::uint64_t kExponentOnes = 0x0080000000800000u;
inline constexpr std::uint64_t kNotFinite = 0x8000000080000000u;

}  // namespace quick

template <bool Cubic>
[[gnu::always_inline]] inline bool QuickRoad::cell(double latitude, double longitude, bool box,
                                                   QuickCell& cell, double& x, double& y) const {
    BinBox bin;
    int index = bins_.subGridOf(latitude, longitude, box ? &bin : nullptr);
    if (index == SubGridBins::kNotSure) {
        // Near a limit the search tells; the bin then holds no box.
        index = bins_.searchedSubGridOf(latitude, longitude);
        if (index == SubGridBins::kNotSure) return false;
        bin = BinBox{};
    }
    // In the sub-grid's interior (edge case Interior), where locate clamps
    // nothing for a cell with a node row and column beyond it, and takes no
    // step less.
    const QuickSubGrid& subGrid = subGrids_[static_cast<std::size_t>(index)];
    std::int64_t row = 0;
    std::int64_t column = 0;
    if (!quick::wellInsideCell(latitude - subGrid.southLat, subGrid.latInc, subGrid.perLatInc,
                               row) ||
        !quick::wellInsideCell(longitude - subGrid.eastLong, subGrid.longInc, subGrid.perLongInc,
                               column)) {
        return false;
    }
    // Nodes beyond the cell on every side: one for the bicubic's block.
    constexpr std::int64_t kAround = Cubic ? 1 : 0;
    constexpr int kAcross = Cubic ? 4 : 2;  // nodes along a row and a column
    const std::int64_t columns = subGrid.columns;
    if (row < kAround || row + 1 + kAround >= subGrid.rows || column < kAround ||
        column + 1 + kAround >= columns) {
        return false;
    }
    const std::int64_t toNorth = columns * kBinaryRecord;
    const unsigned char* bytes =
        subGrid.nodes + ((row - kAround) * columns + column - kAround) * kBinaryRecord;
    std::uint64_t notFinite = 0;
    for (int i = 0; i < kAcross; ++i) {
        for (int j = 0; j < kAcross; ++j) {
            const unsigned char* node = bytes + i * toNorth + j * kBinaryRecord;
            cell.nodes[static_cast<std::size_t>(i * kAcross + j)][0] =
                grid::littleEndianFloat(node);
            notFinite |= (quick::deflectionBits(node) & quick::kExponents) + quick::kExponentOnes;
        }
    }
    cell.nodeLatitude = nodeLatitudeOf(subGrid, row);
    cell.nodeLongitude = nodeLongitudeOf(subGrid, column);
    x = (longitude - cell.nodeLongitude) / subGrid.longInc;
    y = (latitude - cell.nodeLatitude) / subGrid.latInc;
    // Finite deflections give finite values of them too near the cell (|x|,
    // |y| <= 2: weights of a few units, floats no larger than 3.4e38); a node
    // whose deflections are not finite leaves the status to the plain road.
    if ((notFinite & quick::kNotFinite) != 0 || !(std::fabs(x) <= 2.0 && std::fabs(y) <= 2.0)) {
        return false;
    }
    cell.cubic = Cubic;
    cell.latInc = subGrid.latInc;
    cell.longInc = subGrid.longInc;
    if (box) {
        cell.south = std::max(bin.south, cell.nodeLatitude + kInsideCell);
        cell.north = std::min(bin.north, cell.nodeLatitude + subGrid.latInc - kInsideCell);
        cell.east = std::max(bin.east, cell.nodeLongitude + kInsideCell);
        cell.west = std::min(bin.west, cell.nodeLongitude + subGrid.longInc - kInsideCell);
    }
    return true;
}

}  // namespace tesserant::geoid
