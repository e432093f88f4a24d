// SPDX-License-Identifier: MIT
// The public geodesics against reference values of PROJ's own geodesic code
// (pyproj.Geod with each datum's a and 1/f; azimuths to 1e-12 degrees,
// distances to the nanometre): short, continental, intercontinental and
// nearly antipodal lines, where a series made for survey lines gives
// azimuths 180 degrees off and thousands of kilometres too little.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tesserant/geodesy.h"

namespace tesserant::geodesy {
namespace {

struct LineCase {
    const char* name;
    Datum datum;
    GeoPoint from;
    GeoPoint to;
    double forward;
    double reverse;
    double distance;
};

const LineCase kLines[] = {
    {"1 km near Flinders Peak",
     Datum::Gda94,
     {-37.95, 144.42},
     {-37.941, 144.4245},
     21.602501731817,
     201.599734629438,
     1074.415995469},
    {"Perth - Alice Springs",
     Datum::Gda94,
     {-31.9523, 115.8613},
     {-23.6980, 133.8807},
     67.197264446803,
     238.709381943033,
     1993135.165560505},
    {"Perth - Alice Springs on ANS",
     Datum::Agd66,
     {-31.9523, 115.8613},
     {-23.6980, 133.8807},
     67.197267417079,
     238.709384904450,
     1993142.334691708},
    {"Sydney - Chicago, across 180 degrees",
     Datum::Gda2020,
     {-33.8688, 151.2093},
     {41.8781, -87.6298},
     62.059311487851,
     259.973926394306,
     14871237.127374336},
    {"Karney's nearly antipodal example",
     Datum::Gda94,
     {-30.0, 0.0},
     {29.9, 179.8},
     161.890524809384,
     198.090737172764,
     19989832.827457160},
    {"Sydney - 0.0088 degrees off its antipode",
     Datum::Gda94,
     {-33.8688, 151.2093},
     {33.8688, -28.8},
     178.936792377126,
     181.063207622874,
     20003923.475021806},
};

TEST(PublicGeodesic, InverseOfAnyLengthOnTheDatumsEllipsoid) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        const Line line = inverse(c.datum, c.from, c.to);
        EXPECT_NEAR(line.forward, c.forward, 1e-9);
        EXPECT_NEAR(line.reverse, c.reverse, 1e-9);
        EXPECT_NEAR(line.distance, c.distance, 1e-6);
    }
}

TEST(PublicGeodesic, DirectReachesTheOtherEndOfEachLine) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        const LineEnd end = direct(c.datum, c.from, c.forward, c.distance);
        EXPECT_NEAR(end.point.lat, c.to.lat, 1e-9);
        EXPECT_NEAR(end.point.lon, c.to.lon, 1e-9);
        EXPECT_NEAR(end.reverse, c.reverse, 1e-9);
    }
}

TEST(PublicGeodesic, EachDatumOnItsEllipsoid) {
    const GeoPoint a{-31.9523, 115.8613}, b{-23.6980, 133.8807};
    EXPECT_EQ(inverse(Datum::Agd84, a, b).distance, inverse(Datum::Agd66, a, b).distance);
    EXPECT_EQ(inverse(Datum::Gda2020, a, b).distance, inverse(Datum::Gda94, a, b).distance);
}

TEST(PublicGeodesic, AzimuthsStayWithinZeroTo360AndBadPointsGiveNaN) {
    // Due north along a meridian: 0 forward, 180 back, never -0 or 360.
    const Line north = inverse(Datum::Gda94, {-38.0, 145.0}, {-37.0, 145.0});
    EXPECT_FALSE(std::signbit(north.forward));
    EXPECT_EQ(north.forward, 0.0);
    EXPECT_EQ(north.reverse, 180.0);
    const Line same = inverse(Datum::Gda94, {-38.0, 145.0}, {-38.0, 145.0});
    EXPECT_EQ(same.distance, 0.0);
    EXPECT_EQ(same.forward, 0.0);
    EXPECT_EQ(same.reverse, 180.0);

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (const GeoPoint bad :
         {GeoPoint{95.0, 145.0}, GeoPoint{-38.0, 400.0}, GeoPoint{kNaN, 0.0}}) {
        EXPECT_TRUE(std::isnan(inverse(Datum::Gda94, bad, {-38.0, 145.0}).distance));
        EXPECT_TRUE(std::isnan(inverse(Datum::Gda94, {-38.0, 145.0}, bad).forward));
        EXPECT_TRUE(std::isnan(direct(Datum::Gda94, bad, 10.0, 1000.0).point.lat));
    }
    EXPECT_TRUE(std::isnan(direct(Datum::Gda94, {-38.0, 145.0}, kNaN, 1000.0).point.lon));
    EXPECT_TRUE(std::isnan(direct(Datum::Gda94, {-38.0, 145.0}, 10.0, kNaN).reverse));
}

}  // namespace
}  // namespace tesserant::geodesy
