// SPDX-License-Identifier: MIT
// Options 8 and 9: convergence and scale, height and combined factors.
#include <gtest/gtest.h>

#include "tests/calculator/console/option_test_helpers.h"

namespace zonark::console {
namespace {

using optiontest::printedBlock;
using optiontest::ProgramRun;
using optiontest::Session;

TEST(FactorProgram, FlindersPeakWithAnRlOf100) {
    ProgramRun run("8\n273741.297 5796489.777 100\n-\n\n");
    EXPECT_EQ(run.status, 0);
    std::string block = printedBlock(
        {"Factors from MGA ", " ", "MGA      -        273741.297     5796489.777      [  1]",
         "Conv     -      -1 35 03.65", "Point SF -       1.00023056",
         "Height F -       0.99998431   for RL -      100", "Combined -       1.00021486"});
    std::string out = run.output();
    ASSERT_GE(out.size(), block.size());
    EXPECT_EQ(out.substr(0, block.size()), block);
}

TEST(FactorsFromGrid, NoHeightLinesAtRlZero) {
    Session s(Mode::Amg);
    ASSERT_TRUE(s.run(8, "500000 5800000 -1\n"));
    EXPECT_EQ(s.line(0), "Factors from AMG ");
    EXPECT_EQ(s.line(2), "AMG      -        500000.000     5800000.000      [  1]");
    EXPECT_EQ(s.line(3), "Conv     -       0 00 00.00");
    EXPECT_EQ(s.line(4), "Point SF -       0.99960000");
    EXPECT_EQ(s.last(), 4);
    EXPECT_EQ(s.calc.store.grid(Mode::Amg, 1)->height, -1);
    EXPECT_EQ(s.calc.store.grid(Mode::Amg, 1)->zone, 55);

    // The default height counts when no RL is typed.
    s.calc.settings.defaultHeight = 2500;
    ASSERT_TRUE(s.run(8, "500000 5800000\n"));
    EXPECT_EQ(s.last(), 6);
    EXPECT_EQ(s.line(5).substr(s.line(5).size() - 20), "   for RL -     2500");
    EXPECT_FALSE(s.run(8, "500000 5800000 2500.5\n\n"));
}

TEST(FactorsFromGeographicals, BothZonesNear144East) {
    Session s;
    ASSERT_TRUE(s.run(9, "37.57037203 144.25295244 100\n"));
    EXPECT_EQ(s.line(0), "Factors from GDA94 geogs ");
    EXPECT_EQ(s.line(2), "Lat,long -     37 57 03.7203 144 25 29.5244     [  1]");
    ASSERT_EQ(s.last(), 7);
    // Zone 54 from column 11, zone 55 from column 27.
    EXPECT_EQ(s.line(3).size(), 43u);
    EXPECT_EQ(s.line(3).substr(27), "     -1 35 03.65");
    EXPECT_EQ(s.line(4).substr(27), "      1.00023056");
    EXPECT_EQ(s.line(5).substr(27), "      0.99998431   for RL -  100.000");
    EXPECT_EQ(s.line(6).substr(27), "      1.00021486");
    EXPECT_EQ(s.line(7), "                  (zone 54)       (zone 55)");
    EXPECT_EQ(s.line(4).substr(0, 11), "Point SF - ");

    // The zone-54 column agrees with option 8 at the point's zone-54
    // coordinates.
    Session grid;
    ASSERT_TRUE(grid.run(8, "800938.122 5794082.775 100\n"));
    for (int i = 3; i <= 6; ++i) {
        EXPECT_EQ(s.line(i).substr(0, 27), grid.line(i).substr(0, 27)) << "line " << i;
    }
}

TEST(FactorsFromGeographicals, OneZoneAwayFrom144East) {
    Session s(Mode::Amg);
    ASSERT_TRUE(s.run(9, "37.30 142.00\n"));
    EXPECT_EQ(s.line(0), "Factors from AGD66 geogs ");
    ASSERT_EQ(s.last(), 4);
    EXPECT_EQ(s.line(3).size(), 27u);
    EXPECT_EQ(s.line(4).substr(0, 11), "Point SF - ");
    EXPECT_EQ(s.line(4).substr(27), "  ");
    s.calc.settings.defaultHeight = 10;
    ASSERT_TRUE(s.run(9, "37.30 142.00\n"));
    ASSERT_EQ(s.last(), 6);
    EXPECT_EQ(s.line(5).substr(27), "     for RL -   10.000");
    EXPECT_EQ(s.line(6).substr(27), "  ");
    EXPECT_EQ(s.calc.store.count(PointKind::Geographic, Mode::Amg), 1);
}

TEST(FactorsFromGeographicals, ZoneColumnsAt143Point7) {
    // 143.42 is 143 deg 42', 0.3 deg west of the boundary.
    Session s;
    ASSERT_TRUE(s.run(9, "37.30 143.42\n"));
    EXPECT_EQ(s.last(), 5);
    EXPECT_EQ(s.line(5), "                  (zone 54)       (zone 55)");
}

}  // namespace
}  // namespace zonark::console
