// SPDX-License-Identifier: MIT
#include "calculator/console/recall_pages.h"

#include <gtest/gtest.h>

#include "calculator/geodesy/angles.h"
#include "console_test_helpers.h"

namespace zonark::console {
namespace {

using testing::VirtualRun;

TEST(RecallPages, FortyOnePointsMakeTwoPagesInTwoColumns) {
    VirtualRun run("+\n-\n0\n+\n+\n41\n");
    for (int i = 1; i <= 41; ++i) {
        saveGridPoint(run.calc, 55, 300000.0 + i, 5800000.5, PointKind::Entered, 0,
                      i == 21 ? 278 : -1);
    }
    EXPECT_EQ(pageList(run.calc, PointKind::Grid, 41), 41);
    // The last drawn page is page 2: only point 41, and only the way back.
    EXPECT_EQ(run.screen.trimmedRow(0), "GDA94        Saved MGA coordinates     page 2");
    EXPECT_EQ(run.screen.trimmedRow(2), "[ 41]  55 300041.000  5800000.500");
    EXPECT_EQ(run.screen.trimmedRow(3), "");
    EXPECT_EQ(run.screen.trimmedRow(23), "Select a point by its number (- for page 1)  -");
}

TEST(RecallPages, PageOneLayout) {
    VirtualRun run("+\n");
    for (int i = 1; i <= 41; ++i) {
        saveGridPoint(run.calc, 55, 300000.0 + i, 5800000.5, PointKind::Entered, 0,
                      i == 21 ? 278 : -1);
    }
    EXPECT_EQ(pageList(run.calc, PointKind::Grid, 41), 0);
    // "+" moved to page 2 and end of input left; look at page 1 instead.
    VirtualRun first("\n");
    for (int i = 1; i <= 41; ++i) {
        saveGridPoint(first.calc, 55, 300000.0 + i, 5800000.5, PointKind::Entered, 0,
                      i == 21 ? 278 : -1);
    }
    EXPECT_EQ(pageList(first.calc, PointKind::Grid, 41), 0);
    EXPECT_EQ(first.screen.trimmedRow(0), "GDA94        Saved MGA coordinates     page 1");
    EXPECT_EQ(first.screen.trimmedRow(2),
              "[  1]  55 300001.000  5800000.500      [ 21]  55 300021.000  5800000.500  278");
    EXPECT_EQ(first.screen.trimmedRow(21),
              "[ 20]  55 300020.000  5800000.500      [ 40]  55 300040.000  5800000.500");
    EXPECT_EQ(first.screen.trimmedRow(23), "Select a point by its number (+ for page 2)  -");
}

TEST(RecallPages, GeographicAndPlaneEntries) {
    VirtualRun run("\n");
    run.calc.settings.mode = Mode::Amg;
    saveGeographicPoint(run.calc, geodesy::dmsToDegrees(37, 45, 23.0),
                        geodesy::dmsToDegrees(144, 25, 24.7866), PointKind::Entered, 0);
    EXPECT_EQ(pageList(run.calc, PointKind::Geographic, 1), 0);
    EXPECT_EQ(run.screen.trimmedRow(0), "AGD66        Saved geographicals     page 1");
    EXPECT_EQ(run.screen.trimmedRow(2), "[  1]    37 45 23.0000 144 25 24.7866");

    VirtualRun plane("\n");
    plane.calc.settings.mode = Mode::Amg;
    savePseudoAmgPoint(plane.calc, 312345.6, 5812345.6, PointKind::Entered, 0);
    EXPECT_EQ(pageList(plane.calc, PointKind::PseudoAmg, 1), 0);
    EXPECT_EQ(plane.screen.trimmedRow(0), "AGD66        Saved Ordinex coordinates     page 1");
    EXPECT_EQ(plane.screen.trimmedRow(2), "[  1]       312345.600   5812345.600");
}

TEST(RecallPages, BadChoicesRepeatThePromptWithoutRedrawing) {
    VirtualRun run("-\n+\nabc\n5\n2\n");
    saveVicGridPoint(run.calc, 2500000, 2400000, PointKind::Entered, 0);
    saveVicGridPoint(run.calc, 2500001, 2400000, PointKind::Entered, 0);
    EXPECT_EQ(pageList(run.calc, PointKind::VicGrid, 2), 2);
    EXPECT_EQ(run.screen.trimmedRow(23), "Select a point by its number   -");
}

}  // namespace
}  // namespace zonark::console
