// SPDX-License-Identifier: MIT
// Geographicals to and from map grid zones.
#include "calculator/geodesy/transverse_mercator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/geodesy/datum.h"
#include "calculator/geodesy/zones.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

class TransverseMercatorTest : public ::testing::Test {
  protected:
    // Each test starts on datum 94; AmgExampleOnAgd66 switches to 66 itself.
    void SetUp() override { selectDatum(94); }
};

TEST_F(TransverseMercatorTest, WorkedExamplesOnMga55) {
    // The two reference points are projected in zone 55 and compared to the millimetre; the
    // expected values are then fed back below.
    const GridCoord flinders = geoToGrid(55, flindersLat(), flindersLon());
    EXPECT_EQ(mm(flinders.easting), "273741.297");
    EXPECT_EQ(mm(flinders.northing), "5796489.777");

    const GridCoord buninyong = geoToGrid(55, buninyongLat(), buninyongLon());
    EXPECT_EQ(mm(buninyong.easting), "228854.051");
    EXPECT_EQ(mm(buninyong.northing), "5828259.038");

    // The rounded eastings and northings from above go back to latitude and longitude, checked to
    // a ten-thousandth of a second.
    const GeoCoord back = gridToGeo(55, 273741.297, 5796489.777);
    EXPECT_EQ(formatLatLong(back.latitude, back.longitude), "    37 57 03.7203 144 25 29.5244");
    const GeoCoord back2 = gridToGeo(55, 228854.051, 5828259.038);
    EXPECT_EQ(formatLatLong(back2.latitude, back2.longitude), "    37 39 10.1561 143 55 35.3839");
}

// This is the same point as the pseudo grid example, but zone 55 measures from 147 east rather
// than 145. 144 east therefore lies three degrees west instead of one, and the easting drops to
// 234797 instead of 411573.
TEST_F(TransverseMercatorTest, AmgExampleOnAgd66) {
    selectDatum(66);
    const GridCoord p = geoToGrid(55, 37.5, 144.0);
    EXPECT_EQ(mm(p.easting), "234797.166");
    EXPECT_EQ(mm(p.northing), "5845415.408");
}

TEST_F(TransverseMercatorTest, CentralMeridianGivesFalseEasting) {
    for (double lat : {0.0, 10.0, 37.5, 69.0}) {
        // Zone 55's central meridian is 147 east, so the easting is exactly 500000 there and the
        // inverse gives exactly 147 back.
        EXPECT_EQ(geoToGrid(55, lat, 147.0).easting, 500000.0) << lat;
        EXPECT_EQ(gridToGeo(55, 500000.0, geoToGrid(55, lat, 147.0).northing).longitude, 147.0);
    }
}

// Round trips over the zone, its edges and a degree beyond (where the
// default-zone window still puts points), equator to 70 south, both datums.
TEST_F(TransverseMercatorTest, RoundTripBetterThanATenThousandthOfASecond) {
    const double tolerance = 0.0001 / 3600.0;
    for (int code : {66, 94}) {
        selectDatum(code);
        for (double lat = 0.0; lat <= 70.0; lat += 2.5) {
            for (double dLon = -4.0; dLon <= 4.0; dLon += 0.5) {
                // Longitudes run from 143 to 151, one degree past each zone edge at 144 and 150.
                const double lon = centralMeridian(55) + dLon;
                const GridCoord g = geoToGrid(55, lat, lon);
                const GeoCoord back = gridToGeo(55, g.easting, g.northing);
                EXPECT_NEAR(back.latitude, lat, tolerance) << code << " " << lat << " " << lon;
                EXPECT_NEAR(back.longitude, lon, tolerance) << code << " " << lat << " " << lon;
            }
        }
    }
}

}  // namespace
}  // namespace zonark::geodesy
