// SPDX-License-Identifier: MIT
#include "transformer/workflow/coordinate_text.h"

#include <charconv>
#include <climits>
#include <cmath>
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
    if (text.empty()) return false;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') ++at;
    const std::size_t numberStart = text[0] == '+' ? 1 : 0;
    std::size_t whole = digitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsFrom(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    if (at != text.size()) return false;
    // from_chars reads no '+'; it rounds correctly, as strtod does.
    double v = 0;
    auto r = std::from_chars(text.data() + numberStart, text.data() + text.size(), v,
                             std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool readIntegerText(std::string_view text, int& value) {
    text = trimmed(text);
    if (text.empty()) return false;
    std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
    if (digitsFrom(text, at) == 0 || at + digitsFrom(text, at) != text.size()) return false;
    long long v = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto r = std::from_chars(first, text.data() + text.size(), v);
    if (r.ec != std::errc() || v < INT_MIN || v > INT_MAX) return false;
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
        std::string secondsText =
            std::string(tail.substr(2, 2)) + "." + std::string(tail.substr(4));
        if (!readDecimalText(secondsText, seconds)) return false;
    }
    if (!sexagesimalInRange(minutes, seconds)) return false;
    radians = signedAngle(!head.empty() && head.front() == '-', degrees, minutes, seconds);
    return true;
}

}  // namespace tesserant
