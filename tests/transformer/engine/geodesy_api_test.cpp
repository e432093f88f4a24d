// SPDX-License-Identifier: MIT
// The public geodesy and map grid functions: the published worked examples
// through the library's north-positive boundary, and the datum each call is
// given staying its own on every thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/text_format.h"
#include "tesserant/geodesy.h"
#include "tesserant/map_grid.h"

namespace tesserant {
namespace {

std::string mm(double metres) {
    return common::format("%.3f", metres);
}

// Flinders Peak, GDA94 (Geocentric Datum of Australia Technical Manual).
constexpr double kFlindersLat = -(37 + 57 / 60.0 + 3.7203 / 3600.0);
constexpr double kFlindersLon = 144 + 25 / 60.0 + 29.5244 / 3600.0;

TEST(PublicGeodesy, FlindersPeakOnMgaBothWays) {
    const geodesy::GridPoint g = geodesy::toGrid(geodesy::Datum::Gda94, kFlindersLat, kFlindersLon);
    EXPECT_EQ(g.zone, 55);
    EXPECT_EQ(mm(g.easting), "273741.297");
    EXPECT_EQ(mm(g.northing), "5796489.777");
    const geodesy::GeoPoint back = geodesy::toGeographic(geodesy::Datum::Gda94, g);
    EXPECT_NEAR(back.lat, kFlindersLat, 1e-9);
    EXPECT_NEAR(back.lon, kFlindersLon, 1e-9);

    const map_grid::ToGridResult m =
        map_grid::toGrid(map_grid::Ellipsoid::Grs80, kFlindersLat, kFlindersLon);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.point.zone, 55);
    EXPECT_EQ(mm(m.point.easting), "273741.297");
    EXPECT_EQ(mm(m.point.northing), "5796489.777");
    const map_grid::ToGeoResult mback = map_grid::toGeographic(map_grid::Ellipsoid::Grs80, m.point);
    ASSERT_TRUE(mback.ok);
    EXPECT_NEAR(mback.point.lat, kFlindersLat, 1e-9);
    EXPECT_NEAR(mback.point.lon, kFlindersLon, 1e-9);
}

TEST(PublicGeodesy, FactorsAndConvergenceAtFlindersPeak) {
    const geodesy::Factors f =
        geodesy::factors(geodesy::Datum::Gda94, kFlindersLat, kFlindersLon, 100);
    EXPECT_EQ(common::format("%.8f %.8f %.8f", f.scaleFactor, f.heightFactor, f.combinedFactor),
              "1.00023056 0.99998431 1.00021486");
    // -1 35 03.65, west of the central meridian.
    EXPECT_NEAR(f.convergence, -(1 + 35 / 60.0 + 3.65 / 3600.0), 0.005 / 3600.0);
    const geodesy::Factors g =
        geodesy::gridFactors(geodesy::Datum::Gda94, 273741.297, 5796489.777, 100);
    EXPECT_NEAR(g.scaleFactor, f.scaleFactor, 1e-9);
}

TEST(PublicGeodesy, VicGridOnBothDatumsAndGeodesicsRoundTrip) {
    struct Case {
        geodesy::Datum datum;
        const char* easting;
        const char* northing;
    };
    const double lat = -(37 + 49 / 60.0);
    const double lon = 144 + 58 / 60.0;
    for (const Case& c : {Case{geodesy::Datum::Agd66, "2497065.116", "4409371.865"},
                          Case{geodesy::Datum::Gda94, "2497065.127", "2409372.186"}}) {
        const geodesy::GridPoint v = geodesy::toVicGrid(c.datum, lat, lon);
        EXPECT_EQ(mm(v.easting), c.easting);
        EXPECT_EQ(mm(v.northing), c.northing);
        const geodesy::GeoPoint back = geodesy::fromVicGrid(c.datum, v.easting, v.northing);
        EXPECT_NEAR(back.lat, lat, 1e-9);
        EXPECT_NEAR(back.lon, lon, 1e-9);
    }
    const geodesy::GeoPoint from{kFlindersLat, kFlindersLon};
    const geodesy::LineEnd end = geodesy::direct(geodesy::Datum::Gda94, from, 306.86816, 54972.271);
    EXPECT_LT(end.point.lat, from.lat + 1.0);
    EXPECT_GT(end.point.lat, from.lat);  // north-west, so further north
    const geodesy::Line line = geodesy::inverse(geodesy::Datum::Gda94, from, end.point);
    EXPECT_NEAR(line.distance, 54972.271, 0.001);
    EXPECT_NEAR(line.forward, 306.86816, 1e-5);
    EXPECT_NEAR(line.reverse, end.reverse, 1e-8);  // the same geodesic both ways
}

TEST(PublicGeodesy, EachThreadComputesOnTheDatumItAsksFor) {
    const geodesy::GridPoint agd =
        geodesy::toGrid(geodesy::Datum::Agd66, kFlindersLat, kFlindersLon);
    const geodesy::GridPoint gda =
        geodesy::toGrid(geodesy::Datum::Gda94, kFlindersLat, kFlindersLon);
    ASSERT_NE(agd.northing, gda.northing);
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const geodesy::Datum datum = t % 2 ? geodesy::Datum::Agd66 : geodesy::Datum::Gda94;
            const double expected = t % 2 ? agd.northing : gda.northing;
            for (int i = 0; i < 2000; ++i) {
                if (geodesy::toGrid(datum, kFlindersLat, kFlindersLon).northing != expected) {
                    ++wrong[t];
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(PublicMapGrid, ZonesAndRefusals) {
    EXPECT_EQ(map_grid::zoneOf(144.0), 55);
    EXPECT_EQ(geodesy::zoneOf(144.0), 55);
    EXPECT_EQ(geodesy::centralMeridian(55), 147);
    // A neighbouring zone on request; zones that do not exist are refused.
    EXPECT_EQ(map_grid::toGrid(map_grid::Ellipsoid::Ans, -37.0, 144.1, 54).point.zone, 54);
    EXPECT_FALSE(map_grid::toGrid(map_grid::Ellipsoid::Ans, -37.0, 144.1, 61).ok);
    EXPECT_FALSE(map_grid::toGeographic(map_grid::Ellipsoid::Ans, {0, 300000, 5800000}).ok);
}

}  // namespace
}  // namespace tesserant
