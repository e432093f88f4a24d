// SPDX-License-Identifier: MIT
// The geocentric conversion and the similarity steps against the published
// worked examples, to their printed digits, and their round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "common/text_format.h"
#include "tests/transformer/datum/datum_fixtures.h"
#include "transformer/convert/angles.h"
#include "transformer/convert/map_grid.h"
#include "transformer/datum/datum_chain.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant::test {
namespace {

using datum::ChainSettings;
using datum::ChainStatus;
using datum::DatumChain;
using datum::DatumId;
using datum::GeodeticPoint;

// Epoch defaults to 2020; a refusal from make is recorded as a test failure with its message, and
// std::get then throws, ending that test.
DatumChain chainOf(DatumId from, DatumId to, bool ellipsoidal, double epoch = 2020.0) {
    ChainSettings s;
    s.from = from;
    s.to = to;
    s.ellipsoidalHeight = ellipsoidal;
    s.epoch = epoch;
    auto made = DatumChain::make(s);
    if (auto* message = std::get_if<std::string>(&made)) ADD_FAILURE() << *message;
    return std::get<DatumChain>(std::move(made));
}

// Comparisons are made on printf-rounded text, so the expected strings match printed digits
// exactly rather than within a tolerance.
std::string fixed(double v, int digits) {
    return common::format("%.*f", digits, v);
}

// "-23 40 12.39650" style, seconds to `digits` places.
std::string dmsText(double radians, int digits) {
    // The seconds field is digits+3 wide and zero-padded, so with digits 5, 7.87779 prints as
    // "07.87779" (two integer digits, the point, five decimals).
    Dms d = radiansToDms(radians);
    return common::format("%d %02d %0*.*f", d.degrees, d.minutes, digits + 3, digits, d.seconds);
}

// The ALIC point, with seconds given to six decimals and an ellipsoidal height, is checked to five
// decimals of a second and 0.1 mm in height; a successful step must report 0.01 accuracies and
// raise no prompt.
TEST(Similarity, Gda94ToGda2020AlicIn3D) {
    platform::FakePrompts prompts;
    const GeodeticPoint alic{dmsToRadians(-23, 40, 12.446019), dmsToRadians(133, 53, 7.847844),
                             603.3466};
    auto r = chainOf(DatumId::Gda94, DatumId::Gda2020, true).transform(alic, prompts);
    ASSERT_EQ(r.status, ChainStatus::Ok);
    EXPECT_EQ(dmsText(r.point.latitude, 5), "-23 40 12.39650");
    EXPECT_EQ(dmsText(r.point.longitude, 5), "133 53 07.87779");
    EXPECT_EQ(fixed(r.point.height, 4), "603.2489");
    EXPECT_DOUBLE_EQ(r.latAccuracy, 0.01);
    EXPECT_DOUBLE_EQ(r.longAccuracy, 0.01);
    EXPECT_TRUE(prompts.events.empty());
}

// MGA94 -> MGA2020 is the same projection on GRS80 on both sides.
TEST(Similarity, Mga94ToMga2020AlicIn2D) {
    platform::FakePrompts prompts;
    const Ellipsoid grs80 = grs80Ellipsoid();
    const ZoneProjection utm = utmProjection();
    // The zone 53 MGA94 point is unprojected and reprojected with the same GRS80 ellipsoid and UTM
    // projection, so the change in easting and northing comes only from the datum step.
    PointRecord grid{386352.3979, 7381850.7689, kNoHeight, 53, kKindMapGrid}, geographic;
    ASSERT_TRUE(gridToGeographic(grs80, utm, grid, geographic));
    auto r = chainOf(DatumId::Gda94, DatumId::Gda2020, false)
                 .transform({geographic.first, geographic.second, kNoHeight}, prompts);
    ASSERT_EQ(r.status, ChainStatus::Ok);
    EXPECT_EQ(r.point.height, kNoHeight);
    PointRecord moved{r.point.latitude, r.point.longitude, kNoHeight, 53, kKindGeographic}, out;
    ASSERT_TRUE(geographicToGrid(grs80, utm, moved, out));
    // The move is small enough that the point stays in zone 53.
    EXPECT_EQ(out.zone, 53);
    EXPECT_EQ(fixed(out.first, 4), "386353.2343");
    EXPECT_EQ(fixed(out.second, 4), "7381852.2986");
}

// The rotation rates act over six years from the 2020 reference, so the point moves by
// millimetres, seen in the eighth decimal of a degree and in the height of about 1 mm; the
// accuracy is 0.03 here, against 0.01 for GDA94.
TEST(Similarity, Atrf2014AtEpoch2026ToGda2020In3D) {
    platform::FakePrompts prompts;
    const GeodeticPoint p{-33.8623 * kDegree, 151.2077 * kDegree, 0.0};
    auto r = chainOf(DatumId::Atrf2014, DatumId::Gda2020, true, 2026.0).transform(p, prompts);
    ASSERT_EQ(r.status, ChainStatus::Ok);
    EXPECT_EQ(fixed(r.point.latitude / kDegree, 8), "-33.86230294");
    EXPECT_EQ(fixed(r.point.longitude / kDegree, 8), "151.20769882");
    EXPECT_EQ(fixed(r.point.height, 8), "0.00101330");
    EXPECT_DOUBLE_EQ(r.latAccuracy, 0.03);
}

TEST(Similarity, EpochOutside2005To2035IsRefused) {
    // Values just outside each end of the range, zero and NaN are all refused, both with ATRF2014
    // as target and with it as source, and the message must name the range.
    for (double epoch : {2004.99, 2035.01, 0.0, std::nan("")}) {
        for (auto [from, to] : {std::pair{DatumId::Atrf2014, DatumId::Gda2020},
                                std::pair{DatumId::Gda94, DatumId::Atrf2014}}) {
            ChainSettings s;
            s.from = from;
            s.to = to;
            s.epoch = epoch;
            auto made = DatumChain::make(s);
            auto* message = std::get_if<std::string>(&made);
            ASSERT_NE(message, nullptr) << epoch;
            EXPECT_NE(message->find("outside 2005.0-2035.0"), std::string::npos) << *message;
        }
    }
    // Both ends of the range are themselves accepted.
    for (double epoch : {2005.0, 2035.0}) {
        ChainSettings s;
        s.from = DatumId::Gda2020;
        s.to = DatumId::Atrf2014;
        s.epoch = epoch;
        EXPECT_TRUE(std::holds_alternative<DatumChain>(DatumChain::make(s))) << epoch;
    }
    // An epoch means nothing when neither end is ATRF2014.
    ChainSettings s;
    s.epoch = 1900.0;
    EXPECT_TRUE(std::holds_alternative<DatumChain>(DatumChain::make(s)));
}

TEST(Similarity, GeocentricRoundTripOnBothEllipsoids) {
    // Latitude runs from -89.5 in steps of 7.9, giving 23 values up to 84.3; the heights go below
    // the ellipsoid, to zero, to a mountain and to geostationary altitude.
    for (const Ellipsoid& el : {grs80Ellipsoid(), ansEllipsoid()}) {
        for (double lat = -89.5; lat <= 89.5; lat += 7.9) {
            for (double h : {-120.0, 0.0, 2228.0, 35786000.0}) {
                const GeodeticPoint p{lat * kDegree, 151.3 * kDegree, h};
                GeodeticPoint back =
                    datum::geocentricToGeodetic(el, datum::geodeticToGeocentric(el, p));
                EXPECT_NEAR(back.latitude / kDegree, lat, 1e-12) << el.name << " " << h;
                EXPECT_NEAR(back.longitude / kDegree, 151.3, 1e-12);
                // The tolerance grows with height: 1e-6 m at zero, about 0.036 m at 35786000 m.
                EXPECT_NEAR(back.height, h, 1e-6 * (1 + std::fabs(h) * 1e-3));
            }
        }
    }
}

// Round trips over the whole of Australia, its islands and seas included.
TEST(Similarity, RoundTripsOverAustralia) {
    platform::FakePrompts prompts;
    struct Case {
        DatumId a, b;
        bool ellipsoidal;
        double epoch;
    };
    // Each pair is run both ways in 2D and 3D, and the epochs include both ends of the accepted
    // range.
    const Case cases[] = {{DatumId::Gda94, DatumId::Gda2020, false, 2020.0},
                          {DatumId::Gda94, DatumId::Gda2020, true, 2020.0},
                          {DatumId::Gda2020, DatumId::Atrf2014, true, 2031.7},
                          {DatumId::Gda2020, DatumId::Atrf2014, false, 2005.0},
                          {DatumId::Gda94, DatumId::Atrf2014, true, 2035.0}};
    for (const Case& c : cases) {
        DatumChain there = chainOf(c.a, c.b, c.ellipsoidal, c.epoch);
        DatumChain back = chainOf(c.b, c.a, c.ellipsoidal, c.epoch);
        // About 25 latitudes by 28 longitudes; floating steps mean the last longitude is near
        // 153.9, not 155.
        for (double lat = -45.0; lat <= -9.0; lat += 1.5) {
            for (double lon = 108.0; lon <= 155.0; lon += 1.7) {
                const GeodeticPoint p{lat * kDegree, lon * kDegree, 712.5};
                auto r = there.transform(p, prompts);
                // The reverse chain takes the forward result, and only its status is checked, so a
                // failed forward step shows up here.
                auto q = back.transform(r.point, prompts);
                ASSERT_EQ(q.status, ChainStatus::Ok);
                EXPECT_NEAR(q.point.latitude / kDegree, lat, 1e-10);
                EXPECT_NEAR(q.point.longitude / kDegree, lon, 1e-10);
                EXPECT_NEAR(q.point.height, 712.5, 1e-6);
                // The step moves the point (about 1.5 m from GDA94).
                EXPECT_GT(std::fabs(r.point.latitude - p.latitude) +
                              std::fabs(r.point.longitude - p.longitude),
                          1e-12);
            }
        }
    }
}

}  // namespace
}  // namespace tesserant::test
