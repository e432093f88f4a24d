// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/text_format.h"
#include "tesserant/engine.h"
#include "tests/support/ntv2_writer.h"

namespace tesserant::engine {
namespace {

using test::Ntv2Layout;

// Parent from 34 to 39 south and 140 to 150 east at 30', with the test node
// values; child from 37 to 38 south and 144 to 145 east at 15' whose
// accuracies are unknown.
test::Ntv2Grid victoria() {
    test::Ntv2Grid grid;
    grid.subGrids.push_back(test::makeSubGrid("VICTORIA", "NONE", -39 * 3600.0, -34 * 3600.0,
                                              -150 * 3600.0, -140 * 3600.0, 1800));
    auto child = test::makeSubGrid("CHILD", "VICTORIA", -38 * 3600.0, -37 * 3600.0, -145 * 3600.0,
                                   -144 * 3600.0, 900);
    child.node = [](int row, int column) {
        test::Ntv2Node n = test::testNode(row, column);
        n.latAccuracy = -1;
        n.longAccuracy = -1;
        return n;
    };
    grid.subGrids.push_back(child);
    return grid;
}

class EngineGridTest : public ::testing::TestWithParam<Ntv2Layout> {
  protected:
    void SetUp() override {
        path = dir.file(GetParam() == Ntv2Layout::Ascii ? "vic.asc" : "vic.gsb");
        ASSERT_TRUE(test::writeNtv2(path, victoria(), GetParam()));
        OpenResult opened = Grid::open(path);
        ASSERT_EQ(opened.error, "");
        ASSERT_TRUE(opened.grid);
        grid = opened.grid;
    }
    test::TempDir dir;
    std::string path;
    std::shared_ptr<const Grid> grid;
};

INSTANTIATE_TEST_SUITE_P(Layouts, EngineGridTest,
                         ::testing::Values(Ntv2Layout::Padded, Ntv2Layout::Unpadded,
                                           Ntv2Layout::Ascii));

TEST_P(EngineGridTest, ForwardAtANodeAddsItsShiftsInDegreesEastPositive) {
    EXPECT_EQ(grid->subGridCount(), 2);
    EXPECT_EQ(grid->isBinary(), GetParam() != Ntv2Layout::Ascii);
    EXPECT_EQ(grid->path(), path);
    // Node row 8, column 18 of VICTORIA: 9.18" north, 20.08" east (stored
    // as floats in a binary file, as decimals in an ASCII one); 0.09" and 0.38" of accuracy
    // are 2.774 m and 9.636 m on GRS80 at 35 S, printed rounded up to the next 5 cm.
    Result r = grid->transform(Point{-35.0, 141.0}, Direction::AgdToGda94);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(r.reason.empty());
    const bool ascii = GetParam() == Ntv2Layout::Ascii;
    const double north = ascii ? 9.18 : static_cast<float>(9.18);
    const double east = ascii ? 20.08 : static_cast<float>(20.08);
    EXPECT_NEAR(r.lat, -35.0 + north / 3600.0, 1e-13);
    EXPECT_NEAR(r.lon, 141.0 + east / 3600.0, 1e-13);
    EXPECT_EQ(common::format("%.2f %.2f", r.latAccuracy, r.lonAccuracy), "2.80 9.65");
}

TEST_P(EngineGridTest, ReverseUndoesForwardAndUnknownAccuraciesAreNaN) {
    // Inside CHILD, whose accuracies are unknown.
    const Point agd{-37.3, 144.6};
    Result there = grid->transform(agd, Direction::AgdToGda94);
    ASSERT_EQ(there.status, Status::Ok);
    EXPECT_TRUE(std::isnan(there.latAccuracy));
    EXPECT_TRUE(std::isnan(there.lonAccuracy));
    Result back = grid->transform(Point{there.lat, there.lon}, Direction::Gda94ToAgd);
    ASSERT_EQ(back.status, Status::Ok);
    EXPECT_NEAR(back.lat, agd.lat, 1e-9);
    EXPECT_NEAR(back.lon, agd.lon, 1e-9);
}

// A point not moved never comes back looking like one that was.
TEST_P(EngineGridTest, OutsideIsNotANumberAndSaysWhy) {
    for (Direction d : {Direction::AgdToGda94, Direction::Gda94ToAgd}) {
        Result r = grid->transform(Point{-20.0, 141.0}, d);
        EXPECT_EQ(r.status, Status::OutsideGrids);
        EXPECT_EQ(r.cause, engine::Reason::OutsideSubGrids);
        EXPECT_TRUE(std::isnan(r.lat));
        EXPECT_TRUE(std::isnan(r.lon));
        EXPECT_TRUE(std::isnan(r.latAccuracy));
        EXPECT_EQ(r.reason, "the point is outside all sub-grids of the grid file");
    }
}

TEST_P(EngineGridTest, SpanGivesWhatSinglePointsGiveAcrossThreads) {
    std::vector<Point> points;
    for (int i = 0; i < 4000; ++i) {
        // Every twentieth point lies north of the grid.
        double lat = (i % 20 == 0) ? -30.0 : -34.2 - 4.6 * (i % 97) / 97.0;
        points.push_back(Point{lat, 140.1 + 9.8 * (i % 89) / 89.0});
    }
    for (Direction d : {Direction::AgdToGda94, Direction::Gda94ToAgd}) {
        std::vector<Result> single(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) single[i] = grid->transform(points[i], d);
        // Four threads at once on one grid, each on its own quarter.
        std::vector<Result> shared(points.size());
        std::vector<std::thread> threads;
        const std::size_t quarter = points.size() / 4;
        for (std::size_t t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                grid->transform(std::span<const Point>(points).subspan(t * quarter, quarter), d,
                                std::span<Result>(shared).subspan(t * quarter, quarter));
            });
        }
        for (auto& thread : threads) thread.join();
        for (std::size_t i = 0; i < points.size(); ++i) {
            ASSERT_EQ(shared[i].status, single[i].status) << i;
            if (single[i].status != Status::Ok) continue;
            ASSERT_EQ(shared[i].lat, single[i].lat) << i;
            ASSERT_EQ(shared[i].lon, single[i].lon) << i;
            ASSERT_EQ(shared[i].reason, single[i].reason) << i;
        }
        EXPECT_EQ(single[0].status, Status::OutsideGrids);
        EXPECT_EQ(single[1].status, Status::Ok);
    }
}

TEST(EngineGridOpen, FailuresAreValuesThatNameTheFile) {
    test::TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;  // empty: the file is not written
        std::string error;
    };
    std::string truncated = test::ntv2Bytes(victoria(), Ntv2Layout::Padded).substr(0, 100);
    test::Ntv2Grid empty;
    empty.numFile = 0;
    const std::vector<Case> cases = {
        {"missing.gsb", "", "the grid file does not exist: "},
        {"grid.txt", "x",
         "the grid file's name must end in .gsb (NTv2 binary) or .asc (NTv2 "
         "ASCII): "},
        {"short.gsb", truncated,
         "the grid file is not a valid NTv2 binary grid (Input Error: Location: Overview "
         "Header. ): "},
        {"empty.gsb", test::ntv2Bytes(empty, Ntv2Layout::Padded),
         "the grid file contains no sub-grids: "},
        {"text.asc", "not a grid\n",
         "the grid file is not a valid NTv2 ASCII grid (Input Error: Location: Overview Header. "
         "Grid file does not contain 11 Overview records.): "},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(test::writeFileBytes(path, c.bytes));
        }
        OpenResult opened = Grid::open(path);
        EXPECT_FALSE(opened.grid) << c.name;
        EXPECT_EQ(opened.error, c.error + path) << c.name;
    }
}

TEST(EngineGridOpen, ExtensionCaseDoesNotMatter) {
    test::TempDir dir;
    ASSERT_TRUE(test::writeNtv2(dir.file("VIC.GSB"), victoria(), Ntv2Layout::Padded));
    EXPECT_TRUE(Grid::open(dir.file("VIC.GSB")).grid);
}

TEST(EngineGridDamage, AGridCutShortIsRefusedWhenOpened) {
    test::TempDir dir;
    // The file ends inside VICTORIA's node records: every point further
    // north would fail, so the grid is refused at once with the read error.
    test::Ntv2Grid one = victoria();
    one.subGrids.pop_back();
    one.numFile = 1;
    std::string single = test::ntv2Bytes(one, Ntv2Layout::Padded);
    // Header of the file (11 records of 16 bytes), of the sub-grid (11), then
    // 21 columns per row: keep three rows.
    single.resize(22 * 16 + 3 * 21 * 16);
    const std::string path = dir.file("cut.gsb");
    ASSERT_TRUE(test::writeFileBytes(path, single));
    OpenResult opened = Grid::open(path);
    EXPECT_FALSE(opened.grid);
    EXPECT_NE(opened.error.find("Input Error: Location: Grid File 0, Sub File Header."),
              std::string::npos)
        << opened.error;
}

}  // namespace
}  // namespace tesserant::engine
