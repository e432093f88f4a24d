// SPDX-License-Identifier: MIT
// The similarity steps through the Transformer: the published worked
// examples to their printed digits, the epoch rules, the geocentric
// conversion and round trips over Australia.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/text_format.h"
#include "tests/transformer/engine/transformer_fixtures.h"
#include "transformer/convert/angles.h"
#include "transformer/engine/geocentric.h"

namespace tesserant::test {
namespace {

using engine::Crs;
using engine::Datum;
using engine::Status;

std::string fixed(double v, int digits) {
    return common::format("%.*f", digits, v);
}

// "-23 40 12.39650" style, seconds to `digits` places.
std::string dmsText(double degrees, int digits) {
    Dms d = radiansToDms(degreesToRadians(degrees));
    return common::format("%d %02d %0*.*f", d.degrees, d.minutes, digits + 3, digits, d.seconds);
}

double dmsDegrees(int d, int m, double s) {
    return radiansToDegrees(dmsToRadians(d, m, s));
}

TEST(Similarity, Gda94ToGda2020AlicIn3D) {
    auto t = make(setupOf(*Crs::fromEpsg(4939), *Crs::fromEpsg(7843)));
    const engine::PointResult r =
        t->transform({dmsDegrees(-23, 40, 12.446019), dmsDegrees(133, 53, 7.847844), 603.3466, 0});
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(dmsText(r.position.a, 5), "-23 40 12.39650");
    EXPECT_EQ(dmsText(r.position.b, 5), "133 53 07.87779");
    EXPECT_EQ(fixed(r.position.h, 4), "603.2489");
    EXPECT_EQ(r.latAccuracy, 0.01);
    EXPECT_EQ(r.lonAccuracy, 0.01);
}

// MGA94 -> MGA2020 is the same projection on GRS80 on both sides.
TEST(Similarity, Mga94ToMga2020AlicIn2D) {
    auto t = make(setupOf(*Crs::fromEpsg(28353), *Crs::fromEpsg(7853)));
    const engine::PointResult r = t->transform({386352.3979, 7381850.7689, engine::kNoValue, 0});
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(std::isnan(r.position.h));
    EXPECT_EQ(r.position.zone, 53);
    EXPECT_EQ(fixed(r.position.a, 4), "386353.2343");
    EXPECT_EQ(fixed(r.position.b, 4), "7381852.2986");
}

TEST(Similarity, Atrf2014AtEpoch2026ToGda2020In3D) {
    engine::TransformSetup setup = setupOf(Crs(Datum::Atrf2014), Crs(Datum::Gda2020));
    setup.ellipsoidalHeights = true;
    setup.epoch = 2026.0;
    const engine::PointResult r = make(setup)->transform({-33.8623, 151.2077, 0.0, 0});
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(fixed(r.position.a, 8), "-33.86230294");
    EXPECT_EQ(fixed(r.position.b, 8), "151.20769882");
    EXPECT_EQ(fixed(r.position.h, 8), "0.00101330");
    EXPECT_EQ(r.latAccuracy, 0.03);
    // Both steps: root sum of squares of 0.01 and 0.03, up to the next 0.01.
    setup.from = Crs(Datum::Gda94);
    setup.to = Crs(Datum::Atrf2014);
    EXPECT_EQ(make(setup)->transform({-33.8623, 151.2077, 0.0, 0}).latAccuracy, 0.04);
}

TEST(Similarity, EpochRules) {
    struct Case {
        Datum from, to;
        std::optional<double> epoch;
        engine::SetupError error;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {Datum::Atrf2014, Datum::Gda2020, 2004.99, engine::SetupError::EpochOutOfRange},
        {Datum::Gda94, Datum::Atrf2014, 2035.01, engine::SetupError::EpochOutOfRange},
        {Datum::Gda94, Datum::Atrf2014, nan, engine::SetupError::EpochOutOfRange},
        {Datum::Gda2020, Datum::Atrf2014, std::nullopt, engine::SetupError::EpochNeeded},
        {Datum::Gda94, Datum::Gda2020, 2020.0, engine::SetupError::EpochNotUsed},
        {Datum::Atrf2014, Datum::Atrf2014, 2020.0, engine::SetupError::EpochNotUsed},
        {Datum::Gda2020, Datum::Atrf2014, 2005.0, engine::SetupError::None},
        {Datum::Atrf2014, Datum::Gda94, 2035.0, engine::SetupError::None},
    };
    for (const Case& c : cases) {
        engine::TransformSetup setup = setupOf(Crs(c.from), Crs(c.to));
        setup.epoch = c.epoch;
        const engine::Made made = engine::Transformer::create(setup);
        EXPECT_EQ(made.error, c.error) << made.message;
        EXPECT_EQ(static_cast<bool>(made), c.error == engine::SetupError::None);
        if (!made) {
            EXPECT_FALSE(made.message.empty());
        }
    }
}

TEST(Similarity, GeocentricRoundTripOnBothEllipsoids) {
    for (const Ellipsoid& el : {grs80Ellipsoid(), ansEllipsoid()}) {
        for (double lat = -89.5; lat <= 89.5; lat += 7.9) {
            for (double h : {-120.0, 0.0, 2228.0, 35786000.0}) {
                const engine::GeodeticPoint p{lat * kDegree, 151.3 * kDegree, h};
                engine::GeodeticPoint back =
                    engine::geocentricToGeodetic(el, engine::geodeticToGeocentric(el, p));
                EXPECT_NEAR(back.latitude / kDegree, lat, 1e-12) << el.name << " " << h;
                EXPECT_NEAR(back.longitude / kDegree, 151.3, 1e-12);
                EXPECT_NEAR(back.height, h, 1e-6 * (1 + std::fabs(h) * 1e-3));
            }
        }
    }
}

// Round trips over the whole of Australia, its islands and seas included,
// with the inverse the Transformer makes of itself.
TEST(Similarity, RoundTripsOverAustralia) {
    struct Case {
        Datum a, b;
        bool ellipsoidal;
        std::optional<double> epoch;
    };
    const Case cases[] = {{Datum::Gda94, Datum::Gda2020, false, std::nullopt},
                          {Datum::Gda94, Datum::Gda2020, true, std::nullopt},
                          {Datum::Gda2020, Datum::Atrf2014, true, 2031.7},
                          {Datum::Gda2020, Datum::Atrf2014, false, 2005.0},
                          {Datum::Gda94, Datum::Atrf2014, true, 2035.0}};
    for (const Case& c : cases) {
        engine::TransformSetup setup = setupOf(Crs(c.a), Crs(c.b));
        setup.ellipsoidalHeights = c.ellipsoidal;
        setup.epoch = c.epoch;
        auto there = make(setup);
        auto back = there->inverse().transformer;
        ASSERT_TRUE(back);
        for (double lat = -45.0; lat <= -9.0; lat += 1.5) {
            for (double lon = 108.0; lon <= 155.0; lon += 1.7) {
                auto r = there->transform({lat, lon, 712.5, 0});
                auto q = back->transform(r.position);
                ASSERT_EQ(q.status, Status::Ok);
                EXPECT_NEAR(q.position.a, lat, 1e-10);
                EXPECT_NEAR(q.position.b, lon, 1e-10);
                EXPECT_NEAR(q.position.h, 712.5, 1e-6);
                // The step moves the point (about 1.5 m from GDA94).
                EXPECT_GT(std::fabs(r.position.a - lat) + std::fabs(r.position.b - lon), 1e-10);
                // 2D heights are carried as they are.
                if (!c.ellipsoidal) {
                    EXPECT_EQ(r.position.h, 712.5);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tesserant::test
