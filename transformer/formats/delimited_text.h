// SPDX-License-Identifier: MIT
// Delimited text tables as spreadsheets write them (RFC 4180): fields split
// by one delimiter, a field in double quotes may hold delimiters, line ends
// and doubled quotes. Lines end in LF or CRLF; a UTF-8 byte-order mark at
// the start is skipped and remembered.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tesserant::formats {

class DelimitedReader {
  public:
    explicit DelimitedReader(std::istream& in);

    // The first line's bytes (after any byte-order mark), without its line
    // end, for finding the delimiter before the first record is read.
    std::string firstLine();
    bool hadByteOrderMark();
    // The first line ended in CRLF.
    bool crlf();

    void setDelimiter(char delimiter) { delimiter_ = delimiter; }

    // The next record's fields; false at the end of the input. A record
    // that ends inside quotes sets unclosedQuote() and is still returned.
    bool next(std::vector<std::string>& fields);
    bool unclosedQuote() const { return unclosedQuote_; }
    // The line the last record started on (1 = the first line).
    std::int64_t recordLine() const { return recordLine_; }
    bool failed() const;

  private:
    bool fill();  // more bytes into the buffer; false at the end
    void start();

    std::istream& in_;
    std::string buffer_;
    size_t pos_ = 0;
    bool started_ = false;
    bool bom_ = false;
    char delimiter_ = ',';
    bool unclosedQuote_ = false;
    std::int64_t line_ = 1;
    std::int64_t recordLine_ = 0;
};

// The delimiter of a header line: the most frequent of ',', ';' and tab
// outside quotes; ',' when none is there.
char detectDelimiter(std::string_view headerLine);

// Appends the field, in quotes when it holds the delimiter, a quote or a
// line end.
void appendField(std::string& out, std::string_view field, char delimiter);

}  // namespace tesserant::formats
