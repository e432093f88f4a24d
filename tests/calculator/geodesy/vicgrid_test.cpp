// SPDX-License-Identifier: MIT
// VicGrid and VicGrid94.
#include "calculator/geodesy/vicgrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/geodesy/datum.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

// There is no SetUp, so each test selects its own datum; TearDown puts back 94 for later tests.
class VicGridTest : public ::testing::Test {
  protected:
    void TearDown() override { selectDatum(94); }
};

TEST_F(VicGridTest, WorkedExamples) {
    // Expected grid values are held as text so that they compare to the millimetre.
    struct Case {
        int datum;
        double latitude, longitude;
        const char* easting;
        const char* northing;
    };
    // At 37 south 145 east both datums give easting 2500000, but the northings differ by two
    // million: 4500000 on 66 and 2500000.001 on 94.
    const Case cases[] = {
        {66, 37.0, 145.0, "2500000.000", "4500000.000"},
        {94, 37.0, 145.0, "2500000.000", "2500000.001"},
        {66, dmsToDegrees(37, 49, 0), dmsToDegrees(144, 58, 0), "2497065.116", "4409371.865"},
        {94, dmsToDegrees(37, 49, 0), dmsToDegrees(144, 58, 0), "2497065.127", "2409372.186"},
    };
    for (const Case& c : cases) {
        selectDatum(c.datum);
        const GridCoord g = geoToVicGrid(c.latitude, c.longitude);
        EXPECT_EQ(mm(g.easting), c.easting) << c.datum << " " << c.latitude;
        EXPECT_EQ(mm(g.northing), c.northing) << c.datum << " " << c.latitude;
        const GeoCoord back = vicGridToGeo(g.easting, g.northing);
        // The round trip is compared through formatLatLong, so it must agree to the format's last
        // decimal.
        EXPECT_EQ(formatLatLong(back.latitude, back.longitude),
                  formatLatLong(c.latitude, c.longitude));
    }
}

TEST_F(VicGridTest, LatitudeIsAlwaysSouth) {
    selectDatum(66);
    const GridCoord south = geoToVicGrid(37.5, 144.0);
    // A negative latitude must give the same grid point as the positive one.
    const GridCoord signedNorth = geoToVicGrid(-37.5, 144.0);
    EXPECT_EQ(south.easting, signedNorth.easting);
    EXPECT_EQ(south.northing, signedNorth.northing);
}

// Victoria and a margin around it: 33.5 to 39.5 south, 140.5 to 150.5 east.
TEST_F(VicGridTest, RoundTripInThreeSteps) {
    // This is ten times tighter than the transverse Mercator round trips: 0.00001 of a second.
    const double tolerance = 0.00001 / 3600.0;
    for (int code : {66, 94}) {
        selectDatum(code);
        for (double lat = 33.5; lat <= 39.5; lat += 0.25) {
            for (double lon = 140.5; lon <= 150.5; lon += 0.5) {
                const GridCoord g = geoToVicGrid(lat, lon);
                // vicGridToGeo writes the number of iteration steps it took through this pointer.
                int steps = 0;
                const GeoCoord back = vicGridToGeo(g.easting, g.northing, &steps);
                EXPECT_NEAR(back.latitude, lat, tolerance) << code << " " << lat << " " << lon;
                EXPECT_NEAR(back.longitude, lon, tolerance) << code << " " << lat << " " << lon;
                EXPECT_LE(steps, 3) << code << " " << lat << " " << lon;
            }
        }
    }
}

TEST_F(VicGridTest, IterationMakesItsFirstStepAndSettlesOverTheWholeGrid) {
    selectDatum(94);
    int steps = 0;
    // At the origin the start value is already the answer; one step is made.
    const GeoCoord origin = vicGridToGeo(2500000.0, 2500000.001, &steps);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(origin.latitude, 37.0, 1e-9);

    // Everywhere the options accept VicGrid coordinates the latitude is
    // found well inside the 20-step limit.
    for (int code : {66, 94}) {
        selectDatum(code);
        // Eastings run from 1 to 6250001 (26 values) and northings from 1000001 to 9750001 (36
        // values), 250 km apart, on both datums.
        for (double e = 1.0; e <= 6500000.0; e += 250000.0) {
            for (double n = 1000001.0; n <= 10000000.0; n += 250000.0) {
                const GeoCoord g = vicGridToGeo(e, n, &steps);
                EXPECT_TRUE(std::isfinite(g.latitude)) << code << " " << e << " " << n;
                EXPECT_LE(steps, 6) << code << " " << e << " " << n;
            }
        }
    }
}

}  // namespace
}  // namespace zonark::geodesy
