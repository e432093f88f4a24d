// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_conversion.h"

#include <cstdio>
#include <cstring>

#include "common/text_format.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/ascii_record.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_layout.h"

namespace tesserant::grid {

namespace {

// Binary records as read: the 8-character name and the value.
struct Record {
    // Nine bytes so the eight copied name characters are always followed by a zero, which lets the
    // name be printed with %s.
    char name[9] = {};
    unsigned char value[8] = {};
};

Record readRecord(GridFile& file, bool isInteger, bool padded) {
    unsigned char bytes[16] = {};
    // An integer record without padding is 12 bytes: an 8-character name and a 4-byte integer.
    // Every other record is 16 bytes. On a 12-byte read, value bytes 4 to 7 stay zero.
    file.read(bytes, isInteger && !padded ? 12 : 16);
    Record record;
    std::memcpy(record.name, bytes, 8);
    std::memcpy(record.value, bytes + 8, 8);
    return record;
}

void writeIntLine(std::ostream& out, const Record& record) {
    // %-8s pads the name to 8 columns. For example, name "AB" and value 11 print as "AB" followed
    // by six blanks, then " 11".
    out << common::format("%-8s%3d\n", record.name, littleEndianInt32(record.value));
}

void writeTextLine(std::ostream& out, const Record& record) {
    // The 8 value bytes are copied into a zeroed 9-byte buffer so they are terminated before being
    // printed as text.
    char value[9] = {};
    std::memcpy(value, record.value, 8);
    out << common::format("%-8s%-8s\n", record.name, value);
}

// The first n characters of a line without its line end, blank-padded.
std::string leading(const std::string& line, std::size_t n) {
    // The line end is only searched for within the first n characters. For example, "ABC\n" with n
    // = 8 becomes "ABC" plus five blanks, and the result is always exactly n characters long.
    std::string text = line.substr(0, n);
    auto end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    text.resize(n, ' ');
    return text;
}

void writeBytes(std::ostream& out, const unsigned char* bytes, std::size_t n) {
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

void writeIntRecord(std::ostream& out, const std::string& line, std::int32_t value, bool padded) {
    unsigned char bytes[16] = {};
    // leading() returns exactly 8 characters, so copying 8 bytes from it stays within the string.
    std::memcpy(bytes, leading(line, 8).data(), 8);
    putInt32(bytes + 8, value);
    // In the padded layout, four zero bytes follow the integer, so the record has the same 16-byte
    // size as the others.
    writeBytes(out, bytes, padded ? 16 : 12);
}

void writeTextRecord(std::ostream& out, const std::string& line) {
    // A text record is written as the first 16 characters of the line, name and value together,
    // padded with blanks.
    out << leading(line, 16);
}

void writeDoubleRecord(std::ostream& out, const std::string& line) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, leading(line, 8).data(), 8);
    // The 8-byte value is whatever asciiDouble() parses from the same line whose first 8
    // characters form the name.
    putDouble(bytes + 8, asciiDouble(line));
    writeBytes(out, bytes, 16);
}

}  // namespace

int binaryGridToAscii(GridFile& grid, std::ostream& out, std::string& message) {
    // The layout is probed before any record is read, because it decides the size of every integer
    // record that follows.
    const bool padded = probeGridLayout(grid);
    // The header starts with three integer records. The third one holds the number of sub-grids.
    Record numOrec = readRecord(grid, true, padded);
    Record numSrec = readRecord(grid, true, padded);
    Record numFileRecord = readRecord(grid, true, padded);
    writeIntLine(out, numOrec);
    writeIntLine(out, numSrec);
    writeIntLine(out, numFileRecord);
    // Four text records and four double records complete the header, for 3 + 4 + 4 = 11 records in
    // total.
    for (int i = 0; i < 4; ++i) writeTextLine(out, readRecord(grid, false, padded));
    for (int i = 0; i < 4; ++i) {
        Record record = readRecord(grid, false, padded);
        out << common::format("%-8s%12.3f\n", record.name, littleEndianDouble(record.value));
    }
    const std::int32_t numFile = littleEndianInt32(numFileRecord.value);
    if (numFile >= kMaxSubGrids) {
        message =
            "**\nGrid file contains more than 999 sub files.\nFile is probably corrupt.\n**\n";
        return 0;
    }
    for (std::int32_t i = 0; i < numFile; ++i) {
        // This catches a read error left by the previous sub-grid before the next one is started.
        if (grid.error()) {
            message = common::format("** Error reading sub grid: %d **\n", i + 1);
            return 0;
        }
        // Each sub-grid header has four text records, six doubles and one integer node count: 11
        // records, like the file header.
        for (int k = 0; k < 4; ++k) writeTextLine(out, readRecord(grid, false, padded));
        for (int k = 0; k < 6; ++k) {
            Record record = readRecord(grid, false, padded);
            out << common::format("%-8s%15.6f\n", record.name, littleEndianDouble(record.value));
        }
        Record countRecord = readRecord(grid, true, padded);
        if (grid.error()) {
            message = common::format("** Error reading sub grid: %d **\n", i + 1);
            return 0;
        }
        const long gsCount = littleEndianInt32(countRecord.value);
        out << common::format("%-8s%6ld\n", countRecord.name, gsCount);
        if (gsCount > 999999) {
            message =
                "**\nSub grid file contains more than 999,999 points.\nGrid file is probably "
                "corrupt.\n**\n";
            return 0;
        }
        // Each node is 16 bytes holding four little-endian floats. Each float is printed 10
        // columns wide with 6 decimals.
        for (long k = 0; k < gsCount; ++k) {
            unsigned char node[16];
            grid.read(node, 16);
            // A file cut short ends the copying here: what follows would be
            // nodes that are not in the file.
            if (grid.error()) break;
            out << common::format("%10.6f%10.6f%10.6f%10.6f\n", littleEndianFloat(node),
                                  littleEndianFloat(node + 4), littleEndianFloat(node + 8),
                                  littleEndianFloat(node + 12));
        }
        // The nodes of the last sub-grid cut short by the end of the file.
        if (i + 1 == numFile && grid.error()) {
            message = common::format("** Error reading sub grid: %d **\n", i + 1);
            return 0;
        }
    }
    out << "END  .33E+33\n";
    // Returns the number of sub-grids. 0 is returned on every failure, and also when the header
    // declares no sub-grids.
    return numFile;
}

int asciiGridToBinary(GridFile& grid, std::ostream& out, bool padded, std::string& message) {
    // Rewinding makes reading start at the beginning of the file, whatever was read from it
    // before.
    grid.rewind();
    std::string line;
    // Only the first line is checked for a failed read. Later reads rely on grid.error() checks
    // instead.
    if (!grid.readLine(line, kAsciiLineLimit)) {
        message = "** Error: Grid file is empty.\n";
        return 0;
    }
    // The first line must declare 11 header records, the count the binary side reads as 3 integer,
    // 4 text and 4 double records.
    if (asciiLong(line) != 11) {
        message = "** Error: Grid file does not contain 11 Overview records.\n";
        return 0;
    }
    writeIntRecord(out, line, 11, padded);
    grid.readLine(line, kAsciiLineLimit);
    if (asciiLong(line) != 11) {
        message = "** Error: Grid file does not contain 11 Subfile Overview Records.\n";
        return 0;
    }
    writeIntRecord(out, line, 11, padded);
    grid.readLine(line, kAsciiLineLimit);
    // A negative count passes this check and leads to a file with no sub-grid records.
    const long numFile = asciiLong(line);
    if (numFile > kMaxSubGrids) {
        message = common::format(
            "** Error: Grid file contains %ld sub files.The file is probably corrupt. **\n",
            numFile);
        return 0;
    }
    writeIntRecord(out, line, static_cast<std::int32_t>(numFile), padded);
    for (int i = 0; i < 4; ++i) {
        grid.readLine(line, kAsciiLineLimit);
        writeTextRecord(out, line);
    }
    for (int i = 0; i < 4; ++i) {
        grid.readLine(line, kAsciiLineLimit);
        writeDoubleRecord(out, line);
    }
    // One error check covers all eleven header reads above.
    if (grid.error()) {
        message = "** An error occurred reading the grid file Overview Records.**\n";
        return 0;
    }
    long count = 0;
    for (long j = 0; j < numFile; ++j) {
        if (grid.error()) {
            message =
                common::format("** An error occurred trying to read sub grid file %ld.**\n", j);
            return 0;
        }
        ++count;
        for (int k = 0; k < 4; ++k) {
            grid.readLine(line, kAsciiLineLimit);
            writeTextRecord(out, line);
        }
        for (int k = 0; k < 6; ++k) {
            grid.readLine(line, kAsciiLineLimit);
            writeDoubleRecord(out, line);
        }
        grid.readLine(line, kAsciiLineLimit);
        const long gsCount = asciiLong(line);
        // The count record is written before the error check, so a failed read still leaves this
        // record in the output.
        writeIntRecord(out, line, static_cast<std::int32_t>(gsCount), padded);
        if (grid.error()) {
            message = common::format(
                "** An error occurred reading the Overview Records for sub grid file %ld.**\n", j);
            return 0;
        }
        for (long k = 0; k < gsCount; ++k) {
            // When the lines run out, node copying ends early and the sub-grid has fewer nodes
            // than its count states.
            if (!grid.readLine(line, kAsciiLineLimit)) break;
            double values[4] = {0, 0, 0, 0};
            // Fields that sscanf cannot parse keep their 0. For example, "1.5 2.0" yields 1.5,
            // 2.0, 0 and 0.
            std::sscanf(line.c_str(), "%lf %lf %lf %lf", &values[0], &values[1], &values[2],
                        &values[3]);
            unsigned char node[16];
            // Values are narrowed to 4-byte floats, the node format that binaryGridToAscii reads
            // back.
            for (int v = 0; v < 4; ++v) putFloat(node + 4 * v, static_cast<float>(values[v]));
            writeBytes(out, node, 16);
        }
        // Node lines missing at the end of the file.
        if (j + 1 == numFile && grid.error()) {
            message =
                common::format("** An error occurred trying to read sub grid file %ld.**\n", j);
            return 0;
        }
    }
    if (count != numFile) {
        message = common::format(
            "** Error in Grid File! Only %d Grid files were found. There should have been %d.",
            static_cast<int>(count), static_cast<int>(numFile));
        return 0;
    }
    // The end record is "END" padded to 8 characters, followed by 3.3e32. This is the same number
    // as ".33E+33" in the ASCII end line.
    unsigned char end[16] = {'E', 'N', 'D', ' ', ' ', ' ', ' ', ' '};
    putDouble(end + 8, 3.3e32);
    writeBytes(out, end, 16);
    return static_cast<int>(numFile);
}

}  // namespace tesserant::grid
