// SPDX-License-Identifier: MIT
#include "calculator/console/line_reader.h"

#include <gtest/gtest.h>

#include "console_test_helpers.h"

namespace zonark::console {
namespace {

using testing::VirtualRun;

TEST(LineReader, SeparatorsCommentsAndEnterAlone) {
    VirtualRun run(
        "\" a comment\n"
        "352414.185+5678345.987\n"
        "35,56/54*1 2\n"
        "-35+-56\n"
        "\n"
        "\"\n"
        "7\r\n");
    std::string& line = run.calc.input.line;
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, "352414.185 5678345.987");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, "35 56 54 1 2");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, "-35 -56");  // the minus sign is a sign, not a separator
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, " ");
    // CRLF line ends read as LF ones; a comment line may be a lone quote.
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, "7");
    // End of input: a blank answer and false, every time.
    EXPECT_FALSE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(line, " ");
    EXPECT_FALSE(readDataLine(run.calc, RecallForm::None));
}

TEST(LineReader, LeadingAsteriskStaysWithoutRecallForm) {
    VirtualRun run("*\n*results+1.lst\n");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(run.calc.input.line, "*");
    ASSERT_TRUE(readNameLine(run.calc));
    EXPECT_EQ(run.calc.input.line, "*results+1.lst");
}

TEST(LineReader, LongLinesAreCutAndControlBytesBlanked) {
    std::string longLine(10000, '7');
    VirtualRun run(longLine + "\n1\x01\x1b[2J\x7f" + "2\n");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(run.calc.input.line, std::string(kInputLineMax, '7'));
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::None));
    EXPECT_EQ(run.calc.input.line, "1  [2J 2");
}

TEST(LineReader, HandedOverLineIsShownAndTakenWithoutReading) {
    VirtualRun run("next\n");
    run.screen.setCursor(15, 0);
    run.screen.stream() << "Enter  east, north [,zone] -   ";
    run.calc.input.line = "320000+5864000";
    run.calc.input.handedOver = true;
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, "320000 5864000");
    EXPECT_FALSE(run.calc.input.handedOver);
    EXPECT_EQ(run.screen.trimmedRow(15), "Enter  east, north [,zone] -   320000+5864000");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, "next");
}

TEST(LineReader, BadEntryShowsTheErrorLineWithABellOnRow20) {
    VirtualRun run;
    run.screen.setCursor(21, 0);
    run.screen.stream() << "old text";
    run.calc.input.line = "abc 12";
    reportBadEntry(run.calc);
    EXPECT_EQ(run.screen.trimmedRow(20), "Error -   abc 12");
    EXPECT_EQ(run.screen.trimmedRow(21), "");
    EXPECT_EQ(run.screen.bells(), 1);
    EXPECT_EQ(run.calc.input.line, "");
}

TEST(LineReader, OptionArgumentDropsTheLetterAndBlanks) {
    VirtualRun run;
    std::string& line = run.calc.input.line;
    line = "f results.lst";
    EXPECT_TRUE(takeOptionArgument(run.calc));
    EXPECT_EQ(line, "results.lst");
    line = "Z 54,54.3";
    EXPECT_TRUE(takeOptionArgument(run.calc));
    EXPECT_EQ(line, "54,54.3");
    line = "H";
    EXPECT_FALSE(takeOptionArgument(run.calc));
    EXPECT_EQ(line, "");
}

class Recall : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            saveGridPoint(run.calc, 55, 300000.0 + i, 5800000.0, PointKind::Entered, 0,
                          i == 2 ? 100 : -1);
        }
        run.calc.settings.lastOption = 1;
        setPrompts(run.calc,
                   {"Converting MGA to geographicals -", "Enter  east, north [,zone] -   "}, 1);
    }
    VirtualRun run;
};

TEST_F(Recall, ByNumberAndMostRecent) {
    run.feed("*2 55\n**\n*2\n");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, "   300002.000   5800000.000 55   [  2]");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, "   300003.000   5800000.000 55   [  3]");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithHeight));
    EXPECT_EQ(run.calc.input.line, "   300002.000   5800000.000  100 [  2]");
    // The screen is rebuilt with the remembered option, the heading and the
    // prompt with the recalled text.
    EXPECT_EQ(run.screen.trimmedRow(13), "Select option -  1");
    EXPECT_EQ(run.screen.trimmedRow(15), "Converting MGA to geographicals -");
    EXPECT_EQ(run.screen.trimmedRow(16),
              "Enter  east, north [,zone] -      300002.000   5800000.000  100 [  2]");
}

TEST_F(Recall, EmptyTableAnswersNoSavedCoordinates) {
    run.feed("**\n*\n?\n");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(readDataLine(run.calc, RecallForm::VicGrid));
        EXPECT_EQ(run.calc.input.line, "No saved coordinates to select");
    }
}

TEST_F(Recall, OutOfRangeNumberOpensThePagesAndEnterAloneRecallsNothing) {
    // *99 opens page 1; Enter alone leaves it and the prompt reads again; *
    // opens the page again, where a comment is skipped, 0 is no choice and 3
    // is taken.
    run.feed("*99\n\n*\n\"comment\n0\n3\n");
    ASSERT_TRUE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, "   300003.000   5800000.000 55   [  3]");
    // The menu was redrawn under the rebuilt prompt.
    EXPECT_EQ(run.screen.text(1, 0, 24), " 1   MGA to geogs       ");
}

TEST_F(Recall, EndOfInputOnAPageEndsTheRead) {
    run.feed("*\n");
    EXPECT_FALSE(readDataLine(run.calc, RecallForm::GridWithZone));
    EXPECT_EQ(run.calc.input.line, " ");
}

}  // namespace
}  // namespace zonark::console
