// SPDX-License-Identifier: MIT
// Decimal numbers of tables and streams, read and written without the
// locale: a table's decimal comma is the file's, not the machine's.
#include <charconv>
#include <cmath>
#include <string_view>

#include "transformer/formats/format_run.h"

namespace tesserant::formats {

bool parseDecimal(std::string_view text, bool decimalComma, double& value, bool& usedComma) {
    usedComma = false;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return false;
    // Most numbers have no comma to turn into a point: read them in place.
    if (!decimalComma || text.find(',') == std::string_view::npos) {
        const char* first = text.data();
        const char* last = first + text.size();
        // One sign: "+-44.5" is no number.
        if (*first == '+' && ++first != last && *first == '-') return false;
        auto [end, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && end == last && std::isfinite(value);
    }
    char copy[65];
    size_t n = 0;
    for (char c : text) {
        if (c == ',' && decimalComma && !usedComma) {
            c = '.';
            usedComma = true;
        }
        copy[n++] = c;
    }
    const char* first = copy;
    if (*first == '+' && ++first != copy + n && *first == '-') return false;
    auto [end, ec] = std::from_chars(first, copy + n, value);
    return ec == std::errc() && end == copy + n && std::isfinite(value);
}

bool wholeNumber(double value, int& whole) {
    // Compared before the conversion, which is undefined outside the range.
    if (!(value >= -1e9 && value <= 1e9) || value != std::trunc(value)) return false;
    whole = static_cast<int>(value);
    return true;
}

void appendDecimal(std::string& out, double value, int decimals, bool comma) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return;
    size_t start = out.size();
    out.append(buffer, end);
    if (comma) {
        for (size_t i = start; i < out.size(); ++i)
            if (out[i] == '.') out[i] = ',';
    }
}

}  // namespace tesserant::formats
