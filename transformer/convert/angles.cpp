// SPDX-License-Identifier: MIT
// Splitting angles into degrees, minutes and seconds, and the packed and
// separated angle texts of the transformer's form and files.
#include "transformer/convert/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/text_format.h"

namespace tesserant {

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
        head = minutes > 9 ? common::format("%3d.%2d", dms.degrees, minutes)
                           : common::format("%3d.0%1d", dms.degrees, minutes);
    } else {
        minutes = std::abs(minutes);
        seconds = std::fabs(seconds);
        head =
            minutes > 9 ? common::format(" -0.%2d", minutes) : common::format(" -0.0%1d", minutes);
    }
    std::string tail;
    if (decimals <= 0) {
        // Two digits; seconds that round up to 10 get no leading zero.
        tail = common::format("%.0f", seconds);
        if (tail.size() < 2) tail.insert(0, 1, '0');
    } else {
        double p = std::pow(10.0, decimals);
        double printed = seconds * p;
        if (seconds + 1.0 / p >= 10.0) {
            tail = common::format("%.0f", printed);
        } else if (seconds + 1.0 / p >= 1.0) {
            tail = common::format("0%.0f", printed);
        } else {
            tail = common::format("00%.0f", printed);
        }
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
        head = minutes > 9 ? common::format("%3d%s%2d%s", dms.degrees, s, minutes, s)
                           : common::format("%3d%s0%1d%s", dms.degrees, s, minutes, s);
    } else {
        minutes = std::abs(minutes);
        seconds = std::fabs(seconds);
        head = minutes > 9 ? common::format("%s%s%2d%s", "-0 ", s, minutes, s)
                           : common::format("%s%s0%1d%s", "-0 ", s, minutes, s);
    }
    if (decimals < 0) decimals = 0;
    // Whole seconds in two digits: the leading zero goes only before a
    // single digit as printed, so seconds that round up to 10 keep the width.
    std::string text = common::format("%.*f", decimals, seconds);
    std::size_t whole = std::min(text.find('.'), text.size());
    if (whole < 2) text.insert(0, 1, '0');
    return head + text;
}

}  // namespace tesserant
