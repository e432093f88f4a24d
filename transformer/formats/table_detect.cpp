// SPDX-License-Identifier: MIT
#include "transformer/formats/table_detect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "transformer/formats/delimited_text.h"
#include "transformer/formats/format_run.h"
#include "transformer/formats/table_columns.h"

namespace tesserant::formats {

namespace {

// Lines looked at for the first row of numbers.
constexpr int kRowsLookedAt = 20;

}  // namespace

bool looksLikeTable(std::string_view head, const ColumnChoice& choice) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (head.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        head.remove_prefix(kByteOrderMark.size());
    std::string_view firstLine = head.substr(0, head.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.remove_suffix(1);
    const char delimiter = detectDelimiter(firstLine);
    RecordFields record;
    std::size_t at = 0;
    if (!nextRecord(head, at, delimiter, record) || record.unclosedQuote) return false;
    const std::vector<std::string> header(record.fields.begin(), record.fields.end());
    CoordinateColumns c;
    std::string note, error;
    if (!findCoordinateColumns(choice, header, c, note, error)) return false;
    for (int row = 0; row < kRowsLookedAt; ++row) {
        const std::size_t start = at;
        if (!nextRecord(head, at, delimiter, record)) return true;  // no empty line
        // A record cut by the end of the head is not looked at.
        if (at == head.size() && head.back() != '\n') return true;
        std::string_view line = head.substr(start, at - start);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.empty()) return false;  // a point file's header ends here
        double value = 0;
        bool comma = false;
        const bool decimalComma = delimiter != ',';
        if (record.fields.size() > std::max(c.first, c.second) &&
            parseDecimal(record.fields[c.first], decimalComma, value, comma) &&
            parseDecimal(record.fields[c.second], decimalComma, value, comma)) {
            return true;
        }
    }
    return false;
}

}  // namespace tesserant::formats
