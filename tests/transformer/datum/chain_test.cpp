// SPDX-License-Identifier: MIT
// Chains with grid steps: AGD66 through the demo grid on to GDA2020 and
// ATRF2014 and back, what a chain refuses, and a GDA2020 grid in place of
// the 7 parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "tests/transformer/datum/datum_fixtures.h"
#include "transformer/datum/datum_chain.h"
#include "transformer/datum/grid_step.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {
namespace {

using datum::ChainSettings;
using datum::ChainStatus;
using datum::DatumChain;
using datum::DatumId;
using datum::GeodeticPoint;

class Chain : public ::testing::Test {
  protected:
    void SetUp() override {
        demo = openDemoGrid();
        ASSERT_TRUE(demo.table);
    }
    DatumChain make(DatumId from, DatumId to, bool gda2020Grid = false) {
        ChainSettings s;
        s.from = from;
        s.to = to;
        s.epoch = 2024.5;
        s.agdGrid = demo;
        if (gda2020Grid) s.gda2020Grid = demo;
        auto made = DatumChain::make(s);
        if (auto* message = std::get_if<std::string>(&made)) ADD_FAILURE() << *message;
        return std::get<DatumChain>(std::move(made));
    }

    grid::GridHandles demo;
    platform::FakePrompts prompts;
};

TEST_F(Chain, Agd66ToGda2020IsTheTwoStepsOneAfterTheOther) {
    DatumChain whole = make(DatumId::Agd66, DatumId::Gda2020);
    DatumChain first = make(DatumId::Agd66, DatumId::Gda94);
    DatumChain second = make(DatumId::Gda94, DatumId::Gda2020);
    for (double lat = -43.5; lat < -29; lat += 1.1) {
        for (double lon = 139.2; lon < 153; lon += 1.3) {
            const GeodeticPoint p{lat * kDegree, lon * kDegree, 87.25};
            auto w = whole.transform(p, prompts);
            auto a = first.transform(p, prompts);
            auto b = second.transform(a.point, prompts);
            ASSERT_EQ(w.status, ChainStatus::Ok);
            EXPECT_DOUBLE_EQ(w.point.latitude, b.point.latitude);
            EXPECT_DOUBLE_EQ(w.point.longitude, b.point.longitude);
            EXPECT_EQ(w.point.height, 87.25);
            // Root sum of squares of the grid's accuracy and EPSG:8048's 0.01 m.
            EXPECT_GT(a.latAccuracy, 0.0);
            EXPECT_DOUBLE_EQ(w.latAccuracy, std::hypot(a.latAccuracy, 0.01));
            EXPECT_DOUBLE_EQ(w.longAccuracy, std::hypot(a.longAccuracy, 0.01));
        }
    }
    EXPECT_TRUE(prompts.events.empty());
}

TEST_F(Chain, EveryReverseComesBack) {
    const DatumId ends[] = {DatumId::Agd84, DatumId::Gda94, DatumId::Gda2020, DatumId::Atrf2014};
    for (DatumId from : ends) {
        for (DatumId to : ends) {
            DatumChain there = make(from, to);
            DatumChain back = make(to, from);
            const GeodeticPoint p{-36.7 * kDegree, 145.9 * kDegree, 10.0};
            auto r = there.transform(p, prompts);
            auto q = back.transform(r.point, prompts);
            ASSERT_EQ(q.status, ChainStatus::Ok);
            // The reverse grid iteration leaves far less than a millimetre.
            EXPECT_NEAR(q.point.latitude / kDegree, -36.7, 1e-9)
                << datum::datumName(from) << " " << datum::datumName(to);
            EXPECT_NEAR(q.point.longitude / kDegree, 145.9, 1e-9);
            if (from == to) {
                EXPECT_EQ(r.point.latitude, p.latitude);
                EXPECT_EQ(r.latAccuracy, 0.0);
            }
        }
    }
}

TEST_F(Chain, OutsideTheAgdGridIsReportedNotMoved) {
    auto r = make(DatumId::Gda2020, DatumId::Agd66)
                 .transform({-20.0 * kDegree, 120.0 * kDegree, 0}, prompts);
    EXPECT_EQ(r.status, ChainStatus::OutsideGrid);
    // Without the grid step the same point is fine.
    r = make(DatumId::Gda2020, DatumId::Gda94)
            .transform({-20.0 * kDegree, 120.0 * kDegree, 0}, prompts);
    EXPECT_EQ(r.status, ChainStatus::Ok);
}

TEST_F(Chain, AGda2020GridTakesThePlaceOfTheSevenParameters) {
    const GeodeticPoint p{-37.2 * kDegree, 144.4 * kDegree, 5.0};
    auto withGrid = make(DatumId::Gda94, DatumId::Gda2020, true).transform(p, prompts);
    auto step = datum::gridStep(demo, p, true, grs80Ellipsoid(), prompts);
    ASSERT_EQ(withGrid.status, ChainStatus::Ok);
    EXPECT_DOUBLE_EQ(withGrid.point.latitude, step.point.latitude);
    EXPECT_DOUBLE_EQ(withGrid.point.longitude, step.point.longitude);
    EXPECT_DOUBLE_EQ(withGrid.latAccuracy, step.latAccuracy);
    auto back = make(DatumId::Gda2020, DatumId::Gda94, true).transform(withGrid.point, prompts);
    EXPECT_NEAR(back.point.latitude, p.latitude, 1e-9 * kDegree);
    EXPECT_NEAR(back.point.longitude, p.longitude, 1e-9 * kDegree);
}

TEST(ChainRefusals, NameWhatIsMissing) {
    struct Case {
        DatumId from, to;
        const char* words;
    };
    const Case cases[] = {
        {DatumId::Agd66, DatumId::Gda2020,
         "grid file is needed (--grid FILE) for agd66 to gda2020"},
        {DatumId::Atrf2014, DatumId::Agd84, "grid file is needed"},
        {DatumId::Agd66, DatumId::Agd84, "not transformed into each other"},
    };
    for (const Case& c : cases) {
        ChainSettings s;
        s.from = c.from;
        s.to = c.to;
        s.epoch = 2020.0;
        auto made = DatumChain::make(s);
        auto* message = std::get_if<std::string>(&made);
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->find(c.words), std::string::npos) << *message;
    }
}

}  // namespace
}  // namespace tesserant::test
