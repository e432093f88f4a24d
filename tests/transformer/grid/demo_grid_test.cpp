// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/support/grid_reports.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {
namespace {

// The sample grid: a parent over south-eastern Australia and a child over
// central Victoria, with invented shifts of realistic size.
TEST(DemoGrid, ReadsAndGivesPlausibleShifts) {
    platform::FakePrompts prompts;
    grid::GridHandles handles;
    handles.file =
        grid::GridFile::open(std::string(ZT_SAMPLES_DIR) + "/grids/demo_se_australia.gsb");
    ASSERT_TRUE(handles.file);
    ASSERT_TRUE(grid::probeGridLayout(*handles.file));
    EXPECT_EQ(grid::readGridVersion(*handles.file, true, true), "DEMOONLY");
    auto table = tesserant::test::readBinaryHeaders(*handles.file, true, prompts);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_STREQ((*table)[1].parentName, "DEMO_SEA");
    handles.count = 2;
    handles.table = std::make_shared<const grid::SubGridTable>(std::move(*table));

    constexpr double kDegree = 0.017453292519943295;
    for (double lat = -43.9; lat < -28; lat += 0.37) {
        for (double lon = 138.1; lon < 154; lon += 0.41) {
            grid::GridPosition in{lat * kDegree, -lon * kDegree}, out;
            grid::GridShift shift;
            ASSERT_EQ(tesserant::test::shiftShowing(handles, in, out, shift, prompts),
                      grid::ShiftOk);
            EXPECT_GT(shift.latShift, 4.0);
            EXPECT_LT(shift.latShift, 6.0);
            EXPECT_GT(shift.longShift, -6.0);
            EXPECT_LT(shift.longShift, -4.0);
            EXPECT_GT(shift.latAccuracy, 0);
        }
    }
    // The child and the parent meet without a step at the child's limit.
    grid::GridPosition inside{-37.5 * kDegree, -143.0 * kDegree}, out;
    grid::GridPosition outside{-37.5 * kDegree, -142.99999 * kDegree};
    grid::GridShift a, b;
    ASSERT_EQ(tesserant::test::shiftShowing(handles, inside, out, a, prompts), grid::ShiftOk);
    ASSERT_EQ(tesserant::test::shiftShowing(handles, outside, out, b, prompts), grid::ShiftOk);
    EXPECT_NEAR(a.latShift, b.latShift, 1e-3);
    EXPECT_TRUE(prompts.events.empty());
}

}  // namespace
}  // namespace tesserant::test
