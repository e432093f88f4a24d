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

// "%.Pf" of the value as printf rounds it, written backwards so that it
// ends just before `end`; returns its first character. The exact binary
// value goes to the nearest multiple of 10^-P, an exact tie to the even
// one. value * 10^P is taken exactly as the rounded product and, at a tie
// of the product, its error (fma), which settles every case in integers. Null (nothing written) for
// a precision or a magnitude this does not cover; else at most kMostFixedCharacters are written.
constexpr std::size_t kMostFixedCharacters = 32;
char* formatFixed(char* end, double value, int precision) {
    if (precision < 0 || precision > 9) return nullptr;
    const double scale = kPowersOfTen[precision];
    const double product = value * scale;
    if (!(std::fabs(product) < 0x1p52)) return nullptr;  // also not a number
    double units = std::nearbyint(product);  // an exact tie of the product to the even one
    const double rest = product - units;     // exact: both are multiples of the product's ulp
    // Only a product that is itself a tie can have an exact value on the
    // other side of it; anywhere else the error is too small to cross.
    if (std::fabs(rest) == 0.5) {
        const double error = std::fma(value, scale, -product);
        if (error != 0.0 && (rest > 0.0) == (error > 0.0)) units += rest > 0.0 ? 1.0 : -1.0;
    }
    // The digits from the last, two at a time: the decimals, the point, and
    // at least one whole digit.
    std::uint64_t digits = static_cast<std::uint64_t>(std::fabs(units));
    char* first = end;
    auto pair = [&] {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (digits % 100), 2);
        digits /= 100;
    };
    int decimals = precision;
    for (; decimals >= 2; decimals -= 2) pair();
    if (decimals == 1) {
        *--first = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (precision > 0) *--first = '.';
    while (digits >= 100) pair();
    if (digits >= 10) {
        pair();
    } else {
        *--first = static_cast<char>('0' + digits);
    }
    if (std::signbit(value)) *--first = '-';  // printf keeps the sign of -0.000
    return first;
}

// The cases formatFixed leaves: to_chars where it can, printf itself else.
void appendFixedOtherwise(std::string& out, double value, int width, int precision) {
    char buffer[400];
    std::to_chars_result r{buffer, std::errc::value_too_large};
    if (std::isfinite(value) && std::fabs(value) < 1e300) {
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                          precision);
    }
    if (r.ec != std::errc()) {
        out += common::format("%*.*f", width, precision, value);
        return;
    }
    const auto n = static_cast<std::size_t>(r.ptr - buffer);
    if (n < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - n, ' ');
    out.append(buffer, n);
}

}  // namespace

void appendFixed(std::string& out, double value, int width, int precision) {
    // The field is made whole, blanks before it included, and appended once.
    char buffer[kMostFixedCharacters + 32];
    char* const end = buffer + sizeof buffer;
    char* first = formatFixed(end, value, precision);
    if (first == nullptr) {
        appendFixedOtherwise(out, value, width, precision);
        return;
    }
    while (end - first < width && first > buffer) *--first = ' ';
    if (end - first < width) out.append(static_cast<std::size_t>(width - (end - first)), ' ');
    out.append(first, static_cast<std::size_t>(end - first));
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
