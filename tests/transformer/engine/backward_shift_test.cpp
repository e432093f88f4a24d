// SPDX-License-Identifier: MIT
// The backward iteration takes shortcuts: a point within reach of where the
// last interpolation found its point is not searched for again, a cell found
// again is not read again, and spans of points are worked on in interleaved
// groups. None may change a figure, a status or a message: each is compared
// here with the iteration as it is defined, four interpolations that each
// search and read afresh, at points chosen to make the trial positions fall
// on and around every limit that the search and the cell index compare with.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "common/text_format.h"
#include "tesserant/engine.h"
#include "tests/support/grid_reports.h"
#include "tests/transformer/grid/grid_fixtures.h"
#include "transformer/engine/shift_point.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant::test {
namespace {

using grid::GridPosition;
constexpr double kRho = grid::kArcSecondsPerRadian;

// Four interpolations, each at the point moved back by the last good shifts.
engine::ShiftOutcome definedBackward(const grid::GridHandles& grid, GridPosition in,
                                     platform::Prompts& prompts) {
    engine::ShiftOutcome outcome;
    outcome.result = grid::ShiftOk;
    grid::GridShift last;
    GridPosition ignored;
    for (int i = 0; i < 4 && outcome.result == grid::ShiftOk; ++i) {
        const GridPosition trial{in.latitude - last.latShift * kArcSecondsToRadians,
                                 in.longitude - last.longShift * kArcSecondsToRadians};
        outcome.result =
            tesserant::test::shiftShowing(grid, trial, ignored, outcome.shift, prompts);
        if (outcome.result == grid::ShiftOk) last = outcome.shift;
    }
    outcome.position = GridPosition{in.latitude - last.latShift * kArcSecondsToRadians,
                                    in.longitude - last.longShift * kArcSecondsToRadians};
    return outcome;
}

// Points whose backward iteration passes on and around each limit: a point
// on a limit (or just beside it) moved forward by the grid comes back to it.
std::vector<GridPosition> pointsAroundLimits(const grid::GridHandles& grid) {
    std::vector<GridPosition> limits;
    std::mt19937_64 random(20261214);
    const double offsets[] = {0.0,  1e-9,  -1e-9, 5e-8,  -5e-8,  1e-7,    -1e-7, 1.5e-7,
                              9e-7, -9e-7, 1e-6,  -1e-6, 1.1e-6, -1.1e-6, 2e-6,  1e-3};
    for (const grid::SubGridHeader& s : *grid.table) {
        std::uniform_real_distribution<double> along(0.0, 1.0);
        auto latitudeIn = [&] { return s.southLat + along(random) * (s.northLat - s.southLat); };
        auto longitudeIn = [&] { return s.eastLong + along(random) * (s.westLong - s.eastLong); };
        std::vector<double> latLines, longLines;
        for (double v = s.southLat; v <= s.northLat + 1e-9; v += s.latInc) latLines.push_back(v);
        for (double v = s.eastLong; v <= s.westLong + 1e-9; v += s.longInc) longLines.push_back(v);
        for (double line : latLines) {
            for (double d : offsets) limits.push_back({line + d, longitudeIn()});
        }
        for (double line : longLines) {
            for (double d : offsets) limits.push_back({latitudeIn(), line + d});
        }
        for (double d : offsets) limits.push_back({s.northLat + d, s.westLong - d});
    }
    std::vector<GridPosition> points;
    for (const GridPosition& at : limits) {
        platform::FakePrompts quiet;
        const GridPosition radians{at.latitude / kRho, at.longitude / kRho};
        GridPosition forward;
        grid::GridShift shift;
        points.push_back(radians);
        if (tesserant::test::shiftShowing(grid, radians, forward, shift, quiet) == grid::ShiftOk) {
            points.push_back(forward);
        }
    }
    return points;
}

void expectSameBackward(const grid::GridHandles& grid, const std::vector<GridPosition>& points) {
    int ok = 0;
    for (const GridPosition& in : points) {
        platform::FakePrompts definedPrompts, shortPrompts;
        const engine::ShiftOutcome defined = definedBackward(grid, in, definedPrompts);
        const engine::ShiftOutcome taken = engine::shiftPosition(grid, in, false);
        if (taken.result != grid::ShiftOk) grid::showGridFault(taken.fault, shortPrompts);
        const std::string at =
            common::format("at %.17g %.17g", in.latitude * kRho, in.longitude * kRho);
        ASSERT_EQ(taken.result, defined.result) << at;
        ASSERT_EQ(shortPrompts.messages(), definedPrompts.messages()) << at;
        if (defined.result != grid::ShiftOk) continue;
        ++ok;
        ASSERT_EQ(taken.position.latitude, defined.position.latitude) << at;
        ASSERT_EQ(taken.position.longitude, defined.position.longitude) << at;
        ASSERT_EQ(taken.shift.latAccuracy, defined.shift.latAccuracy) << at;
        ASSERT_EQ(taken.shift.longAccuracy, defined.shift.longAccuracy) << at;
    }
    EXPECT_GT(ok, static_cast<int>(points.size()) / 3);
}

// Shifts of about 5" that change smoothly with the position, so that the
// iteration closes in on its point (by a factor of about 500 each time) and
// its last trial positions fall within microseconds of arc of a limit.
Ntv2SubGrid smoothSubGrid(const std::string& name, const std::string& parent, double south,
                          double north, double east, double west, double increment) {
    Ntv2SubGrid s = makeSubGrid(name, parent, south, north, east, west, increment);
    s.node = [south, east, increment](int row, int column) {
        const double lat = south + row * increment + 129600;
        const double lon = east + column * increment + 518400;
        Ntv2Node node;
        node.latShift = static_cast<float>(4.5 + 0.002 * lat - 0.001 * lon);
        node.longShift = static_cast<float>(-5.0 + 0.001 * lat + 0.0015 * lon);
        node.latAccuracy = static_cast<float>(0.01 + 1e-5 * lat);
        node.longAccuracy = static_cast<float>(0.02 + 1e-5 * lon);
        return node;
    };
    return s;
}

TEST(BackwardShift, ShortcutsGiveTheDefinedIterationAroundEveryLimit) {
    // The nested grid's child shifts by 50" over 30" cells, so iterations
    // cross cells and the child's edges. The smooth grid's child has its
    // edges between its parent's nodes, so that they are not cell limits
    // too. The demonstration grid has real sizes, and thousands of limits.
    Ntv2Grid smooth;
    smooth.subGrids.push_back(
        smoothSubGrid("PARENT", "NONE", -129600, -129000, -518400, -517800, 60));
    smooth.subGrids.push_back(
        smoothSubGrid("CHILD", "PARENT", -129290, -129170, -518090, -517970, 30));
    for (const Ntv2Grid& description : {nestedGrid(), smooth}) {
        for (Ntv2Layout layout : {Ntv2Layout::Padded, Ntv2Layout::Ascii}) {
            TempDir dir;
            const grid::GridHandles grid = openGrid(dir, description, layout);
            ASSERT_TRUE(grid.table);
            expectSameBackward(grid, pointsAroundLimits(grid));
        }
    }
    grid::GridHandles grid;
    grid.file = grid::GridFile::open(ZT_SAMPLES_DIR "/grids/demo_se_australia.gsb");
    ASSERT_TRUE(grid.file);
    platform::FakePrompts prompts;
    auto table =
        tesserant::test::readBinaryHeaders(*grid.file, grid::probeGridLayout(*grid.file), prompts);
    ASSERT_TRUE(table);
    grid.count = static_cast<int>(table->size());
    grid.table = std::make_shared<const grid::SubGridTable>(std::move(*table));
    grid::indexSubGrids(grid);
    expectSameBackward(grid, pointsAroundLimits(grid));
}

// Shifts that are not numbers in part of the nested grid's child, and two
// siblings over the same ground below it.
Ntv2Grid damagedGrid() {
    Ntv2Grid damaged = nestedGrid();
    damaged.subGrids[1].node = [](int row, int column) {
        Ntv2Node node = testNode(row, column);
        if (row == 2 && column >= 2) node.latShift = std::nanf("");
        return node;
    };
    damaged.subGrids.push_back(
        makeSubGrid("TWIN1", "AUSPARNT", -129600, -129480, -518400, -518280, 60));
    damaged.subGrids.push_back(
        makeSubGrid("TWIN2", "AUSPARNT", -129600, -129480, -518400, -518280, 60));
    return damaged;
}

TEST(BackwardShift, ShortcutsKeepTheMessagesOfADamagedGrid) {
    // Failures and boxes come as the defined iteration gives them.
    for (Ntv2Layout layout : {Ntv2Layout::Padded, Ntv2Layout::Ascii}) {
        TempDir dir;
        const grid::GridHandles grid = openGrid(dir, damagedGrid(), layout);
        ASSERT_TRUE(grid.table);
        expectSameBackward(grid, pointsAroundLimits(grid));
    }
}

TEST(BackwardShift, SpansGiveWhatSinglePointsGive) {
    // Spans of every length around the group size, so that the last group
    // is short, on a sound and a damaged grid; accuracies and reasons too.
    // Each of a group's iterations starts where the one before it in that
    // place of the group ended.
    TempDir dir;
    const std::string sound = dir.file("nested.gsb");
    const std::string damaged = dir.file("damaged.gsb");
    ASSERT_TRUE(writeNtv2(sound, nestedGrid(), Ntv2Layout::Padded));
    ASSERT_TRUE(writeNtv2(damaged, damagedGrid(), Ntv2Layout::Padded));
    std::mt19937_64 random(7);
    // Every other point over the child, where the damage is.
    std::uniform_real_distribution<double> lat(-36.01, -35.82), lon(143.82, 144.01);
    std::uniform_real_distribution<double> childLat(-35.92, -35.88), childLon(143.88, 143.92);
    std::array<int, 3> seen{};
    for (const std::string& path : {sound, damaged}) {
        const auto grid = engine::Grid::open(path).grid;
        ASSERT_TRUE(grid);
        for (engine::Direction d : {engine::Direction::AgdToGda94, engine::Direction::Gda94ToAgd}) {
            // A long span too: its points come near those before them.
            for (std::size_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 400}) {
                std::vector<engine::Point> points;
                for (std::size_t i = 0; i < n; ++i) {
                    points.push_back(i % 2 == 0
                                         ? engine::Point{lat(random), lon(random)}
                                         : engine::Point{childLat(random), childLon(random)});
                }
                std::vector<engine::Result> spanned(n);
                grid->transform(points, d, spanned);
                for (std::size_t i = 0; i < n; ++i) {
                    const engine::Result single = grid->transform(points[i], d);
                    ASSERT_EQ(spanned[i].status, single.status);
                    ASSERT_EQ(spanned[i].reason, single.reason);
                    ++seen[static_cast<std::size_t>(single.status)];
                    if (single.status != engine::Status::Ok) continue;
                    ASSERT_EQ(spanned[i].lat, single.lat);
                    ASSERT_EQ(spanned[i].lon, single.lon);
                    ASSERT_EQ(spanned[i].latAccuracy, single.latAccuracy);
                    ASSERT_EQ(spanned[i].lonAccuracy, single.lonAccuracy);
                }
            }
        }
    }
    for (int count : seen) EXPECT_GT(count, 0);  // ok, outside and failed points
}

}  // namespace
}  // namespace tesserant::test
