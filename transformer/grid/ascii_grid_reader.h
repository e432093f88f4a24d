// SPDX-License-Identifier: MIT
// The NTv2 ASCII layout: one record per line, the 8-character name in
// columns 1-8 and the value from column 9; node lines are four fields of 10
// characters. All node lines of a sub-grid have the same length, which gives
// the record size used to find node k at firstNodeOffset + k * nodeRecordSize.
#pragma once

#include <cstdint>
#include <optional>

#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_input_error.h"
#include "transformer/grid/node_values.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/platform/prompts.h"

namespace tesserant::grid {

// Lines are read with this limit (at most 99 characters each).
inline constexpr std::size_t kAsciiLineLimit = 100;

// Reads the header table of an ASCII grid from the start of the file (every
// node line is read once to measure the record size). On failure shows it
// and returns nothing.
std::optional<SubGridTable> readAsciiGridHeaders(GridFile& file, GridMessages& messages);

// Reads the node line at the byte offset; an unreadable field gives 0. When
// no line can be read there: a NodeUnreadable fault and false.
bool readAsciiNode(const GridFile& file, std::int64_t offset, int subGridIndex,
                   std::int64_t nodeIndex, NodeValues& node, GridFault& fault);

}  // namespace tesserant::grid
