// SPDX-License-Identifier: MIT
// Splitting angles into degrees, minutes and seconds, and the packed and
// separated angle texts of the transformer's form and files.
#include "transformer/convert/angles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/text_format.h"

namespace tesserant {

namespace {

// "%*d".
void appendWholeNumber(std::string& out, int value, int width) {
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<int>(r.ptr - buffer);
    if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(buffer, r.ptr);
}

// "%.*f": to_chars with a precision writes what printf writes, at a small
// part of its cost; printf itself writes what is not a finite number.
std::string fixedText(double value, int decimals) {
    if (std::isfinite(value) && std::fabs(value) < 1e300) {
        char buffer[400];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) return std::string(buffer, r.ptr);
    }
    return common::format("%.*f", decimals, value);
}

}  // namespace

double dmsToRadians(int degrees, int minutes, double seconds) {
    if (degrees >= 0 && minutes >= 0 && seconds >= 0.0) {
        return (minutes / 60.0 + seconds / 3600.0 + degrees) * kDegreesToRadians;
    }
    // In double, so that the most negative int has its size too.
    double value = std::fabs(static_cast<double>(minutes)) / 60.0 + std::fabs(seconds) / 3600.0 +
                   std::fabs(static_cast<double>(degrees));
    return -value * kDegreesToRadians;
}

Dms radiansToDms(double radians) {
    double v = radians * kRadiansToDegrees;
    double a = std::fabs(v);
    Dms dms;
    // Angles that no point of the earth has (not a number, or too many
    // degrees for an int) are not split: the conversion to int would be
    // undefined. Seconds carry the value so that it still prints as such.
    if (!(a < 2147483647.0)) {
        dms.seconds = v;
        return dms;
    }
    // No small offset before truncating: seconds just under a whole minute
    // stay as they are unless they round to 60 within 0.00001".
    dms.degrees = static_cast<int>(a);
    double fraction = a - dms.degrees;
    dms.minutes = static_cast<int>(fraction * 60.0);
    dms.seconds = (fraction * 60.0 - dms.minutes) * 60.0;
    if (std::fabs(dms.seconds - 60.0) < 0.00001) {
        dms.minutes += 1;
        dms.seconds = 0.0;
    }
    if (dms.minutes == 60) {
        dms.minutes = 0;
        dms.degrees += 1;
    }
    if (v < 0.0) {
        if (dms.degrees != 0) {
            dms.degrees = -dms.degrees;
        } else if (dms.minutes != 0) {
            dms.minutes = -dms.minutes;
        } else {
            dms.seconds = -dms.seconds;
        }
    }
    return dms;
}

namespace {

std::string trimBlanks(const std::string& s) {
    size_t begin = s.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(' ');
    return s.substr(begin, end - begin + 1);
}

// An integer read the way atoi reads: the leading number, 0 when none.
int leadingInteger(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

bool parsePackedDms(const std::string& text, Dms& dms) {
    dms = Dms{-1, -1, -1.0};
    size_t point = text.find('.');
    if (point == std::string::npos || point == 0) return false;
    std::string head = trimBlanks(text.substr(0, point));
    dms.degrees = head.empty() ? 0 : leadingInteger(head);
    std::string rest = text.substr(point + 1);
    std::string minutes = trimBlanks(rest.substr(0, 2));
    dms.minutes = minutes.empty() ? 0 : leadingInteger(minutes);
    // Seconds: their two whole digits, then the decimal point the packed
    // form leaves out, then the decimals.
    std::string seconds = rest.size() > 2 ? rest.substr(2, 2) : std::string();
    seconds += '.';
    if (rest.size() > 4) seconds += rest.substr(4);
    dms.seconds = std::strtod(seconds.c_str(), nullptr);
    return true;
}

bool packedTextToRadians(const std::string& text, double& radians) {
    Dms dms;
    if (!parsePackedDms(text, dms)) return false;
    radians = dmsToRadians(dms.degrees, dms.minutes, dms.seconds);
    return true;
}

std::string formatPackedDms(double radians, int decimals) {
    Dms dms = radiansToDms(radians);
    int minutes = dms.minutes;
    double seconds = dms.seconds;
    std::string head;
    if (dms.degrees != 0 || radians >= 0.0) {
        appendWholeNumber(head, dms.degrees, 3);  // "%3d.%2d" or "%3d.0%1d"
        head += minutes > 9 ? "." : ".0";
        appendWholeNumber(head, minutes, minutes > 9 ? 2 : 1);
    } else {
        minutes = std::abs(minutes);
        seconds = std::fabs(seconds);
        head = minutes > 9 ? " -0." : " -0.0";  // " -0.%2d" or " -0.0%1d"
        appendWholeNumber(head, minutes, minutes > 9 ? 2 : 1);
    }
    std::string tail;
    if (decimals <= 0) {
        // Two digits; seconds that round up to 10 get no leading zero.
        tail = fixedText(seconds, 0);
        if (tail.size() < 2) tail.insert(0, 1, '0');
    } else {
        double p = std::pow(10.0, decimals);
        double printed = seconds * p;
        // "%.0f", "0%.0f" or "00%.0f".
        tail = seconds + 1.0 / p >= 10.0 ? "" : seconds + 1.0 / p >= 1.0 ? "0" : "00";
        tail += fixedText(printed, 0);
        size_t width = static_cast<size_t>(decimals) + 2;
        if (tail.size() < width) tail.insert(0, width - tail.size(), '0');
    }
    return head + tail;
}

std::string formatDms(double radians, int decimals, const std::string& separator) {
    Dms dms = radiansToDms(radians);
    const char* s = separator.c_str();
    int minutes = dms.minutes;
    double seconds = dms.seconds;
    std::string head;
    if (dms.degrees != 0 || radians >= 0.0) {
        appendWholeNumber(head, dms.degrees, 3);  // "%3d%s%2d%s" or "%3d%s0%1d%s"
        head += s;
    } else {
        minutes = std::abs(minutes);
        seconds = std::fabs(seconds);
        head = "-0 ";  // "%s%s%2d%s" or "%s%s0%1d%s" of "-0 "
        head += s;
    }
    if (minutes <= 9) head += '0';
    appendWholeNumber(head, minutes, minutes > 9 ? 2 : 1);
    head += s;
    if (decimals < 0) decimals = 0;
    // Whole seconds in two digits: the leading zero goes only before a
    // single digit as printed, so seconds that round up to 10 keep the width.
    std::string text = fixedText(seconds, decimals);
    std::size_t whole = std::min(text.find('.'), text.size());
    if (whole < 2) text.insert(0, 1, '0');
    return head + text;
}

}  // namespace tesserant
