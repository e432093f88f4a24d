// SPDX-License-Identifier: MIT
// Lines typed at the console are corrected in place: the editing keys as the
// virtual screen's key codes, the line and the screen row checked after.
#include "calculator/console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/console/virtual_screen.h"
#include "tests/calculator/console/option_test_helpers.h"

namespace zonark::console {
namespace {

// Keys written as text: < Left, > Right, ^ Up, _ Down, [ Home, ] End,
// ~ Delete, # Backspace; every other character is itself.
void queue(VirtualScreen& screen, const std::string& keys) {
    for (char k : keys) {
        switch (k) {
            case '<':
                screen.queueKey(kKeyLeft);
                break;
            case '>':
                screen.queueKey(kKeyRight);
                break;
            case '^':
                screen.queueKey(kKeyUp);
                break;
            case '_':
                screen.queueKey(kKeyDown);
                break;
            case '[':
                screen.queueKey(kKeyHome);
                break;
            case ']':
                screen.queueKey(kKeyEnd);
                break;
            case '~':
                screen.queueKey(kKeyDelete);
                break;
            case '#':
                screen.queueKey(127);
                break;
            default:
                screen.queueKey(static_cast<unsigned char>(k));
        }
    }
}

const std::string kPrompt = "Select option -  ";

struct Typing {
    VirtualScreen screen;
    std::vector<std::string> history;
    std::string line;
    bool ended = false;

    // Types `keys` behind the prompt at (13, 0), or at `row`, `column`.
    Typing(const std::string& keys, std::vector<std::string> earlier = {}, size_t maxBytes = 199,
           int row = 13, int column = -1)
        : history(std::move(earlier)) {
        screen.setCursor(row, column < 0 ? 0 : column);
        if (column < 0) screen.stream() << kPrompt;
        queue(screen, keys);
        ended = !editLine(screen, screen.stream(), this->history, line, maxBytes);
    }
};

TEST(LineEditor, KeysCorrectTheLineInPlace) {
    struct Case {
        const char* keys;
        std::vector<std::string> history;
        const char* line;
    };
    const std::vector<std::string> earlier = {"1", "320000+5864090"};
    const Case cases[] = {
        {"320000+586400<9\n", {}, "320000+5864090"},
        {"1234[0\n", {}, "01234"},
        {"1234[>>9\n", {}, "12934"},
        {"1234<<]5\n", {}, "12345"},
        {"1234<<#\n", {}, "134"},
        {"1234<<~\n", {}, "124"},
        {"12]~[#<\n", {}, "12"},
        {"123<\x15\n", {}, "3"},
        {"1\t2\x04\n", {}, "1 2"},
        {"12>>>>\x01"
         "0\x05"
         "3\n",
         {},
         "0123"},
        {"^\n", earlier, "320000+5864090"},
        {"^^\n", earlier, "1"},
        {"^^^^\n", earlier, "1"},
        {"^[~4\n", earlier, "420000+5864090"},
        {"7^^__\n", earlier, "7"},
        {"7^^_\n", earlier, "320000+5864090"},
        {"__7\n", earlier, "7"},
        {"\n", earlier, ""},
    };
    for (const Case& c : cases) {
        Typing t(c.keys, c.history);
        EXPECT_FALSE(t.ended) << c.keys;
        EXPECT_EQ(t.line, c.line) << c.keys;
        // The row shows the line as corrected, nothing left of what was
        // removed, and no echo of the keys themselves.
        std::string row = kPrompt + c.line;
        while (row.back() == ' ') row.pop_back();
        EXPECT_EQ(t.screen.trimmedRow(13), row) << c.keys;
        EXPECT_EQ(t.screen.cursorRow(), 14) << c.keys;
        EXPECT_EQ(t.screen.cursorColumn(), 0) << c.keys;
        EXPECT_EQ(t.screen.bells(), 0) << c.keys;
    }
}

TEST(LineEditor, FinishedLinesBecomeHistoryOnceEach) {
    std::vector<std::string> history = {"1"};
    for (const char* keys : {"2\n", "2\n", "\n", "   \n", "^\n"}) {
        Typing t(keys, history);
        history = t.history;
    }
    EXPECT_EQ(history, (std::vector<std::string>{"1", "2"}));
}

TEST(LineEditor, LongLinesWrapAndEditAcrossRows) {
    Typing t("abcdefghijKLMNO[x\n", {}, 199, 13, 70);
    EXPECT_EQ(t.line, "xabcdefghijKLMNO");
    EXPECT_EQ(t.screen.text(13, 70, 10), "xabcdefghi");
    EXPECT_EQ(t.screen.trimmedRow(14), "jKLMNO");
    Typing shorter("abcdefghijKLMNO###\n", {}, 199, 13, 70);
    EXPECT_EQ(shorter.screen.trimmedRow(14), "KL");
}

TEST(LineEditor, NoRoomRingsTheBell) {
    Typing full("123456\n", {}, 5);
    EXPECT_EQ(full.line, "12345");
    EXPECT_EQ(full.screen.bells(), 1);
    // Four cells are left before the last one of the screen.
    Typing bottom("123456\n", {}, 199, 24, 75);
    EXPECT_EQ(bottom.line, "1234");
    EXPECT_EQ(bottom.screen.bells(), 2);
    // A history line longer than the room is cut to it.
    Typing recalled("^\n", {"1234567"}, 5);
    EXPECT_EQ(recalled.line, "12345");
}

TEST(LineEditor, Utf8CharactersMoveAndEraseWhole) {
    Typing t(
        "a\xc3\xa9"
        "b<<#\n");
    EXPECT_EQ(t.line,
              "\xc3\xa9"
              "b");
    EXPECT_EQ(t.screen.text(13, 17, 2),
              "\xc3\xa9"
              "b");
    EXPECT_EQ(t.screen.text(13, 19, 1), " ");
}

TEST(LineEditor, EndOfInput) {
    Typing none("");
    EXPECT_TRUE(none.ended);
    EXPECT_EQ(none.line, "");
    Typing unfinished("12");
    EXPECT_TRUE(unfinished.ended);
    EXPECT_EQ(unfinished.line, "");
    Typing ctrlD(
        "\x04"
        "9\n");
    EXPECT_TRUE(ctrlD.ended);
}

// The whole program at the console: the example of a fault that used to go
// unnoticed (Left echoed into the line, the next digit lost), then an
// earlier line brought back with Up and changed at its start.
TEST(LineEditor, ConsoleRunComputesTheCorrectedLines) {
    optiontest::TempFile file("keys.lst");
    VirtualScreen screen;
    std::istringstream unused("9\n");
    Calculator calc(screen, unused, screen.stream(), optiontest::fixedClock);
    screen.setInputIsConsole(true);
    queue(screen, "x");  // the opening screen
    screen.queueKeys("F " + file.path.string() + "\n");
    queue(screen, "p\n1\n320000+586400<9\n^[~4\n");
    EXPECT_EQ(runCalculator(calc), 0);
    std::string out = file.text();
    EXPECT_NE(out.find("MGA      - 55     320000.000     5864090.000      [  1] \n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("MGA      - 55     420000.000     5864090.000      [  2] \n"),
              std::string::npos)
        << out;
    EXPECT_EQ(calc.input.history.size(), 5u);
}

}  // namespace
}  // namespace zonark::console
