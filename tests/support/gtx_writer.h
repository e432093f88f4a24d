// SPDX-License-Identifier: MIT
// Writes vertical grids in the GTX layout that PROJ's vgridshift reads, so
// that a test can give PROJ the same nodes as a geoid model of its own. The
// layout (NOAA VDatum): a 40-byte big-endian header of the south latitude
// and the west longitude of the first node, the latitude and longitude
// spacings (doubles, degrees), the row and column counts (int32), then
// rows x columns big-endian floats, rows from south to north, each from west
// to east.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ntv2_writer.h"

namespace tesserant::test {

struct GtxGrid {
    double southLat = 0;  // degrees, of the first node
    double westLon = 0;   // degrees, east positive
    double latInc = 1;
    double lonInc = 1;
    int rows = 0;
    int columns = 0;
    // rows * columns values, value (row, column) at row * columns + column,
    // row counted northward from southLat, column eastward from westLon.
    std::vector<float> values;
};

// False when the file cannot be written or the values do not fill the grid.
bool writeGtx(const std::string& path, const GtxGrid& grid);

// An NTv2 sub-grid's first values (a geoid model's N) as a GTX grid: the
// same floats, rows from the south, columns from the west (the NTv2 file
// counts them from the east).
GtxGrid gtxOf(const Ntv2SubGrid& sub);

}  // namespace tesserant::test
