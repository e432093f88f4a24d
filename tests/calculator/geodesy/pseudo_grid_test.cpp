// SPDX-License-Identifier: MIT
// The pseudo-AMG grid.
#include "calculator/geodesy/pseudo_grid.h"

#include <gtest/gtest.h>

#include "calculator/geodesy/datum.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

// Datum selection is shared state: each test here starts on datum 66, and TearDown puts back 94 so
// that later tests are not left on 66.
class PseudoGridTest : public ::testing::Test {
  protected:
    void SetUp() override { selectDatum(66); }
    void TearDown() override { selectDatum(94); }
};

TEST_F(PseudoGridTest, WorkedExampleOnAgd66) {
    const GridCoord p = geoToPseudo(37.5, 144.0);
    EXPECT_EQ(mm(p.easting), "411573.061");
    EXPECT_EQ(mm(p.northing), "5847513.639");
    // The rounded grid values are fed back and must give the start point again to a ten-thousandth
    // of a second.
    const GeoCoord back = pseudoToGeo(411573.061, 5847513.639);
    EXPECT_EQ(formatLatLong(back.latitude, back.longitude), "    37 30 00.0000 144 00 00.0000");
}

TEST_F(PseudoGridTest, CentralMeridianGivesFalseEasting) {
    // Exact equality: on 145 east the easting must come out as the false easting with no rounding
    // error, at any latitude.
    EXPECT_EQ(geoToPseudo(37.5, 145.0).easting, 500000.0);
    EXPECT_EQ(geoToPseudo(12.0, 145.0).easting, 500000.0);
}

TEST_F(PseudoGridTest, RoundTripWithinFourDegrees) {
    // 0.0001 of an arc-second expressed in degrees, about 2.8e-8.
    const double tolerance = 0.0001 / 3600.0;
    for (int code : {66, 94}) {
        selectDatum(code);
        // Steps of 2.5 and 0.5 are exact in binary, so 70 and 149 are reached: 29 latitudes by 17
        // longitudes, 145 east plus and minus four degrees, for each datum.
        for (double lat = 0.0; lat <= 70.0; lat += 2.5) {
            for (double lon = 141.0; lon <= 149.0; lon += 0.5) {
                const GridCoord g = geoToPseudo(lat, lon);
                const GeoCoord back = pseudoToGeo(g.easting, g.northing);
                EXPECT_NEAR(back.latitude, lat, tolerance) << code << " " << lat << " " << lon;
                EXPECT_NEAR(back.longitude, lon, tolerance) << code << " " << lat << " " << lon;
            }
        }
    }
}

}  // namespace
}  // namespace zonark::geodesy
