// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "common/text_format.h"
#include "transformer/convert/angles.h"

namespace tesserant::test {
namespace {

// The angle texts as printf writes them, field by field: the reference for
// the writers, which put the numbers together themselves.
std::string printfDms(double radians, int decimals, const std::string& separator) {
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
    std::string text = common::format("%.*f", decimals, seconds);
    std::size_t whole = std::min(text.find('.'), text.size());
    if (whole < 2) text.insert(0, 1, '0');
    return head + text;
}

std::string printfPackedDms(double radians, int decimals) {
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

TEST(AngleText, EveryAngleAsPrintfWritesIt) {
    std::vector<double> degrees = {0.0,
                                   -0.0,
                                   -0.5,
                                   0.5,
                                   -37.75,
                                   144.999999999,
                                   -0.0000001,
                                   180.0,
                                   -180.0,
                                   1e12,
                                   -1e12,
                                   1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> anywhere(-360.0, 360.0);
    std::uniform_int_distribution<int> whole(-180, 180);
    std::uniform_int_distribution<int> minute(0, 59);
    for (int i = 0; i < 2500; ++i) {
        degrees.push_back(anywhere(random));
        // Seconds just under and over a whole minute and a tie of the last
        // decimal, where the rounding carries.
        const double base = whole(random) + minute(random) / 60.0;
        for (double seconds : {59.999995, 59.9999949, 9.999995, 0.000005, 12.345675}) {
            degrees.push_back(base + seconds / 3600.0);
            degrees.push_back(-(base + seconds / 3600.0));
        }
    }
    for (double d : degrees) {
        const double radians = d * kDegreesToRadians;
        for (int decimals : {-1, 0, 1, 3, 5, 9}) {
            for (const char* separator : {" ", ","}) {
                ASSERT_EQ(formatDms(radians, decimals, separator),
                          printfDms(radians, decimals, separator))
                    << d << " " << decimals;
            }
            ASSERT_EQ(formatPackedDms(radians, decimals), printfPackedDms(radians, decimals))
                << d << " " << decimals;
        }
    }
}

}  // namespace
}  // namespace tesserant::test
