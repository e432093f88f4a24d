// SPDX-License-Identifier: MIT
// Grid bearing and distance, and the point from a bearing and distance.
#include "calculator/geodesy/grid_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/geodesy/datum.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

class GridLineTest : public ::testing::Test {
  protected:
    void SetUp() override { selectDatum(94); }
};

TEST_F(GridLineTest, WorkedExampleFlindersPeakToBuninyong) {
    const LineResult line = gridBearingDistance(273741.297, 5796489.777, 228854.052, 5828259.038);
    EXPECT_EQ(dms2(line.forward), "305 17 01.72");
    EXPECT_EQ(dms2(line.reverse), "125 17 41.86");
    EXPECT_EQ(mm(line.distance), "54972.270");

    const GridLineEnd end =
        gridFromBearingDistance(273741.297, 5796489.777, line.forward, line.distance);
    EXPECT_NEAR(end.easting, 228854.052, 0.01);
    EXPECT_NEAR(end.northing, 5828259.038, 0.01);
    // The reverse bearing of the direct computation carries only the
    // first-order arc-to-chord term: close, not to the printed digit.
    EXPECT_NEAR(end.reverse, line.reverse, 0.05 / 3600.0);
}

// 1 km lines in every direction, at the central meridian and towards both
// zone edges, both datums: out along a bearing and back by the inverse.
TEST_F(GridLineTest, OneKilometreLinesComeBack) {
    for (int code : {66, 94}) {
        selectDatum(code);
        for (double e1 : {250000.0, 500000.0, 760000.0}) {
            for (double n1 : {4000000.0, 5800000.0, 9000000.0}) {
                for (double bearing = 0.0; bearing < 360.0; bearing += 7.5) {
                    const GridLineEnd end = gridFromBearingDistance(e1, n1, bearing, 1000.0);
                    const LineResult back = gridBearingDistance(e1, n1, end.easting, end.northing);
                    const double diff = std::remainder(back.forward - bearing, 360.0);
                    EXPECT_NEAR(diff * 3600.0, 0.0, 0.001) << e1 << " " << n1 << " " << bearing;
                    EXPECT_NEAR(back.distance, 1000.0, 0.001) << e1 << " " << n1 << " " << bearing;
                    const double rdiff = std::remainder(back.reverse - end.reverse, 360.0);
                    EXPECT_NEAR(rdiff * 3600.0, 0.0, 0.001) << e1 << " " << n1 << " " << bearing;
                }
            }
        }
    }
}

TEST_F(GridLineTest, BearingsStayInOneTurn) {
    // Due north from west of the meridian: the arc-to-chord correction makes
    // the forward bearing a little under 360, never 360 or negative.
    const LineResult north = gridBearingDistance(300000, 5800000, 300000, 5810000);
    EXPECT_GE(north.forward, 0.0);
    EXPECT_LT(north.forward, 360.0);
    EXPECT_GT(north.forward, 359.0);
    EXPECT_NEAR(north.reverse, 180.0, 0.01);
    const GridLineEnd end = gridFromBearingDistance(700000, 5800000, 0.0, 5000.0);
    EXPECT_GE(end.reverse, 0.0);
    EXPECT_LT(end.reverse, 360.0);
}

TEST_F(GridLineTest, IdenticalPoints) {
    const LineResult line = gridBearingDistance(273741.297, 5796489.777, 273741.297, 5796489.777);
    EXPECT_EQ(line.distance, 0.0);
    EXPECT_EQ(line.forward, 0.0);
    EXPECT_EQ(line.reverse, 180.0);
}

}  // namespace
}  // namespace zonark::geodesy
