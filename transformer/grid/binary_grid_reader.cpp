// SPDX-License-Identifier: MIT
#include "transformer/grid/binary_grid_reader.h"

#include <cmath>
#include <cstring>

#include "common/text_format.h"
#include "transformer/grid/grid_input_error.h"
#include "transformer/grid/grid_layout.h"

namespace tesserant::grid {

namespace {

using platform::MessageIcon;

// Reads the integer record at the position: name, value and, padded, the
// padding.
std::int32_t readIntRecord(GridFile& file, bool padded) {
    unsigned char bytes[16];
    file.read(bytes, padded ? 16 : 12);
    return littleEndianInt32(bytes + 8);
}

void readTextRecord(GridFile& file, char value[9]) {
    unsigned char bytes[16];
    file.read(bytes, 16);
    std::memcpy(value, bytes + 8, 8);
    value[8] = '\0';
}

double readDoubleRecord(GridFile& file) {
    unsigned char bytes[16];
    file.read(bytes, 16);
    return littleEndianDouble(bytes + 8);
}

}  // namespace

bool probeGridLayout(GridFile& file) {
    file.rewind();
    unsigned char bytes[16];
    file.read(bytes, 16);
    file.rewind();
    return std::memcmp(bytes + 12, "NUM_", 4) != 0;
}

std::optional<SubGridTable> readBinaryGridHeaders(GridFile& file, bool padded,
                                                  GridMessages& messages) {
    std::int32_t numOrec = readIntRecord(file, padded);
    if (numOrec != 11) {
        addGridInputError(messages, -1, -1, "Grid file does not contain 11 Overview records.");
        return std::nullopt;
    }
    readIntRecord(file, padded);  // NUM_SREC, not checked here
    std::int32_t numFile = readIntRecord(file, padded);
    char gsType[9];
    char ignored[9];
    readTextRecord(file, gsType);
    for (int i = 0; i < 3; ++i) readTextRecord(file, ignored);  // VERSION, SYSTEM_F, SYSTEM_T
    for (int i = 0; i < 4; ++i) readDoubleRecord(file);         // MAJOR_F ... MINOR_T
    if (file.error()) {
        addGridInputError(messages, -1, -1, "");
        return std::nullopt;
    }
    if (numFile > kMaxSubGrids) {
        addGridInputError(messages, -1, -1,
                          "Grid file contains more than 1000 sub files.\nFile is probably "
                          "corrupt.\n");
        return std::nullopt;
    }
    const double scale = gridScale(gsType);

    SubGridTable table;
    if (numFile > 0) table.reserve(static_cast<std::size_t>(numFile));
    int countRead = 0;
    for (int i = 0; i < numFile; ++i) {
        ++countRead;
        if (file.error()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        SubGridHeader entry;
        readTextRecord(file, entry.subName);
        readTextRecord(file, entry.parentName);
        readTextRecord(file, ignored);  // CREATED
        readTextRecord(file, ignored);  // UPDATED
        entry.southLat = readDoubleRecord(file) * scale;
        entry.northLat = readDoubleRecord(file) * scale;
        entry.eastLong = readDoubleRecord(file) * scale;
        entry.westLong = readDoubleRecord(file) * scale;
        entry.latInc = readDoubleRecord(file) * scale;
        entry.longInc = readDoubleRecord(file) * scale;
        std::int32_t gsCount = readIntRecord(file, padded);
        entry.firstNodeOffset = file.tell();
        if (file.error()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        if (gsCount > kMaxBinaryNodes) {
            addGridInputError(messages, i, -1,
                              "nSub grid file contains more than 100,000,000 points.\nGrid "
                              "file is probably corrupt.\n");
            return std::nullopt;
        }
        entry.nodeRecordSize = 16;
        bool countsValid = nodeCounts(entry);
        const std::int64_t nodesEnd =
            entry.firstNodeOffset + 16 * static_cast<std::int64_t>(gsCount);
        file.seek(nodesEnd);
        // A sub-grid with no rows or no columns (limits in the wrong order, a
        // zero or negative increment) is refused here as well: it has no cell
        // to interpolate in.
        if (!countsValid || static_cast<std::int64_t>(entry.rows) * entry.columns != gsCount) {
            addGridInputError(messages, i + 1, -1, "Rows*Cols != # Records!");
            return std::nullopt;
        }
        // Node records that the file does not hold would fail at every point
        // that needs them: a file cut short is a read error here, at once.
        if (nodesEnd > file.size()) {
            addGridInputError(messages, i, -1, "");
            return std::nullopt;
        }
        table.push_back(entry);
    }
    if (countRead != numFile) {
        messages.push_back(
            GridMessage{common::format("Error in Grid File! Only %d Grid files were found. There "
                                       "should have been %d.",
                                       countRead, numFile),
                        MessageIcon::Stop});
        return std::nullopt;
    }
    return table;
}

std::string readGridVersion(GridFile& file, bool isBinary, bool padded) {
    std::string version;
    if (isBinary) {
        char value[9] = {};
        file.rewind();
        file.seek(padded ? 72 : 60);
        file.read(value, 8);
        version.assign(value, std::strlen(value));
    } else {
        file.rewind();
        std::string line;
        for (int i = 0; i < 4; ++i) file.readLine(line, 20);
        if (file.readLine(line, 20) && line.size() > 8) {
            std::size_t at = 8;
            while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
            std::size_t end = at;
            while (end < line.size() && end - at < 8 &&
                   !std::isspace(static_cast<unsigned char>(line[end]))) {
                ++end;
            }
            version = line.substr(at, end - at);
        }
    }
    file.rewind();
    return version;
}

}  // namespace tesserant::grid
