// SPDX-License-Identifier: MIT
// The column-name matcher and the choice of a table's coordinate columns:
// the bytes are a header row (split at commas), the first byte says what
// the command line gave (map grid or not, --columns by the header's own
// names or by numbers, --height-column). Checks: a name's role does not
// change with its case, with a unit in brackets or a datum suffix added;
// every column chosen is one of the header's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "transformer/formats/column_names.h"
#include "transformer/formats/table_columns.h"

namespace {

void checkRole(const std::string& name) {
    using tesserant::formats::columnRole;
    const tesserant::formats::ColumnRole role = columnRole(name);
    std::string upper = name;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (columnRole(upper) != role) __builtin_trap();
    // Only a name whose brackets are all closed keeps its role with more
    // words after it, and only while it is short enough to be looked at.
    int depth = 0;
    for (char c : name) {
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
    }
    if (depth != 0 || name.size() + 6 > 64) return;
    if (columnRole(name + " (deg)") != role || columnRole(name + "_GDA94") != role) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> header;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = bytes.find(',', start);
        header.push_back(bytes.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (const std::string& name : header) checkRole(name);

    tesserant::formats::ColumnChoice choice;
    choice.mapGridGiven = data[0] & 1;
    choice.mapGrid = data[0] & 2;
    const std::size_t named = (data[0] >> 2) & 7;  // 0: found by their names
    for (std::size_t i = 0; i < named && i < header.size(); ++i) {
        choice.columns.push_back(data[0] & 0x20 ? std::to_string(i + 1) : header[i]);
    }
    if (data[0] & 0x40 && !header.empty()) choice.heightColumn = header.back();
    tesserant::formats::CoordinateColumns columns;
    std::string note, error;
    if (!tesserant::formats::findCoordinateColumns(choice, header, columns, note, error)) return 0;
    const std::size_t n = header.size();
    if (columns.first >= n || columns.second >= n || (columns.mapGrid && columns.zone >= n) ||
        (columns.height && *columns.height >= n)) {
        __builtin_trap();
    }
    return 0;
}
