// SPDX-License-Identifier: MIT
#include "transformer/workflow/coordinate_text.h"

#include <gtest/gtest.h>

#include "transformer/convert/angles.h"

namespace tesserant::test {
namespace {

TEST(CoordinateText, ANumberIsTheWholeField) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"  273741.297 ", true, 273741.297},
        {"-37.5", true, -37.5},
        {"+144.25", true, 144.25},
        {"\t.5", true, 0.5},
        {"7.", true, 7.0},
        {"1e3", true, 1000.0},
        {"-2.5E-1", true, -0.25},
        {"32O591.608", false, 0},  // letter O for a zero
        {"5796489.777m", false, 0},
        {"-37 48 44.1", false, 0},  // three values where one is expected
        {"abc", false, 0},
        {"1,5", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(readDecimalText(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(CoordinateText, AWholeNumberIsTheWholeField) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {" 55", true, 55}, {"-1", true, -1},  {"+7", true, 7},
        {"5S", false, 0},  {"5.0", false, 0}, {"5 6", false, 0},
        {"", false, 0},    {"-", false, 0},   {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        int v = -99;
        EXPECT_EQ(readIntegerText(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(CoordinateText, DegreesMinutesSecondsInOneField) {
    double v = 0;
    ASSERT_TRUE(readDmsText(" -37 48 44.1 ", v));
    EXPECT_EQ(v, dmsToRadians(-37, 48, 44.1));
    ASSERT_TRUE(readDmsText("144\t58 12.25", v));
    EXPECT_EQ(v, dmsToRadians(144, 58, 12.25));
    // One negative part makes the angle negative; so does "-0".
    ASSERT_TRUE(readDmsText("37 -45 0", v));
    EXPECT_EQ(v, -dmsToRadians(37, 45, 0));
    ASSERT_TRUE(readDmsText("-0 30 00.00000", v));
    EXPECT_EQ(v, -dmsToRadians(0, 30, 0));
    for (const char* bad : {"-37 48 44.1 5", "-37 48", "-37.5 48 44", "-37 48 44.1x", "-37 4x 44",
                            "37 60 00", "37 00 60", "37 -60 00", "", "37 48 4e"}) {
        EXPECT_FALSE(readDmsText(bad, v)) << bad;
    }
    ASSERT_TRUE(readDmsTexts("-0 ", "05", "12.5", v));
    EXPECT_EQ(v, -dmsToRadians(0, 5, 12.5));
    EXPECT_FALSE(readDmsTexts("37.5", "0", "0", v));
}

TEST(CoordinateText, PackedAngles) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"-37.452312345", true, dmsToRadians(-37, 45, 23.12345)},
        {"  144.0503", true, dmsToRadians(144, 5, 3)},
        {"144.050350000", true, dmsToRadians(144, 5, 3.5)},
        {"37.45", true, dmsToRadians(37, 45, 0)},
        {"37.", true, dmsToRadians(37, 0, 0)},
        {" .4523", true, dmsToRadians(0, 45, 23)},
        {" -0.300000000", true, -dmsToRadians(0, 30, 0)},  // the writer's form of -0.5 degrees
        {"+37.4523", true, dmsToRadians(37, 45, 23)},
        {"37.4523 ", true, dmsToRadians(37, 45, 23)},
        {".4523", false, 0},
        {"374523", false, 0},
        {"37.4", false, 0},      // one digit of minutes
        {"37.452", false, 0},    // one digit of seconds
        {"37.7500", false, 0},   // 75 minutes
        {"37.4560", false, 0},   // 60 seconds
        {"37.45 23", false, 0},  // two values
        {"37.45.23", false, 0},
        {"-.4523", false, 0},
        {"3x.4523", false, 0},
        {"37.4523x", false, 0},
        {"37.-4523", false, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(readPackedText(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace tesserant::test
