// SPDX-License-Identifier: MIT
#include "transformer/convert/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesserant {
namespace {

double dms(int d, int m, double s) {
    return dmsToRadians(d, m, s);
}

TEST(DmsToRadians, OneNegativePartMakesTheAngleNegative) {
    EXPECT_DOUBLE_EQ(dms(37, 45, 0), 37.75 * kDegreesToRadians);
    EXPECT_DOUBLE_EQ(dms(37, -45, 0), -37.75 * kDegreesToRadians);
    EXPECT_DOUBLE_EQ(dms(-37, 45, 36), -37.76 * kDegreesToRadians);
    EXPECT_DOUBLE_EQ(dms(0, 0, -36), -0.01 * kDegreesToRadians);
    // "-0" is 0 as an integer, so the angle stays positive.
    EXPECT_DOUBLE_EQ(dms(-0, 30, 0), 0.5 * kDegreesToRadians);
}

TEST(RadiansToDms, SignSitsOnTheFirstNonZeroPart) {
    Dms a = radiansToDms(dms(-37, 45, 23.5));
    EXPECT_EQ(a.degrees, -37);
    EXPECT_EQ(a.minutes, 45);
    EXPECT_NEAR(a.seconds, 23.5, 1e-9);
    Dms b = radiansToDms(-0.5 * kDegreesToRadians);
    EXPECT_EQ(b.degrees, 0);
    EXPECT_EQ(b.minutes, -30);
    EXPECT_NEAR(b.seconds, 0.0, 1e-9);
    Dms c = radiansToDms(-12.5 / 3600 * kDegreesToRadians);
    EXPECT_EQ(c.degrees, 0);
    EXPECT_EQ(c.minutes, 0);
    EXPECT_NEAR(c.seconds, -12.5, 1e-9);
}

TEST(RadiansToDms, ValuesNoIntCanHoldAreNotSplit) {
    Dms a = radiansToDms(std::nan(""));
    EXPECT_EQ(a.degrees, 0);
    EXPECT_TRUE(std::isnan(a.seconds));
    Dms b = radiansToDms(1e300);
    EXPECT_EQ(b.degrees, 0);
    EXPECT_EQ(b.minutes, 0);
    EXPECT_FALSE(formatDms(1e300, 3, " ").empty());
}

TEST(RadiansToDms, SecondsWithinAHundredThousandthOfSixtyCarry) {
    // 59.999995" carries to the next minute, and 59 minutes carry to a degree.
    Dms a = radiansToDms(dms(144, 59, 59.999995));
    EXPECT_EQ(a.degrees, 145);
    EXPECT_EQ(a.minutes, 0);
    EXPECT_EQ(a.seconds, 0.0);
    Dms b = radiansToDms(dms(144, 12, 59.99));
    EXPECT_EQ(b.degrees, 144);
    EXPECT_EQ(b.minutes, 12);
    EXPECT_NEAR(b.seconds, 59.99, 1e-7);
}

TEST(ParsePackedDms, ReadsDegreesMinutesAndSecondsWithDecimals) {
    struct Case {
        const char* text;
        bool ok;
        int d, m;
        double s;
    } cases[] = {
        {"-37.452312345", true, -37, 45, 23.12345},
        {"37.4523", true, 37, 45, 23.0},
        {"37.45", true, 37, 45, 0.0},
        {" 144 .0503", true, 144, 5, 3.0},
        {"-0.3000", true, 0, 30, 0.0},
        {".4523", false, -1, -1, -1.0},
        {"374523", false, -1, -1, -1.0},
    };
    for (const Case& c : cases) {
        Dms dms;
        EXPECT_EQ(parsePackedDms(c.text, dms), c.ok) << c.text;
        EXPECT_EQ(dms.degrees, c.d) << c.text;
        EXPECT_EQ(dms.minutes, c.m) << c.text;
        EXPECT_NEAR(dms.seconds, c.s, 1e-9) << c.text;
    }
    double r = 0;
    ASSERT_TRUE(packedTextToRadians("-0.3000", r));
    EXPECT_DOUBLE_EQ(r, 0.5 * kDegreesToRadians);
    EXPECT_FALSE(packedTextToRadians("374523", r));
}

TEST(FormatPackedDms, PrintsHeadAndPaddedSeconds) {
    EXPECT_EQ(formatPackedDms(dms(-37, 45, 23.12345), 5), "-37.452312345");
    EXPECT_EQ(formatPackedDms(dms(144, 5, 3.5), 5), "144.050350000");
    EXPECT_EQ(formatPackedDms(-0.5 * kDegreesToRadians, 5), " -0.300000000");
    EXPECT_EQ(formatPackedDms(dms(37, 5, 0.25), 5), " 37.050025000");
    EXPECT_EQ(formatPackedDms(dms(37, 5, 12.0), 0), " 37.0512");
    EXPECT_EQ(formatPackedDms(dms(37, 5, 3.0), 0), " 37.0503");
    // Seconds that round up to 10 print with two digits.
    EXPECT_EQ(formatPackedDms(dms(37, 5, 9.6), 0), " 37.0510");
    EXPECT_EQ(formatPackedDms(dms(37, 5, 9.4), 0), " 37.0509");
    EXPECT_EQ(formatPackedDms(dms(37, 5, 9.999996), 5), " 37.051000000");
    // A packed text read back gives the same angle.
    double back = 0;
    ASSERT_TRUE(packedTextToRadians(formatPackedDms(dms(-37, 45, 23.12345), 5), back));
    EXPECT_NEAR(back, dms(-37, 45, 23.12345), 1e-12);
}

TEST(FormatDms, PrintsSeparatedParts) {
    EXPECT_EQ(formatDms(dms(-37, 45, 21.6), 3, " "), "-37 45 21.600");
    EXPECT_EQ(formatDms(dms(144, 5, 3.25), 3, " "), "144 05 03.250");
    EXPECT_EQ(formatDms(-0.5 * kDegreesToRadians, 3, " "), "-0  30 00.000");
    EXPECT_EQ(formatDms(dms(-37, 45, 21.6), 5, ","), "-37,45,21.60000");
    // Seconds that round to 60 in print but not within 0.00001" stay below.
    EXPECT_EQ(formatDms(dms(37, 0, 59.9999), 3, " "), " 37 00 60.000");
    // Seconds just below 10 that round up to 10 print with two digits, so
    // that the text keeps its width.
    EXPECT_EQ(formatDms(dms(144, 5, 9.9996), 3, " "), "144 05 10.000");
    EXPECT_EQ(formatDms(dms(-37, 5, 9.999996), 5, " "), "-37 05 10.00000");
    EXPECT_EQ(formatDms(-9.9996 / 3600 * kDegreesToRadians, 3, " "), "-0  00 10.000");
    EXPECT_EQ(formatDms(dms(144, 5, 9.9994), 3, " "), "144 05 09.999");
}

}  // namespace
}  // namespace tesserant
