// SPDX-License-Identifier: MIT
// Delimited text tables as spreadsheets write them (RFC 4180): fields split
// by one delimiter, a field in double quotes may hold delimiters, line ends
// and doubled quotes. Lines end in LF or CRLF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesserant::formats {

// One record's fields. A field without quotes is a view into the text
// read; the fields of a record with quotes are views into `unquoted`.
struct RecordFields {
    std::vector<std::string_view> fields;
    // The record ended inside quotes (at the end of the input).
    bool unclosedQuote = false;
    // Line ends in the record, its own included: the next record starts
    // that many lines further on.
    std::int64_t lineEnds = 0;
    std::string unquoted;
    std::vector<std::size_t> ends;
};

// Splits the record that starts at `at` in `text` (whole records, as
// RecordChunks cuts them) and moves `at` past it; false at the end of the
// text.
bool nextRecord(std::string_view text, std::size_t& at, char delimiter, RecordFields& record);

// The delimiter of a header line: the most frequent of ',', ';', tab and
// '|' outside quotes; ',' when none is there.
char detectDelimiter(std::string_view headerLine);

// Appends the field, in quotes when it holds the delimiter, a quote or a
// line end.
void appendField(std::string& out, std::string_view field, char delimiter);

}  // namespace tesserant::formats
