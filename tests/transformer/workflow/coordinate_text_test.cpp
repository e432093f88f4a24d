// SPDX-License-Identifier: MIT
#include "transformer/workflow/coordinate_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "transformer/convert/angles.h"

namespace tesserant::test {
namespace {

// The readers as they were first written (the grammar checked, then
// std::from_chars on the whole text): the reference every faster reading
// must agree with, text for text and bit for bit.
std::string_view trimmedForReference(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end - at;
}

bool referenceDecimal(std::string_view text, double& value) {
    text = trimmedForReference(text);
    if (text.empty()) return false;
    std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const std::size_t whole = digitsAt(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsAt(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = digitsAt(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    if (at != text.size()) return false;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    double v = 0;
    auto r = std::from_chars(first, text.data() + text.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool referenceInteger(std::string_view text, int& value) {
    text = trimmedForReference(text);
    if (text.empty()) return false;
    const std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
    if (digitsAt(text, at) == 0 || at + digitsAt(text, at) != text.size()) return false;
    long long v = 0;
    auto r = std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), v);
    if (r.ec != std::errc() || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// The decimal reader agrees with the reference, and an accepted text has
// strtod's value, to the bit (the sign of zero too).
void expectDecimalAsReference(const std::string& text) {
    double got = 1.25, want = 1.25;
    const bool ok = readDecimalText(text, got);
    ASSERT_EQ(ok, referenceDecimal(text, want)) << '"' << text << '"';
    if (!ok) {
        ASSERT_EQ(got, 1.25) << '"' << text << "\" changed the value it refused";
        return;
    }
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << '"' << text << '"';
    const double byStrtod = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&got, &byStrtod, sizeof got), 0) << '"' << text << '"';
}

void expectIntegerAsReference(const std::string& text) {
    int got = -99, want = -99;
    const bool ok = readIntegerText(text, got);
    ASSERT_EQ(ok, referenceInteger(text, want)) << '"' << text << '"';
    ASSERT_EQ(got, want) << '"' << text << '"';
}

TEST(CoordinateText, NumbersReadAsTheReferenceReadsThem) {
    // Where a quick reading stops being exact, and the edges of doubles.
    for (const char* text : {"9007199254740992",
                             "9007199254740993",
                             "-9007199254740993.0",
                             "9007199254740995",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "4.2e22",
                             "0.1",
                             "0.3",
                             "-36.123456789",
                             "123456789012345678",
                             "1234567890123456789",
                             "12345678901234567890",
                             "18446744073709551616",
                             "99999999999999999999e-5",
                             "0000000000000000000000001.5",
                             "0.0000000000000000000000001",
                             "1.00000000000000000000000000001",
                             "-0",
                             "-0.0e5",
                             "+0.",
                             "0e-999999999999999999999",
                             "4.9e-324",
                             "2e-324",
                             "2.2250738585072014e-308",
                             "2.2250738585072011e-308",
                             "1.7976931348623157e308",
                             "1.7976931348623159e308",
                             "1e-400",
                             "1e400",
                             "1e99999999999999999999",
                             "+.5e-3",
                             "5.e+2",
                             " \t7 ",
                             "1e+",
                             "1e-",
                             "e5",
                             ".e5",
                             "1.5.2",
                             "1 5",
                             "+-1",
                             "0x1p3",
                             "١"}) {
        expectDecimalAsReference(text);
    }
    std::mt19937_64 random(20261214);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
        return d;
    };
    for (int i = 0; i < 100000; ++i) {
        // Numbers as people and programs write them, any length.
        std::string text = std::string(static_cast<std::size_t>(pick(2)), ' ');
        const int sign = pick(4);
        text += sign == 0 ? "-" : sign == 1 ? "+" : "";
        text += digits(pick(4) == 0 ? pick(25) : pick(5));
        if (pick(4) != 0) text += '.' + digits(pick(3) == 0 ? pick(25) : pick(12));
        if (pick(5) == 0) {
            text += pick(2) ? 'e' : 'E';
            text += pick(3) == 0 ? "-" : pick(2) ? "+" : "";
            text += digits(1 + pick(3));
        }
        text += std::string(static_cast<std::size_t>(pick(2)), '\t');
        expectDecimalAsReference(text);
        // Doubles anywhere in their range, with as many digits as they need.
        const double bits = std::ldexp(static_cast<double>(random() >> 11), pick(200) - 100 - 53);
        expectDecimalAsReference(common::format("%.*g", 1 + pick(17), pick(2) ? bits : -bits));
        // Anything made of the characters of numbers.
        std::string junk;
        for (int n = pick(12); n > 0; --n) junk += "0123456789.eE+- \tx"[pick(19)];
        expectDecimalAsReference(junk);
        expectIntegerAsReference(junk);
        expectIntegerAsReference((pick(3) == 0 ? "-" : "") + digits(pick(22)));
    }
    for (const char* text :
         {"2147483647", "2147483648", "-2147483648", "-2147483649", "00000000000000000000000012",
          "+", "-0", "+0", "9223372036854775808", "-99999999999999999999999"}) {
        expectIntegerAsReference(text);
    }
}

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
