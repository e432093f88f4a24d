// SPDX-License-Identifier: MIT
// Point scale factor, convergence, height and combined factors.
#include "calculator/geodesy/factors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/geodesy/datum.h"
#include "calculator/geodesy/transverse_mercator.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using namespace testing;

struct Factors {
    double k = NAN, h = NAN, combined = NAN, gamma = NAN;
};

Factors fromGrid(double e, double n, double rl) {
    Factors f;
    gridFactors(e, n, rl, &f.k, &f.h, &f.combined, &f.gamma);
    return f;
}

Factors fromGeo(double lat, double lon, double rl, int zone) {
    Factors f;
    geoFactors(lat, lon, rl, zone, &f.k, &f.h, &f.combined, &f.gamma);
    return f;
}

std::string f8(double v) {
    return common::format("%.8f", v);
}

class FactorsTest : public ::testing::Test {
  protected:
    void SetUp() override { selectDatum(94); }
};

TEST_F(FactorsTest, WorkedExampleFromGeographicalsAndFromGrid) {
    for (const Factors& f :
         {fromGeo(flindersLat(), flindersLon(), 100, 55), fromGrid(273741.297, 5796489.777, 100)}) {
        EXPECT_EQ(f8(f.k), "1.00023056");
        EXPECT_EQ(formatAngle(f.gamma), "     -1 35 03.65");
        EXPECT_EQ(f8(f.h), "0.99998431");
        EXPECT_EQ(f8(f.combined), "1.00021486");
    }
}

TEST_F(FactorsTest, BothRoutesAgree) {
    for (int code : {66, 94}) {
        selectDatum(code);
        for (double lat = 0.0; lat <= 70.0; lat += 5.0) {
            for (double dLon = -3.0; dLon <= 3.0; dLon += 0.5) {
                const double lon = 147.0 + dLon;
                const GridCoord g = geoToGrid(55, lat, lon);
                const Factors a = fromGeo(lat, lon, 250, 55);
                const Factors b = fromGrid(g.easting, g.northing, 250);
                EXPECT_NEAR(a.k, b.k, 1e-10) << lat << " " << lon;
                EXPECT_NEAR(a.gamma * 3600.0, b.gamma * 3600.0, 0.00001) << lat << " " << lon;
                EXPECT_NEAR(a.h, b.h, 1e-9) << lat << " " << lon;
            }
        }
    }
}

TEST_F(FactorsTest, CentralMeridianAndZeroHeight) {
    for (const Factors& f : {fromGrid(500000, 5800000, 0), fromGeo(37.9, 147.0, 0, 55)}) {
        EXPECT_EQ(f.k, 0.9996);
        EXPECT_EQ(f.gamma, 0.0);
        EXPECT_EQ(f.h, 1.0);
        EXPECT_EQ(f.combined, f.k);
    }
    EXPECT_GT(fromGeo(37.9, 148.0, 0, 55).gamma, 0.0);  // east of the meridian
}

TEST_F(FactorsTest, OnlyTheAskedResultsAreWritten) {
    double k = -1, h = -1, combined = -1, gamma = -1;
    gridFactors(273741.297, 5796489.777, 100, &k, nullptr, &combined, nullptr);
    EXPECT_EQ(f8(k), "1.00023056");
    EXPECT_EQ(combined, -1);  // not without the height factor

    geoFactors(flindersLat(), flindersLon(), 100, 55, nullptr, &h, &combined, &gamma);
    EXPECT_EQ(f8(h), "0.99998431");
    EXPECT_EQ(f8(combined), "1.00021486");
    EXPECT_EQ(formatAngle(gamma), "     -1 35 03.65");
}

}  // namespace
}  // namespace zonark::geodesy
