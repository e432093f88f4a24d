// SPDX-License-Identifier: MIT
// The NTv2 binary layout: the layout probe, the header reader, the VERSION
// text and single node reads.
//
// Record layout: every record is an 8-byte name then its value; integers are
// int32 followed, in the padded ("Canadian") layout, by 4 padding bytes, so
// every record is 16 bytes; the unpadded ("Australian") layout leaves the
// padding out of integer records only. Node records are 16 bytes in both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "transformer/grid/grid_fault.h"
#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_input_error.h"
#include "transformer/grid/little_endian.h"
#include "transformer/grid/node_values.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/platform/prompts.h"

namespace tesserant::grid {

// Arc-seconds per radian: the scale of limits and increments when GS_TYPE is
// "RADIANS ".
inline constexpr double kArcSecondsPerRadian = 206264.80624709636;

// True for the padded layout. Decided by the 4 bytes after the first
// integer: "NUM_" there means the next record name follows the integer
// directly (unpadded). Rewinds before and after.
bool probeGridLayout(GridFile& file);

// Reads the overview and every sub-grid header from the current position
// (the start of the file), skipping over the node records. On failure shows
// the failure (grid input error box, or the stop box of a count mismatch)
// and returns nothing. NUM_FILE 0 gives an empty table.
std::optional<SubGridTable> readBinaryGridHeaders(GridFile& file, bool padded,
                                                  GridMessages& messages);

// The 8-character VERSION value: bytes 72 (padded) or 60 (unpadded) of a
// binary file; for an ASCII file the first word from the ninth character of
// the fifth line (at most 8 characters). Rewinds before returning.
std::string readGridVersion(GridFile& file, bool isBinary, bool padded);

// The values of a 16-byte node record.
inline void decodeBinaryNode(const unsigned char* bytes, NodeValues& node) {
    node.latShift = littleEndianFloat(bytes);
    node.longShift = littleEndianFloat(bytes + 4);
    node.latAccuracy = littleEndianFloat(bytes + 8);
    node.longAccuracy = littleEndianFloat(bytes + 12);
}

// Reads the node record at the byte offset. The two indices serve only the
// fault. When the record is not in the file: a NodeUnreadable fault and
// false. Inline: every point reads four of them.
inline bool readBinaryNode(const GridFile& file, std::int64_t offset, int subGridIndex,
                           std::int64_t nodeIndex, NodeValues& node, GridFault& fault) {
    unsigned char bytes[16];
    // A record that is not wholly inside the file is treated as a failed
    // seek: its values would be undefined.
    if (!file.readAt(offset, bytes, 16)) {
        fault = GridFault{FaultKind::NodeUnreadable, subGridIndex, nodeIndex};
        return false;
    }
    decodeBinaryNode(bytes, node);
    return true;
}

}  // namespace tesserant::grid
