// SPDX-License-Identifier: MIT
// Geodesic azimuths and distance, and the direct problem.
#include "calculator/geodesy/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/geodesy/datum.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

double turnDiffSeconds(double a, double b) {
    return std::remainder(a - b, 360.0) * 3600.0;
}

class GeodesicTest : public ::testing::Test {
  protected:
    void SetUp() override { selectDatum(94); }
};

TEST_F(GeodesicTest, WorkedExampleFlindersPeakToBuninyong) {
    const LineResult line =
        geodeticInverse(flindersLat(), flindersLon(), buninyongLat(), buninyongLon());
    EXPECT_EQ(dms2(line.forward), "306 52 05.37");
    EXPECT_EQ(dms2(line.reverse), "127 10 25.07");
    EXPECT_EQ(mm(line.distance), "54972.271");

    const GeoLineEnd end =
        geodeticDirect(flindersLat(), flindersLon(), line.forward, line.distance);
    EXPECT_EQ(formatLatLong(end.latitude, end.longitude), "    37 39 10.1561 143 55 35.3839");
    EXPECT_EQ(dms2(end.reverse), "127 10 25.07");
}

// Direct then inverse for every azimuth, short to long lines, low to high
// latitudes, both datums: the azimuths and the distance come back.
TEST_F(GeodesicTest, DirectThenInverseForEveryAzimuth) {
    for (int code : {66, 94}) {
        selectDatum(code);
        for (double lat1 : {1.0, 20.0, 37.5, 60.0}) {
            for (double distance : {1000.0, 54972.0, 150000.0}) {
                for (double azimuth = 0.0; azimuth < 360.0; azimuth += 5.0) {
                    const GeoLineEnd end = geodeticDirect(lat1, 145.0, azimuth, distance);
                    const LineResult back =
                        geodeticInverse(lat1, 145.0, end.latitude, end.longitude);
                    const std::string where =
                        common::format("datum %d lat %g s %g az %g", code, lat1, distance, azimuth);
                    EXPECT_NEAR(turnDiffSeconds(back.forward, azimuth), 0.0, 0.001) << where;
                    EXPECT_NEAR(turnDiffSeconds(back.reverse, end.reverse), 0.0, 0.001) << where;
                    EXPECT_NEAR(back.distance, distance, 0.001) << where;
                }
            }
        }
    }
}

TEST_F(GeodesicTest, ReverseAzimuthLiesOpposite) {
    EXPECT_NEAR(geodeticDirect(37.5, 145.0, 45.0, 10000.0).reverse, 225.0, 0.2);
    EXPECT_NEAR(geodeticDirect(37.5, 145.0, 315.0, 10000.0).reverse, 135.0, 0.2);
    EXPECT_NEAR(geodeticDirect(37.5, 145.0, 135.0, 10000.0).reverse, 315.0, 0.2);
    EXPECT_NEAR(geodeticDirect(37.5, 145.0, 225.0, 10000.0).reverse, 45.0, 0.2);
}

TEST_F(GeodesicTest, AzimuthZeroGivesTheDueNorthPoint) {
    const GeoLineEnd north = geodeticDirect(37.5, 145.0, 0.0, 20000.0);
    ASSERT_TRUE(std::isfinite(north.latitude));
    EXPECT_EQ(north.longitude, 145.0);
    EXPECT_LT(north.latitude, 37.5);
    EXPECT_EQ(north.reverse, 180.0);
    // It is the limit of small azimuths, and what a full turn gives.
    for (double azimuth : {1e-9, 360.0}) {
        const GeoLineEnd near = geodeticDirect(37.5, 145.0, azimuth, 20000.0);
        EXPECT_NEAR(near.latitude, north.latitude, 1e-9) << azimuth;
        EXPECT_NEAR(near.longitude, north.longitude, 1e-9) << azimuth;
    }
    // And the inverse of it is a line due north of the right length.
    const LineResult back = geodeticInverse(37.5, 145.0, north.latitude, north.longitude);
    EXPECT_EQ(back.forward, 0.0);
    EXPECT_NEAR(back.reverse, 180.0, 1e-6);
    EXPECT_NEAR(back.distance, 20000.0, 0.001);
}

TEST_F(GeodesicTest, IdenticalPointsAndMeridianLines) {
    const LineResult same = geodeticInverse(37.5, 145.0, 37.5, 145.0);
    EXPECT_NEAR(same.distance, 0.0, 1e-6);
    EXPECT_EQ(same.forward, 0.0);
    EXPECT_EQ(same.reverse, 0.0);

    const LineResult south = geodeticInverse(37.5, 145.0, 38.0, 145.0);
    EXPECT_NEAR(south.forward, 180.0, 1e-6);
    EXPECT_EQ(south.reverse, 0.0);
    EXPECT_NEAR(south.distance, 55500.0, 100.0);
}

}  // namespace
}  // namespace zonark::geodesy
