// SPDX-License-Identifier: MIT
#include "transformer/workflow/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/text_format.h"

namespace tesserant {

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// "%.Pf" of the value into `buffer` as printf rounds it: the exact binary
// value to the nearest multiple of 10^-P, an exact tie to the even one.
// value * 10^P is taken exactly as the rounded product and its error (fma),
// which settles every case in integers. False (nothing written) for a
// precision or a magnitude this does not cover.
bool formatFixed(char* buffer, std::size_t& length, double value, int precision) {
    if (precision < 0 || precision > 9) return false;
    const double scale = kPowersOfTen[precision];
    const double product = value * scale;
    if (!(std::fabs(product) < 0x1p52)) return false;  // also not a number
    const double error = std::fma(value, scale, -product);
    double units = std::nearbyint(product);  // an exact tie of the product to the even one
    const double rest = product - units;     // exact: both are multiples of the product's ulp
    // Only a product that is itself a tie can have an exact value on the
    // other side of it; anywhere else the error is too small to cross.
    if (std::fabs(rest) == 0.5 && error != 0.0 && (rest > 0.0) == (error > 0.0)) {
        units += rest > 0.0 ? 1.0 : -1.0;
    }
    // The digits from the last, two at a time, at least one before the point.
    std::uint64_t digits = static_cast<std::uint64_t>(std::fabs(units));
    char text[32];
    char* first = text + sizeof text;
    while (digits >= 100) {
        const std::uint64_t pair = digits % 100;
        digits /= 100;
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * pair, 2);
    }
    if (digits >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * digits, 2);
    } else {
        *--first = static_cast<char>('0' + digits);
    }
    const std::ptrdiff_t wanted = precision + 1;
    while (text + sizeof text - first < wanted) *--first = '0';
    const std::size_t whole = static_cast<std::size_t>(text + sizeof text - first - precision);
    std::size_t n = 0;
    if (std::signbit(value)) buffer[n++] = '-';  // printf keeps the sign of -0.000
    std::memcpy(buffer + n, first, whole);
    n += whole;
    if (precision > 0) {
        buffer[n++] = '.';
        std::memcpy(buffer + n, first + whole, static_cast<std::size_t>(precision));
        n += static_cast<std::size_t>(precision);
    }
    length = n;
    return true;
}

}  // namespace

void appendFixed(std::string& out, double value, int width, int precision) {
    char buffer[400];
    std::size_t n = 0;
    if (!formatFixed(buffer, n, value, precision)) {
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
        n = static_cast<std::size_t>(r.ptr - buffer);
    }
    if (n < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - n, ' ');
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
