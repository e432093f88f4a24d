// SPDX-License-Identifier: MIT
// Conversion of a grid file between the two NTv2 layouts (the Export Grid
// File command). The converters show nothing: they return the number of
// sub-grids converted, or 0 (or less) with the reason in `message`. A partly
// written output is left as it is.
#pragma once

#include <ostream>
#include <string>

#include "transformer/grid/grid_file.h"

namespace tesserant::grid {

// Writes the binary grid (either layout, probed) as an ASCII grid.
int binaryGridToAscii(GridFile& grid, std::ostream& out, std::string& message);

// Writes the ASCII grid as a binary grid, padded (zero padding bytes) when
// asked, ending with the end record "END     " and 3.3e32.
int asciiGridToBinary(GridFile& grid, std::ostream& out, bool padded, std::string& message);

}  // namespace tesserant::grid
