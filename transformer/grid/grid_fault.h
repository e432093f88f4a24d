// SPDX-License-Identifier: MIT
// Why a point could not be shifted by a grid that holds it: the grid code
// reports it as a value, and the programs turn it into their boxes.
#pragma once

#include <cstdint>

#include "transformer/platform/prompts.h"

namespace tesserant::grid {

enum class FaultKind : std::uint8_t {
    None,
    SubGridsAlike,     // two siblings hold the point in the same class
    NodeUnreadable,    // a node record is not in the file
    ShiftsNotNumbers,  // the interpolated shifts are not finite
    CellNotFound,      // no cell index for the point (a damaged sub-grid header)
};

struct GridFault {
    FaultKind kind = FaultKind::None;
    // NodeUnreadable: the sub-grid (table index) and node record (from the
    // sub-grid's first) that could not be read.
    int subGrid = -1;
    std::int64_t node = -1;
};

// The boxes the programs show for a fault, in their order: "Location is
// same, grid file is corrupt ?"; the grid input error "Could not seek to
// record in grid file." followed by "Error getting grid shifts"; "Error
// getting grid shifts" alone for shifts that are not numbers; nothing for
// a cell that cannot be found.
void showGridFault(const GridFault& fault, platform::Prompts& prompts);

}  // namespace tesserant::grid
