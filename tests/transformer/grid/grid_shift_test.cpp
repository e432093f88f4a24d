// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/grid_reports.h"
#include "tests/support/ntv2_writer.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::test {
namespace {

using grid::GridHandles;
using grid::GridPosition;
using grid::GridShift;
using platform::FakePrompts;

constexpr double kRho = grid::kArcSecondsPerRadian;

struct Shifted {
    grid::ShiftResult result;
    GridShift shift;
    GridPosition out;
};

// The shift at a point given in arc-seconds (longitude west positive).
Shifted shiftAt(const GridHandles& grid, double latitude, double longitude,
                FakePrompts* prompts = nullptr) {
    FakePrompts quiet;
    Shifted s{};
    GridPosition in{latitude / kRho, longitude / kRho};
    s.result = tesserant::test::shiftShowing(grid, in, s.out, s.shift, prompts ? *prompts : quiet);
    return s;
}

double blend(double se, double sw, double ne, double nw, double x, double y) {
    return se + (sw - se) * x + (ne - se) * y + (se + nw - sw - ne) * x * y;
}

// Node values as floats read back; an ASCII grid holds them to 6 decimals.
double tolerance = 1e-9;

void expectNode(const Shifted& s, const Ntv2Node& node) {
    ASSERT_EQ(s.result, grid::ShiftOk);
    EXPECT_NEAR(s.shift.latShift, node.latShift, tolerance);
    EXPECT_NEAR(s.shift.longShift, node.longShift, tolerance);
    EXPECT_NEAR(s.shift.latAccuracy, node.latAccuracy, tolerance);
    EXPECT_NEAR(s.shift.longAccuracy, node.longAccuracy, tolerance);
}

// smallGrid(): south -129600, east -518580 (west positive), 60" spacing,
// 3 rows by 4 columns.
constexpr double kSouth = -129600;
constexpr double kEast = -518580;

TEST(GridShift, NodeEdgesAndCorner) {
    for (auto layout : {Ntv2Layout::Padded, Ntv2Layout::Unpadded, Ntv2Layout::Ascii}) {
        TempDir dir;
        auto grid = openGrid(dir, smallGrid(), layout);
        ASSERT_TRUE(grid.table);
        tolerance = layout == Ntv2Layout::Ascii ? 1e-6 : 1e-9;
        // On a node inside.
        expectNode(shiftAt(grid, kSouth + 60, kEast + 60), testNode(1, 1));
        // On the southern and eastern limits: interior, that node.
        expectNode(shiftAt(grid, kSouth, kEast), testNode(0, 0));
        expectNode(shiftAt(grid, kSouth, kEast + 120), testNode(0, 2));
        // North-western corner: the corner node.
        expectNode(shiftAt(grid, kSouth + 120, kEast + 180), testNode(2, 3));
        // Northern limit, a quarter of the way west: the southern row of the
        // cell only.
        auto north = shiftAt(grid, kSouth + 120, kEast + 75);
        Ntv2Node se = testNode(2, 1), sw = testNode(2, 2);
        ASSERT_EQ(north.result, grid::ShiftOk);
        EXPECT_NEAR(north.shift.latShift, se.latShift + (sw.latShift - se.latShift) * 0.25,
                    tolerance);
        EXPECT_NEAR(north.shift.longAccuracy,
                    se.longAccuracy + (sw.longAccuracy - se.longAccuracy) * 0.25, tolerance);
        // Western limit, half-way north in row 0.
        auto west = shiftAt(grid, kSouth + 30, kEast + 180);
        Ntv2Node wse = testNode(0, 3), wne = testNode(1, 3);
        ASSERT_EQ(west.result, grid::ShiftOk);
        EXPECT_NEAR(west.shift.longShift, wse.longShift + (wne.longShift - wse.longShift) * 0.5,
                    tolerance);
        // Inside a cell: the bilinear formula on its four nodes.
        double x = 0.3, y = 0.7;
        auto inside = shiftAt(grid, kSouth + 60 + 60 * y, kEast + 120 + 60 * x);
        Ntv2Node a = testNode(1, 2), b = testNode(1, 3), c = testNode(2, 2), d = testNode(2, 3);
        ASSERT_EQ(inside.result, grid::ShiftOk);
        EXPECT_NEAR(inside.shift.latShift,
                    blend(a.latShift, b.latShift, c.latShift, d.latShift, x, y), tolerance);
        EXPECT_NEAR(inside.shift.longShift,
                    blend(a.longShift, b.longShift, c.longShift, d.longShift, x, y), tolerance);
        EXPECT_NEAR(inside.shift.latAccuracy,
                    blend(a.latAccuracy, b.latAccuracy, c.latAccuracy, d.latAccuracy, x, y),
                    tolerance);
        // The output point is shifted, in radians.
        double latitude = kSouth + 60 + 60 * y, longitude = kEast + 120 + 60 * x;
        EXPECT_NEAR(inside.out.latitude,
                    (latitude + inside.shift.latShift) * grid::kRadiansPerArcSecond, 1e-15);
        EXPECT_NEAR(inside.out.longitude,
                    (longitude + inside.shift.longShift) * grid::kRadiansPerArcSecond, 1e-15);
    }
    tolerance = 1e-9;
}

TEST(GridShift, ToleranceAtTheLimits) {
    TempDir dir;
    auto grid = openGrid(dir, smallGrid());
    // Up to 1e-6" north or west of the limits: an edge point.
    expectNode(shiftAt(grid, kSouth + 120 + 5e-7, kEast + 180 + 5e-7), testNode(2, 3));
    // Up to 1e-6" south of the northern limit or east of the western limit:
    // also an edge point, served by the nodes on that limit, not by the row
    // or column one spacing before it.
    expectNode(shiftAt(grid, kSouth + 120 - 5e-7, kEast + 180 - 5e-7), testNode(2, 3));
    expectNode(shiftAt(grid, kSouth + 120 - 5e-7, kEast + 60), testNode(2, 1));
    expectNode(shiftAt(grid, kSouth + 60, kEast + 180 - 5e-7), testNode(1, 3));
    // Just south and east of the south-eastern corner: served by node 0; a
    // read before it would land in the sub-grid header.
    auto s = shiftAt(grid, kSouth - 5e-7, kEast - 5e-7);
    ASSERT_EQ(s.result, grid::ShiftOk);
    EXPECT_NEAR(s.shift.latShift, testNode(0, 0).latShift, 1e-6);
    EXPECT_NEAR(s.shift.longShift, testNode(0, 0).longShift, 1e-6);
    // Beyond the tolerance: outside.
    EXPECT_EQ(shiftAt(grid, kSouth - 1e-5, kEast + 10).result, grid::ShiftOutsideGrids);
    EXPECT_EQ(shiftAt(grid, kSouth + 10, kEast + 180 + 1e-5).result, grid::ShiftOutsideGrids);
}

TEST(GridShift, ChildInsideParentOutside) {
    TempDir dir;
    auto grid = openGrid(dir, nestedGrid());
    // Child VICCHILD: south -129300, east -518100, 30" spacing.
    Ntv2Node child = testNode(1, 1);
    child.latShift += 50;
    child.longShift -= 50;
    expectNode(shiftAt(grid, -129300 + 30, -518100 + 30), child);
    // Parent AUSPARNT: south -129600, east -518400, 60" spacing.
    expectNode(shiftAt(grid, -129600 + 60, -518400 + 60), testNode(1, 1));
    // On the child's northern limit: still the child's.
    Ntv2Node top = testNode(4, 0);
    top.latShift += 50;
    top.longShift -= 50;
    expectNode(shiftAt(grid, -129180, -518100), top);
    EXPECT_EQ(shiftAt(grid, -129700, -518300).result, grid::ShiftOutsideGrids);
}

TEST(GridShift, SiblingsInTheSameClassAreACorruptFile) {
    TempDir dir;
    Ntv2Grid overlapping = smallGrid();
    overlapping.subGrids.push_back(
        makeSubGrid("OTHER", "NONE", -129600, -129480, -518580, -518400, 60));
    auto grid = openGrid(dir, overlapping);
    FakePrompts prompts;
    EXPECT_EQ(shiftAt(grid, kSouth + 30, kEast + 30, &prompts).result, grid::ShiftOutsideGrids);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0], "Location is same, grid file is corrupt ?");
    EXPECT_EQ(prompts.events[0].icon, platform::MessageIcon::Exclamation);
}

TEST(GridShift, InteriorSiblingBeatsOneWithThePointOnItsNorthernLimit) {
    // LOWER ends where UPPER starts; a point on that line is on LOWER's
    // northern limit and inside UPPER, in either order of the file.
    for (bool lowerFirst : {true, false}) {
        TempDir dir;
        Ntv2Grid grid;
        Ntv2SubGrid lower = makeSubGrid("LOWER", "NONE", -129600, -129480, -518580, -518400, 60);
        Ntv2SubGrid upper = makeSubGrid("UPPER", "NONE", -129480, -129360, -518580, -518400, 60);
        upper.node = [](int row, int column) {
            Ntv2Node node = testNode(row, column);
            node.latShift += 50;
            return node;
        };
        grid.subGrids = lowerFirst ? std::vector{lower, upper} : std::vector{upper, lower};
        auto handles = openGrid(dir, grid);
        FakePrompts prompts;
        auto s = shiftAt(handles, -129480, kEast + 60, &prompts);
        Ntv2Node expected = testNode(0, 1);
        expected.latShift += 50;
        expectNode(s, expected);
        EXPECT_TRUE(prompts.events.empty());
    }
}

TEST(GridShift, UnknownAccuracyInAnyCornerMakesBothUnknown) {
    TempDir dir;
    Ntv2Grid description = smallGrid();
    description.subGrids[0].node = [](int row, int column) {
        Ntv2Node node = testNode(row, column);
        if (row == 2 && column == 3) node.latAccuracy = -1;
        return node;
    };
    auto grid = openGrid(dir, description);
    auto s = shiftAt(grid, kSouth + 90, kEast + 150);  // the cell with node (2,3) as NW
    ASSERT_EQ(s.result, grid::ShiftOk);
    EXPECT_EQ(s.shift.latAccuracy, -1.0);
    EXPECT_EQ(s.shift.longAccuracy, -1.0);
    Ntv2Node a = testNode(1, 2), b = testNode(1, 3), c = testNode(2, 2), d = testNode(2, 3);
    EXPECT_NEAR(s.shift.latShift, blend(a.latShift, b.latShift, c.latShift, d.latShift, .5, .5),
                1e-9);
    // A cell away from it keeps its accuracies.
    EXPECT_GT(shiftAt(grid, kSouth + 30, kEast + 30).shift.latAccuracy, 0);
}

TEST(GridShift, RadiansGridShiftsAreNotScaled) {
    TempDir dir;
    Ntv2Grid description = smallGrid();
    description.gsType = "RADIANS ";
    auto& sub = description.subGrids[0];
    for (double* value :
         {&sub.southLat, &sub.northLat, &sub.eastLong, &sub.westLong, &sub.latInc, &sub.longInc}) {
        *value /= kRho;
    }
    auto grid = openGrid(dir, description);
    expectNode(shiftAt(grid, kSouth + 60, kEast + 60), testNode(1, 1));
}

TEST(GridShift, ParentChainThatLoopsIsOutside) {
    grid::SubGridHeader top, middle, again;
    auto name = [](char* field, const char* text) { std::snprintf(field, 9, "%-8s", text); };
    name(top.subName, "T");
    name(top.parentName, "NONE");
    name(middle.subName, "B");
    name(middle.parentName, "T");
    name(again.subName, "T");
    name(again.parentName, "B");
    for (auto* entry : {&top, &middle, &again}) {
        entry->southLat = 0;
        entry->northLat = 100;
        entry->eastLong = 0;
        entry->westLong = 100;
        entry->latInc = entry->longInc = 10;
        entry->rows = entry->columns = 11;
    }
    grid::SubGridTable table{top, middle, again};
    grid::GridFault fault;
    int index = -1;
    grid::EdgeCase edge;
    EXPECT_FALSE(grid::findSubGrid(&table, 3, 50, 50, index, edge, fault));
    EXPECT_EQ(fault.kind, grid::FaultKind::None);
    EXPECT_FALSE(grid::findSubGrid(nullptr, 0, 50, 50, index, edge, fault));
}

TEST(GridShift, CellIndex) {
    std::int64_t index = 0;
    ASSERT_TRUE(grid::cellIndex(125, 60, index));
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(grid::cellIndex(120 - 5e-8, 60, index));  // within 1e-7 below a node
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(grid::cellIndex(120 - 5e-7, 60, index));
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(grid::cellIndex(-5e-7, 60, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(grid::cellIndex(10, 0, index));
}

TEST(GridShift, NodeBeyondTheEndOfTheFileFails) {
    TempDir dir;
    auto grid = openGrid(dir, smallGrid());
    // The same table over a copy cut in the middle of the nodes.
    std::string bytes = readFileBytes(dir.file("grid.gsb"));
    writeFileBytes(dir.file("cut.gsb"), bytes.substr(0, 352 + 16 * 6));
    grid.file = grid::GridFile::open(dir.file("cut.gsb"));
    FakePrompts prompts;
    EXPECT_EQ(shiftAt(grid, kSouth + 30, kEast + 30, &prompts).result, grid::ShiftOk);
    EXPECT_EQ(shiftAt(grid, kSouth + 90, kEast + 90, &prompts).result, grid::ShiftFailed);
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0],
              "Input Error: Location: Grid File 0, Sub File 6. Could not seek to record in grid "
              "file.");
    EXPECT_EQ(prompts.messages()[1], "Error getting grid shifts");
}

TEST(GridShift, PointRecordsKeepTheirHeightAndZone) {
    TempDir dir;
    auto grid = openGrid(dir, smallGrid());
    tesserant::PointRecord in;
    in.first = (kSouth + 60) / kRho;
    in.second = (kEast + 60) / kRho;
    in.zone = 55;
    in.kind = tesserant::kKindGeographic;
    tesserant::PointRecord out;
    out.height = 12.5;
    GridShift shift;
    FakePrompts prompts;
    ASSERT_EQ(tesserant::test::shiftShowing(grid, in, out, shift, prompts), grid::ShiftOk);
    EXPECT_EQ(out.zone, 55);
    EXPECT_EQ(out.kind, tesserant::kKindGeographic);
    EXPECT_EQ(out.height, 12.5);
    EXPECT_NEAR(out.first, (kSouth + 60 + testNode(1, 1).latShift) / kRho, 1e-15);
    EXPECT_EQ(tesserant::test::shiftShowing(GridHandles{}, in, out, shift, prompts),
              grid::ShiftOutsideGrids);
}

}  // namespace
}  // namespace tesserant::test
