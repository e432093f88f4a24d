// SPDX-License-Identifier: MIT
// The grid readers and the shift with what they report shown as the
// programs show it, so that a test can look at the boxes.
#pragma once

#include <optional>

#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/prompts.h"

namespace tesserant::test {

inline std::optional<grid::SubGridTable> readBinaryHeaders(grid::GridFile& file, bool padded,
                                                           platform::Prompts& prompts) {
    grid::GridMessages messages;
    auto table = grid::readBinaryGridHeaders(file, padded, messages);
    grid::showGridMessages(messages, prompts);
    return table;
}

inline std::optional<grid::SubGridTable> readAsciiHeaders(grid::GridFile& file,
                                                          platform::Prompts& prompts) {
    grid::GridMessages messages;
    auto table = grid::readAsciiGridHeaders(file, messages);
    grid::showGridMessages(messages, prompts);
    return table;
}

template <typename In, typename Out>
grid::ShiftResult shiftShowing(const grid::GridHandles& handles, const In& in, Out& out,
                               grid::GridShift& shift, platform::Prompts& prompts) {
    grid::GridFault fault;
    const grid::ShiftResult result = grid::getGridShift(handles, in, out, shift, fault);
    if (result != grid::ShiftOk) grid::showGridFault(fault, prompts);
    return result;
}

inline bool readNodeShowing(bool binary, const grid::GridFile& file, std::int64_t offset,
                            int subGrid, std::int64_t node, grid::NodeValues& values,
                            platform::Prompts& prompts) {
    grid::GridFault fault;
    const bool read = binary ? grid::readBinaryNode(file, offset, subGrid, node, values, fault)
                             : grid::readAsciiNode(file, offset, subGrid, node, values, fault);
    if (!read) grid::showGridFault(fault, prompts);
    return read;
}

}  // namespace tesserant::test
