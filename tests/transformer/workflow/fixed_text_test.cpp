// SPDX-License-Identifier: MIT
#include "transformer/workflow/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "common/text_format.h"

namespace tesserant {
namespace {

TEST(FixedText, SameCharactersAsPrintf) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> spread(-1e7, 1e7);
    std::vector<double> values = {0.0,    -0.0,     0.005,  0.015,       0.025,     -0.0004,
                                  2.675,  1.0005,   99.995, 144.5,       -37.5e-10, 1e20,
                                  -1e300, INFINITY, NAN,    5796489.7775};
    for (int i = 0; i < 20000; ++i) {
        double v = spread(random);
        values.push_back(v);
        values.push_back(v / 1e5);
    }
    // Around the ties of each precision: exact ties (odd multiples of
    // 2^-(P+1) are the only ones a double can hold), the doubles nearest the
    // decimal midpoints, and their neighbours on both sides; and around
    // 2^52 units of the last place, where an integer no longer holds them.
    std::uniform_int_distribution<long long> whole(-100000000, 100000000);
    for (int precision : {2, 3, 9}) {
        const double unit = std::pow(10.0, -precision);
        for (int i = 0; i < 4000; ++i) {
            const long long k = whole(random);
            const double tie = std::ldexp(static_cast<double>(2 * (k / 2) + 1), -(precision + 1));
            const double midpoint = (static_cast<double>(k % 10000000) + 0.5) * unit;
            for (double v : {tie, midpoint}) {
                values.insert(values.end(),
                              {v, std::nextafter(v, -INFINITY), std::nextafter(v, INFINITY)});
            }
        }
        const double limit = std::ldexp(1.0, 52) * unit;
        values.insert(values.end(), {limit, -limit, std::nextafter(limit, 0.0),
                                     std::nextafter(limit, INFINITY), limit * 0.999999});
    }
    for (double v : values) {
        for (auto [width, precision] : {std::pair{15, 9}, {15, 3}, {8, 3}, {5, 2}}) {
            std::string out = "|";
            appendFixed(out, v, width, precision);
            ASSERT_EQ(out, "|" + common::format("%*.*f", width, precision, v)) << v;
        }
    }
    std::string s;
    appendInt(s, 5, 2);
    appendInt(s, 55, 2);
    appendInt(s, -123, 2);
    appendRight(s, "ab", 4);
    appendLeft(s, "cd", 4);
    appendLeft(s, "longer", 2);
    EXPECT_EQ(s, common::format("%2d%2d%2d%4s%-4s%-2s", 5, 55, -123, "ab", "cd", "longer"));
}

TEST(FixedText, EveryPrecisionAndWidthAsPrintf) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 18);
    for (int i = 0; i < 3000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, power(random));
        for (int precision = 0; precision <= 10; ++precision) {
            for (int width : {0, 1, 12, 31, 70}) {
                std::string out = "|";
                appendFixed(out, v, width, precision);
                ASSERT_EQ(out, "|" + common::format("%*.*f", width, precision, v))
                    << v << " " << width << " " << precision;
            }
        }
    }
}

TEST(FixedText, NumbersReadAsStrtodAndSscanfReadThem) {
    const char* texts[] = {"-35.123456789", "  144.5xyz", "+12.5", "0x1A", ".5",   "-.25e2",
                           "1e400",         "abc",        "",      "-",    " \t7", "inf"};
    for (const char* t : texts) {
        EXPECT_EQ(leadingNumber(t), std::strtod(t, nullptr)) << t;
        double a = -1, b = -1;
        bool scanned = scanNumber(t, a);
        EXPECT_EQ(scanned, std::sscanf(t, "%lf", &b) == 1) << t;
        if (scanned) {
            EXPECT_EQ(a, b) << t;
        }
    }
}

}  // namespace
}  // namespace tesserant
