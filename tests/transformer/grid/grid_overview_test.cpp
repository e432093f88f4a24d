// SPDX-License-Identifier: MIT
// The datum records of the overview header, in every layout, and the
// summary line that a grid between two GRS80 datums adds.
#include <gtest/gtest.h>

#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_overview.h"
#include "transformer/grid/grid_state.h"
#include "transformer/platform/fake_prompts.h"
#include "transformer/platform/memory_log.h"
#include "transformer/platform/memory_settings_store.h"

namespace tesserant::test {
namespace {

// Builds a GDA94 to GDA2020 grid on smallGrid() by giving the from-ellipsoid GRS80 axes. The
// to-ellipsoid stays as smallGrid() sets it, and the summary test reads it back as GRS80.
Ntv2Grid gda2020Grid() {
    Ntv2Grid g = smallGrid();
    g.systemF = "GDA94";
    g.systemT = "GDA2020";
    g.majorF = 6378137.0;
    g.minorF = 6356752.314;
    return g;
}

// The overview must come out the same from padded binary, unpadded binary and ASCII files, and
// reading it must leave the file position at 0 for the sequential reader that follows.
TEST(GridOverview, ReadFromEveryLayout) {
    TempDir dir;
    for (Ntv2Layout layout : {Ntv2Layout::Padded, Ntv2Layout::Unpadded, Ntv2Layout::Ascii}) {
        for (const Ntv2Grid& g : {smallGrid(), gda2020Grid()}) {
            ASSERT_TRUE(writeNtv2(dir.file("g"), g, layout));
            auto file = grid::GridFile::open(dir.file("g"));
            ASSERT_TRUE(file);
            const bool binary = layout != Ntv2Layout::Ascii;
            // Only a binary file is probed for padding; an ASCII file is always read with padded
            // false.
            const bool padded = binary && grid::probeGridLayout(*file);
            grid::GridOverview o = grid::readGridOverview(*file, binary, padded);
            EXPECT_EQ(o.systemFrom, g.systemF);
            EXPECT_EQ(o.systemTo, g.systemT);
            EXPECT_NEAR(o.majorFrom, g.majorF, 1e-3);
            EXPECT_NEAR(o.minorFrom, g.minorF, 1e-3);
            EXPECT_NEAR(o.majorTo, g.majorT, 1e-3);
            EXPECT_NEAR(o.minorTo, g.minorT, 1e-3);
            // Only the GDA2020 variant has GRS80 on both sides; smallGrid()'s own from-ellipsoid
            // keeps the flag false.
            EXPECT_EQ(o.betweenGrs80Datums(), g.systemT == "GDA2020");
            // Nothing of the sequential reading moved.
            EXPECT_EQ(file->tell(), 0);
        }
    }
}

// Known axis pairs map to a name; any other pair is printed as both axes with three decimals.
TEST(GridOverview, EllipsoidNames) {
    EXPECT_EQ(grid::ellipsoidName(6378137.0, 6356752.3141), "GRS80");
    EXPECT_EQ(grid::ellipsoidName(6378160.0, 6356774.719), "ANS");
    EXPECT_EQ(grid::ellipsoidName(6378388.0, 6356911.946), "a 6378388.000 b 6356911.946");
}

// With only 100 bytes, the from-system name is still inside the cut and comes back, while every
// later field is empty or 0.0 and the grid is not taken as GRS80 to GRS80.
TEST(GridOverview, ACutShortHeaderGivesEmptyValues) {
    TempDir dir;
    std::string bytes = ntv2Bytes(gda2020Grid(), Ntv2Layout::Padded).substr(0, 100);
    ASSERT_TRUE(writeFileBytes(dir.file("cut.gsb"), bytes));
    auto file = grid::GridFile::open(dir.file("cut.gsb"));
    grid::GridOverview o = grid::readGridOverview(*file, true, true);
    EXPECT_EQ(o.systemFrom, "GDA94");
    EXPECT_EQ(o.systemTo, "");
    EXPECT_EQ(o.majorTo, 0.0);
    EXPECT_FALSE(o.betweenGrs80Datums());
}

// Members are constructed in declaration order, so the log and the state receive references to
// prompts and settings that already exist.
struct GridRoleTest : ::testing::Test {
    TempDir dir;
    platform::FakePrompts prompts;
    platform::MemorySettingsStore settings;
    platform::MemoryLog log{prompts};
    grid::GridState state{prompts, settings, log};

    // The extension and gridFormat must agree with the layout, and the file must be opened before
    // its headers are read.
    void open(const Ntv2Grid& g, Ntv2Layout layout, grid::GridRole role) {
        const bool ascii = layout == Ntv2Layout::Ascii;
        ASSERT_TRUE(writeNtv2(dir.file(ascii ? "g.asc" : "g.gsb"), g, layout));
        state.gridPath = dir.path();
        state.gridFileName = ascii ? "g.asc" : "g.gsb";
        state.gridFormat = ascii ? grid::kFormatAscii : grid::kFormatBinary;
        state.role = role;
        state.openGridFile();
        state.readGridHeaders();
    }
};

// The datum line follows the last summary row, which ends with 3 rows and 4 columns, and no prompt
// is raised.
TEST_F(GridRoleTest, SummaryNamesTheDatumsOfAGda2020Grid) {
    open(gda2020Grid(), Ntv2Layout::Ascii, grid::GridRole::Gda94ToGda2020);
    ASSERT_TRUE(state.gridTable);
    EXPECT_EQ(state.gridState, grid::kGridOpened);
    EXPECT_TRUE(log.text().ends_with("    3     4\nFrom GDA94 (GRS80) to GDA2020 (GRS80)\n\n\n"))
        << log.text();
    EXPECT_TRUE(prompts.events.empty());
}

// A GRS80-to-GRS80 grid offered to the AGD role is refused with one Stop box that names the file,
// and no summary is logged. The reverse case below is refused too.
TEST_F(GridRoleTest, EachRoleRefusesTheOtherKindOfGrid) {
    open(gda2020Grid(), Ntv2Layout::Padded, grid::GridRole::AgdToGda94);
    EXPECT_FALSE(state.gridTable);
    EXPECT_EQ(state.gridState, grid::kGridInvalid);
    ASSERT_EQ(prompts.events.size(), 1u);
    EXPECT_EQ(prompts.events[0].text,
              dir.file("g.gsb") +
                  " is a GDA94 to GDA2020 grid (both its ellipsoids are GRS80), not an "
                  "AGD66/AGD84 to GDA94 grid.");
    EXPECT_EQ(prompts.events[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(log.text().find("Summary"), std::string::npos);

    // Cleared so that the count below sees only the second open.
    prompts.events.clear();
    open(smallGrid(), Ntv2Layout::Ascii, grid::GridRole::Gda94ToGda2020);
    EXPECT_FALSE(state.gridTable);
    ASSERT_EQ(prompts.events.size(), 1u);
    EXPECT_NE(prompts.events[0].text.find("is not a GDA94 to GDA2020 grid"), std::string::npos);
}

}  // namespace
}  // namespace tesserant::test
