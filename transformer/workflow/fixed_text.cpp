// SPDX-License-Identifier: MIT
#include "transformer/workflow/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/text_format.h"

namespace tesserant {

void appendFixed(std::string& out, double value, int width, int precision) {
    char buffer[400];
    std::to_chars_result r{buffer, std::errc()};
    if (std::isfinite(value) && std::fabs(value) < 1e300) {
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                          precision);
    } else {
        r.ec = std::errc::value_too_large;
    }
    if (r.ec != std::errc()) {
        out += common::format("%*.*f", width, precision, value);
        return;
    }
    size_t n = static_cast<size_t>(r.ptr - buffer);
    if (n < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - n, ' ');
    out.append(buffer, n);
}

void appendInt(std::string& out, long long value, int width) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    size_t n = static_cast<size_t>(r.ptr - buffer);
    if (n < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - n, ' ');
    out.append(buffer, n);
}

void appendRight(std::string& out, const std::string& text, size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
}

void appendLeft(std::string& out, const std::string& text, size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

namespace {

// The number at the start of the text and where it ends (end == text when
// there is none), as strtod reads it.
double readLeading(const char* text, const char*& endOut) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // Plain decimal numbers are read by from_chars (both round correctly,
    // so the values are the same); anything else (a sign '+', hexadecimal,
    // "inf", other blanks) by strtod itself.
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
        double value = 0;
        const char* end = p;
        while (*end) ++end;
        auto r = std::from_chars(p, end, value, std::chars_format::general);
        if (r.ec == std::errc() && *r.ptr != 'x' && *r.ptr != 'X') {
            endOut = r.ptr;
            return value;
        }
    }
    char* end = nullptr;
    double value = std::strtod(text, &end);
    endOut = end;
    return value;
}

}  // namespace

double leadingNumber(const char* text) {
    const char* end = nullptr;
    return readLeading(text, end);
}

bool scanNumber(const char* text, double& value) {
    const char* end = nullptr;
    double v = readLeading(text, end);
    if (end == text) return false;
    value = v;
    return true;
}

}  // namespace tesserant
