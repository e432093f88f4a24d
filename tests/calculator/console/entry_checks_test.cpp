// SPDX-License-Identifier: MIT
// Entries that look like numbers but would give a wrong point: angles with 60
// or more minutes or seconds, an azimuth of 360, an option number followed by
// blanks, and the status line after a file that could not be opened. Each
// runs through the whole program on a command file.
#include <gtest/gtest.h>

#include <string>

#include "calculator/console/option_common.h"
#include "tests/calculator/console/option_test_helpers.h"

namespace zonark::console {
namespace {

using optiontest::ProgramRun;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PackedAngle, MinutesAndSecondsBelowSixty) {
    struct Case {
        double packed;
        bool valid;
    };
    const Case cases[] = {
        {37.4523, true},      {144.25247866, true}, {37.5959, true},   {37.45599999, true},
        {0.0, true},          {360.0, true},        {144.7500, false}, {37.6000, false},
        {37.4560, false},     {37.4575, false},     {37.99, false},    {-37.4560, false},
        {37.455999999, true}, {1e300, false},       {-1.0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(isPackedAngle(c.packed), c.valid) << c.packed;
}

TEST(PackedAngle, SixtyMinutesOrSecondsAreBadEntriesAtEveryAnglePrompt) {
    // Each is refused with the error line; the valid answer after it is taken.
    struct Case {
        const char* commands;
        const char* refused;
        const char* title;
    };
    const Case cases[] = {
        {"2\n37.4523+144.7500\n37.4523+144.25\n", "37.4523 144.7500", "Geographicals to MGA"},
        {"2\n37.6000+144.25\n37.4523+144.25\n", "37.6000 144.25", "Geographicals to MGA"},
        {"11\n37.4560+144.25\n37.4523+144.25\n", "37.4560 144.25", "Geographicals to VicGrid94"},
        {"15\n37.4523+144.2575\n37.4523+144.25\n", "37.4523 144.2575",
         "Geographicals to pseudo AMG"},
        {"9\n37.4523+144.6100+100\n37.4523+144.25\n", "37.4523 144.6100 100",
         "Factors from GDA94 geogs"},
        {"6\n37.4523+144.25\n37.7+144.3\n37.3+144.3\n", "37.7 144.3",
         "Azimuth and distance from geographicals"},
        {"7\n37.4523+144.25\n45.3075\n45.3015\n1000\n", "45.3075",
         "Geographicals (GDA94) from azimuth and distance"},
        {"5\n320000+5864000\n45.6000\n45.3015\n1000\n", "45.6000",
         "MGA from grid bearing and distance"},
    };
    for (const Case& c : cases) {
        ProgramRun run(std::string("p\n") + c.commands);
        EXPECT_TRUE(has(run.screen.transcript(), std::string("Error - \a  ") + c.refused))
            << c.commands;
        EXPECT_EQ(run.output().rfind(c.title, 0), 0u) << c.commands;
        EXPECT_EQ(run.screen.bells(), 1) << c.commands;
    }
}

TEST(Azimuth, ThreeSixtyIsDueNorthAsZeroIs) {
    ProgramRun north("p\n7\n37.3+144.3\n0\n1000\n");
    ProgramRun full("p\n7\n37.3+144.3\n360\n1000\n");
    EXPECT_TRUE(has(north.output(), "Az 2-1   -     180 00 00.00 \n")) << north.output();
    EXPECT_EQ(full.output(), north.output());
}

TEST(OptionPrompt, OptionNumberFollowedByBlanksIsThatOption) {
    // With option 1 remembered, "12 " and "1  " must not be taken as data.
    ProgramRun run("p\n1\n320000+5864000\n12 \n2500000+2500000\n1  \n325000+5864000\n");
    std::string out = run.output();
    EXPECT_TRUE(has(out, "VicGrid94 to MGA \n")) << out;
    EXPECT_TRUE(has(out, "MGA      - 55     325000.000     5864000.000      [  3] \n")) << out;
    EXPECT_FALSE(has(run.screen.transcript(), "Error")) << run.screen.transcript();
}

TEST(OutputFileStatus, RowElevenSaysNowhereAfterAFileThatCouldNotBeOpened) {
    ProgramRun run("F /nonexistent-folder/x.lst\n\np\n");
    EXPECT_TRUE(has(run.screen.transcript(), "Cannot open file - /nonexistent-folder/x.lst"));
    EXPECT_FALSE(run.calc.settings.hasOutputFile());
    EXPECT_EQ(run.screen.trimmedRow(11),
              "** MGA on GDA94 **" + std::string(5, ' ') + "Listing all results to - nowhere");
}

}  // namespace
}  // namespace zonark::console
