// SPDX-License-Identifier: MIT
// Decimal numbers of tables and streams, read and written without the
// locale: a table's decimal comma is the file's, not the machine's. The
// point files' own readers and writers do the work: exact, and a fraction
// of the cost of the library's general conversions.
#include <cmath>
#include <string_view>

#include "transformer/formats/format_run.h"
#include "transformer/workflow/coordinate_text.h"
#include "transformer/workflow/fixed_text.h"

namespace tesserant::formats {

bool parseDecimal(std::string_view text, bool decimalComma, double& value, bool& usedComma) {
    usedComma = false;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return false;
    // Most numbers have no comma to turn into a point: read them in place.
    if (!decimalComma || text.find(',') == std::string_view::npos) {
        return readDecimalText(text, value);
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
    return readDecimalText(std::string_view(copy, n), value);
}

bool wholeNumber(double value, int& whole) {
    // Compared before the conversion, which is undefined outside the range.
    if (!(value >= -1e9 && value <= 1e9) || value != std::trunc(value)) return false;
    whole = static_cast<int>(value);
    return true;
}

void appendDecimal(std::string& out, double value, int decimals, bool comma) {
    size_t start = out.size();
    appendFixed(out, value, 0, decimals);
    if (comma) {
        for (size_t i = start; i < out.size(); ++i)
            if (out[i] == '.') out[i] = ',';
    }
}

}  // namespace tesserant::formats
