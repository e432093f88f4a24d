// SPDX-License-Identifier: MIT
#include "calculator/console/point_store.h"

#include <gtest/gtest.h>

#include "calculator/geodesy/angles.h"
#include "console_test_helpers.h"

namespace zonark::console {
namespace {

TEST(PointStore, GridPointsAreSavedOnceWithinAMillimetre) {
    PointStore store;
    EXPECT_EQ(store.saveGrid(Mode::Amg, 55, 320000.0, 5864000.0, PointKind::Entered, 0, -1), 1);
    EXPECT_EQ(store.saveGrid(Mode::Amg, 55, 320000.0005, 5864000.0, PointKind::Geographic, 4, 10),
              1);
    // The first save's record stays as it was.
    EXPECT_EQ(store.grid(Mode::Amg, 1)->height, -1);
    EXPECT_EQ(store.grid(Mode::Amg, 1)->sourceKind, PointKind::Entered);
    EXPECT_EQ(store.saveGrid(Mode::Amg, 54, 320000.0, 5864000.0, PointKind::Entered, 0, -1), 2);
    EXPECT_EQ(store.saveGrid(Mode::Amg, 55, 320000.002, 5864000.0, PointKind::Entered, 0, -1), 3);
    // Each mode numbers its own tables.
    EXPECT_EQ(store.saveGrid(Mode::Mga, 55, 320000.0, 5864000.0, PointKind::Entered, 0, -1), 1);
    EXPECT_EQ(store.count(PointKind::Grid, Mode::Amg), 3);
    EXPECT_EQ(store.count(PointKind::Grid, Mode::Mga), 1);
    EXPECT_EQ(store.grid(Mode::Amg, 4), nullptr);
    EXPECT_EQ(store.grid(Mode::Amg, 0), nullptr);
}

TEST(PointStore, GeographicAndPlaneTolerances) {
    PointStore store;
    EXPECT_EQ(store.saveGeographic(Mode::Mga, 37.5, 144.5, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.saveGeographic(Mode::Mga, 37.5 + 1.5e-8, 144.5, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.saveGeographic(Mode::Mga, 37.5 + 3e-8, 144.5, PointKind::Entered, 0), 2);
    EXPECT_EQ(store.saveVicGrid(Mode::Mga, 2500000, 2400000, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.saveVicGrid(Mode::Mga, 2500000.0009, 2400000, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.saveVicGrid(Mode::Amg, 2500000, 2400000, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.count(PointKind::VicGrid, Mode::Mga), 1);
}

TEST(PointStore, PseudoAmgPointsExistInAmgModeOnly) {
    PointStore store;
    EXPECT_EQ(store.savePseudoAmg(Mode::Mga, 300000, 5800000, PointKind::Entered, 0),
              PointStore::kNotStored);
    EXPECT_EQ(store.count(PointKind::PseudoAmg, Mode::Mga), 0);
    EXPECT_EQ(store.savePseudoAmg(Mode::Amg, 300000, 5800000, PointKind::Entered, 0), 1);
    EXPECT_EQ(store.count(PointKind::PseudoAmg, Mode::Mga), 0);
    EXPECT_EQ(store.count(PointKind::PseudoAmg, Mode::Amg), 1);
}

TEST(PointStore, AFullTableStoresNothingNewAndSaysSo) {
    PointStore store;
    for (int i = 0; i < PointStore::kCapacity; ++i) {
        ASSERT_EQ(store.saveVicGrid(Mode::Amg, 2000000 + i, 2400000, PointKind::Entered, 0), i + 1);
    }
    EXPECT_FALSE(store.refusedSave());
    // A stored point still answers with its number; a new one gets none.
    EXPECT_EQ(store.saveVicGrid(Mode::Amg, 2000005, 2400000, PointKind::Entered, 0), 6);
    EXPECT_EQ(store.saveVicGrid(Mode::Amg, 1000000, 2400000, PointKind::Entered, 0),
              PointStore::kTableFull);
    EXPECT_TRUE(store.refusedSave());
    EXPECT_EQ(store.count(PointKind::VicGrid, Mode::Amg), PointStore::kCapacity);
    // Other tables are not affected.
    EXPECT_EQ(store.saveVicGrid(Mode::Mga, 1000000, 2400000, PointKind::Entered, 0), 1);
}

TEST(PointStore, RecallTextsOfEveryForm) {
    PointStore store;
    store.saveGrid(Mode::Mga, 55, 273741.297, 5796489.777, PointKind::Entered, 0, -1);
    store.saveGrid(Mode::Mga, 54, 758053.09, 5828496.974, PointKind::Entered, 0, 278);
    store.saveGeographic(Mode::Mga, geodesy::dmsToDegrees(37, 45, 23.0), 144.5, PointKind::Entered,
                         0);
    store.saveVicGrid(Mode::Mga, 2512345.678, 2412345.6, PointKind::Entered, 0);
    store.savePseudoAmg(Mode::Amg, 312345.6, 5812345.6, PointKind::Entered, 0);

    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::GridWithZone, 1),
              "   273741.297   5796489.777 55   [  1]");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::GridWithHeight, 1),
              "   273741.297   5796489.777      [  1]");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::GridWithHeight, 2),
              "   758053.090   5828496.974  278 [  2]");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::Geographic, 1),
              " 37.45230000 144.30000000     [  1]");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::VicGrid, 1),
              "  2512345.678   2412345.600    [  1]");
    EXPECT_EQ(recallText(store, Mode::Amg, RecallForm::PseudoAmg, 1),
              "   312345.600   5812345.600    [  1]");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::PseudoAmg, 1), "");
    EXPECT_EQ(recallText(store, Mode::Mga, RecallForm::GridWithZone, 3), "");
}

TEST(PointStore, EverySaveMarksPointsUnlisted) {
    testing::VirtualRun run;
    Calculator& calc = run.calc;
    EXPECT_FALSE(calc.settings.unlisted);
    EXPECT_EQ(savePseudoAmgPoint(calc, 1, 2, PointKind::Entered, 0), PointStore::kNotStored);
    EXPECT_TRUE(calc.settings.unlisted);
    calc.settings.unlisted = false;
    EXPECT_EQ(saveGridPoint(calc, 55, 300000, 5800000, PointKind::Entered, 0, -1), 1);
    calc.settings.unlisted = false;
    EXPECT_EQ(saveGridPoint(calc, 55, 300000, 5800000, PointKind::Entered, 0, -1), 1);
    EXPECT_TRUE(calc.settings.unlisted);
    EXPECT_EQ(calc.store.count(PointKind::Grid, Mode::Mga), 1);
}

}  // namespace
}  // namespace zonark::console
