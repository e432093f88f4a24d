// SPDX-License-Identifier: MIT
#include "transformer/grid/ascii_grid_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/text_format.h"
#include "transformer/grid/ascii_record.h"
#include "transformer/grid/grid_input_error.h"
#include "transformer/grid/grid_layout.h"

namespace tesserant::grid {

namespace {

using platform::MessageIcon;

}  // namespace

std::optional<SubGridTable> readAsciiGridHeaders(GridFile& file, GridMessages& messages) {
    std::string line;
    if (!file.readLine(line, kAsciiLineLimit)) {
        addGridInputError(messages, -1, -1, "");
        return std::nullopt;
    }
    if (asciiLong(line) != 11) {
        addGridInputError(messages, -1, -1, "Grid file does not contain 11 Overview records.");
        return std::nullopt;
    }
    file.readLine(line, kAsciiLineLimit);
    if (asciiLong(line) != 11) {
        addGridInputError(messages, -1, -1, "Grid file does not contain 11 Subfile records.");
        return std::nullopt;
    }
    file.readLine(line, kAsciiLineLimit);
    long numFile = asciiLong(line);
    char gsType[9];
    file.readLine(line, kAsciiLineLimit);
    asciiText(line, gsType);
    for (int i = 0; i < 3; ++i) file.readLine(line, kAsciiLineLimit);  // VERSION ... SYSTEM_T
    for (int i = 0; i < 4; ++i) file.readLine(line, kAsciiLineLimit);  // MAJOR_F ... MINOR_T
    if (file.error()) {
        addGridInputError(messages, -1, -1, "");
        return std::nullopt;
    }
    const double scale = gridScale(gsType);

    SubGridTable table;
    table.reserve(static_cast<std::size_t>(std::clamp(numFile, 0L, long{kMaxSubGrids})));
    long countRead = 0;
    for (long i = 0; i < numFile; ++i) {
        ++countRead;
        if (file.error()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        SubGridHeader entry;
        file.readLine(line, kAsciiLineLimit);
        asciiText(line, entry.subName);
        file.readLine(line, kAsciiLineLimit);
        asciiText(line, entry.parentName);
        file.readLine(line, kAsciiLineLimit);  // CREATED
        file.readLine(line, kAsciiLineLimit);  // UPDATED
        double* limits[] = {&entry.southLat, &entry.northLat, &entry.eastLong,
                            &entry.westLong, &entry.latInc,   &entry.longInc};
        for (double* value : limits) {
            file.readLine(line, kAsciiLineLimit);
            *value = asciiDouble(line) * scale;
        }
        file.readLine(line, kAsciiLineLimit);
        long gsCount = asciiLong(line);
        entry.firstNodeOffset = file.tell();
        if (file.error()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        for (long k = 0; k < gsCount; ++k) {
            if (!file.readLine(line, kAsciiLineLimit)) break;
        }
        // Node lines missing at the end of the file: a read error here.
        if (file.error()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        bool countsValid = nodeCounts(entry);
        long long cells = static_cast<long long>(entry.rows) * entry.columns;
        if (cells != gsCount) {
            addGridInputError(messages, i, -1, "Rows*Cols != # Records!");
            return std::nullopt;
        }
        // No nodes (or no rows or columns) leaves no record size to derive.
        std::int64_t span = file.tell() - entry.firstNodeOffset;
        if (!countsValid || gsCount <= 0 || span % gsCount != 0) {
            addGridInputError(messages, i, -1, "Grid record mismatch");
            return std::nullopt;
        }
        entry.nodeRecordSize = static_cast<std::int32_t>(span / gsCount);
        table.push_back(entry);
    }
    if (countRead != numFile) {
        messages.push_back(
            GridMessage{common::format("Error in Grid File! Only %d Grid files were found. There "
                                       "should have been %d.",
                                       static_cast<int>(countRead), static_cast<int>(numFile)),
                        MessageIcon::Exclamation});
        return std::nullopt;
    }
    return table;
}

bool readAsciiNode(const GridFile& file, std::int64_t offset, int subGridIndex,
                   std::int64_t nodeIndex, NodeValues& node, GridFault& fault) {
    std::string line;
    if (!file.readLineAt(offset, line, kAsciiLineLimit)) {
        fault = GridFault{FaultKind::NodeUnreadable, subGridIndex, nodeIndex};
        return false;
    }
    node.latShift = asciiField(line, 0);
    node.longShift = asciiField(line, 1);
    node.latAccuracy = asciiField(line, 2);
    node.longAccuracy = asciiField(line, 3);
    return true;
}

}  // namespace tesserant::grid
