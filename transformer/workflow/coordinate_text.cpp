// SPDX-License-Identifier: MIT
#include "transformer/workflow/coordinate_text.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "transformer/convert/angles.h"

namespace tesserant {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// The digits that a 64-bit integer holds whatever they are, the largest
// integer up to which every integer is an exact double, and the powers of
// ten that are exact doubles.
constexpr int kGatheredDigits = 19;
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Eight characters as one little-endian word: all digits, and their value.
// (Each byte is a digit when it and it plus 6 both have 3 as their high
// half; the value is made of pairs, then fours, then the eight.)
bool eightDigits(std::uint64_t chunk) {
    return ((chunk & 0xF0F0F0F0F0F0F0F0) |
            (((chunk + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) == 0x3333333333333333;
}

std::uint64_t eightDigitsValue(std::uint64_t chunk) {
    chunk -= 0x3030303030303030;
    chunk = chunk * 10 + (chunk >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    return (((chunk & pairs) * 0x000F424000000064) +
            (((chunk >> 16) & pairs) * 0x0000271000000001)) >>
           32;
}

// Reads the digits from `at` on into `mantissa` (which is only right while
// it holds them all); returns where the digits end.
[[gnu::always_inline]] inline const char* gatherDigits(const char* at, const char* end,
                                                       std::uint64_t& mantissa) {
    std::uint64_t m = mantissa;  // not through the reference: no character may alias it
    if constexpr (std::endian::native == std::endian::little) {
        while (end - at >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, at, sizeof chunk);
            if (!eightDigits(chunk)) break;
            m = m * 100000000 + eightDigitsValue(chunk);
            at += 8;
        }
    }
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
        if (digit > 9) break;
        m = m * 10 + digit;
    }
    mantissa = m;
    return at;
}

const char* skipZeros(const char* at, const char* end) {
    while (at < end && *at == '0') ++at;
    return at;
}

// Minutes and seconds of a sexagesimal angle; a negative part carries the
// angle's sign and is measured by its size.
bool sexagesimalInRange(int minutes, double seconds) {
    return std::abs(static_cast<long long>(minutes)) < 60 && std::fabs(seconds) < 60.0;
}

// The angle with the sign the text gave it: dmsToRadians takes zero degrees
// as unsigned, so "-0" must make the angle negative here.
double signedAngle(bool minus, int degrees, int minutes, double seconds) {
    double radians = dmsToRadians(degrees, minutes, seconds);
    return minus && radians > 0.0 ? -radians : radians;
}

}  // namespace

bool readDecimalText(std::string_view text, double& value) {
    text = trimmed(text);
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool minus = at < end && *at == '-';
    if (at < end && (*at == '+' || *at == '-')) ++at;
    // The significant digits are those from the first non-zero one.
    std::uint64_t mantissa = 0;
    const char* const firstWhole = skipZeros(at, end);
    const char* const wholeEnd = gatherDigits(firstWhole, end, mantissa);
    std::ptrdiff_t significant = wholeEnd - firstWhole;
    const char* numberEnd = wholeEnd;
    std::ptrdiff_t fraction = 0;
    if (numberEnd < end && *numberEnd == '.') {
        const char* const fractionStart = numberEnd + 1;
        const char* const firstFraction =
            significant == 0 ? skipZeros(fractionStart, end) : fractionStart;
        numberEnd = gatherDigits(firstFraction, end, mantissa);
        significant += numberEnd - firstFraction;
        fraction = numberEnd - fractionStart;
    }
    if (wholeEnd == at && fraction == 0) return false;
    long long exponent = 0;
    at = numberEnd;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negative = at < end && *at == '-';
        if (at < end && (*at == '+' || *at == '-')) ++at;
        const char* const digits = at;
        for (; at < end && isDigit(*at); ++at) {
            // Far beyond any finite double; the exact size no longer matters.
            if (exponent < 100000) exponent = exponent * 10 + (*at - '0');
        }
        if (at == digits) return false;
        if (negative) exponent = -exponent;
    }
    if (at != end) return false;
    // Both the digits and the power of ten are exact doubles, so one
    // division or multiplication rounds the decimal value correctly.
    const long long power = exponent - fraction;
    if (significant <= kGatheredDigits && mantissa <= kExactIntegerLimit && power >= -22 &&
        power <= 22) {
        double v = static_cast<double>(mantissa);
        v = power < 0 ? v / kExactPowersOfTen[-power] : v * kExactPowersOfTen[power];
        value = minus ? -v : v;
        return true;
    }
    // from_chars reads no '+'; it rounds correctly, as strtod does.
    const char* const first = text.data() + (text.front() == '+' ? 1 : 0);
    double v = 0;
    auto r = std::from_chars(first, end, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool readIntegerText(std::string_view text, int& value) {
    text = trimmed(text);
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool minus = at < end && *at == '-';
    if (at < end && (*at == '+' || *at == '-')) ++at;
    if (at == end) return false;
    long long v = 0;
    for (; at < end; ++at) {
        if (!isDigit(*at)) return false;
        // Once beyond every int it stays beyond: no overflow, however long.
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*at - '0');
    }
    if (minus) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool readDmsTexts(std::string_view degreesText, std::string_view minutesText,
                  std::string_view secondsText, double& radians) {
    int degrees = 0, minutes = 0;
    double seconds = 0;
    if (!readIntegerText(degreesText, degrees) || !readIntegerText(minutesText, minutes) ||
        !readDecimalText(secondsText, seconds) || !sexagesimalInRange(minutes, seconds)) {
        return false;
    }
    radians = signedAngle(trimmed(degreesText).front() == '-', degrees, minutes, seconds);
    return true;
}

bool readDmsText(std::string_view text, double& radians) {
    std::string_view parts[3];
    int count = 0;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) ++end;
        if (count == 3) return false;  // more values than an angle holds
        parts[count++] = text.substr(at, end - at);
        at = end;
    }
    return count == 3 && readDmsTexts(parts[0], parts[1], parts[2], radians);
}

bool readPackedText(std::string_view text, double& radians) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0) return false;
    std::string_view head = trimmed(text.substr(0, point));
    std::string_view tail = trimmed(text.substr(point + 1));
    int degrees = 0;
    if (!head.empty() && !readIntegerText(head, degrees)) return false;
    if (digitsFrom(tail, 0) != tail.size() || tail.size() == 1 || tail.size() == 3) return false;
    int minutes = 0;
    if (tail.size() >= 2) minutes = (tail[0] - '0') * 10 + (tail[1] - '0');
    double seconds = 0;
    if (tail.size() >= 4) {
        // The decimal point that the packed form leaves out.
        std::string secondsText;
        secondsText.reserve(tail.size() - 1);
        secondsText.append(tail.substr(2, 2)).append(1, '.').append(tail.substr(4));
        if (!readDecimalText(secondsText, seconds)) return false;
    }
    if (!sexagesimalInRange(minutes, seconds)) return false;
    radians = signedAngle(!head.empty() && head.front() == '-', degrees, minutes, seconds);
    return true;
}

}  // namespace tesserant
