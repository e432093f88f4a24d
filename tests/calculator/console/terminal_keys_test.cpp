// SPDX-License-Identifier: MIT
#include "calculator/console/terminal_keys.h"

#include <gtest/gtest.h>

#include "calculator/console/screen.h"

namespace zonark::console {
namespace {

TEST(TerminalKeys, SequencesOfTheCommonTerminals) {
    struct Case {
        const char* afterEsc;
        int key;
    };
    const Case cases[] = {
        {"[A", kKeyUp},        {"[B", kKeyDown},   {"[C", kKeyRight},       {"[D", kKeyLeft},
        {"OA", kKeyUp},        {"OD", kKeyLeft},   {"[H", kKeyHome},        {"[F", kKeyEnd},
        {"OH", kKeyHome},      {"OF", kKeyEnd},    {"[1~", kKeyHome},       {"[7~", kKeyHome},
        {"[4~", kKeyEnd},      {"[8~", kKeyEnd},   {"[3~", kKeyDelete},     {"[1;5D", kKeyLeft},
        {"[3;2~", kKeyDelete}, {"[2~", kKeyOther}, {"[15~", kKeyOther},     {"OP", kKeyOther},
        {"x", kKeyOther},      {"[", kKeyOther},   {"[999999~", kKeyOther},
    };
    for (const Case& c : cases) EXPECT_EQ(keyOfSequence(c.afterEsc), c.key) << c.afterEsc;
}

TEST(TerminalKeys, WholeSequences) {
    EXPECT_FALSE(isWholeSequence(""));
    EXPECT_FALSE(isWholeSequence("["));
    EXPECT_FALSE(isWholeSequence("[1;5"));
    EXPECT_FALSE(isWholeSequence("O"));
    EXPECT_TRUE(isWholeSequence("[D"));
    EXPECT_TRUE(isWholeSequence("[3~"));
    EXPECT_TRUE(isWholeSequence("OH"));
    EXPECT_TRUE(isWholeSequence("x"));
}

}  // namespace
}  // namespace zonark::console
