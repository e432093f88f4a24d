// SPDX-License-Identifier: MIT
// The datum records and the active-datum rules.
#include "calculator/geodesy/datum.h"

#include <gtest/gtest.h>

#include "calculator/geodesy/geodesy.h"
#include "geodesy_test_helpers.h"

namespace zonark::geodesy {
namespace {

using testing::mm;

class DatumTest : public ::testing::Test {
  protected:
    void TearDown() override { selectDatum(94); }
};

TEST_F(DatumTest, SelectingSetsEveryStoredField) {
    selectDatum(66);
    const DatumRecord& agd = activeDatum();
    EXPECT_EQ(agd.code, 66);
    EXPECT_EQ(agd.e2, 0.006694541855);
    EXPECT_EQ(agd.c, 6399617.225);
    EXPECT_EQ(agd.A4, 16.8331);
    EXPECT_EQ(agd.vgFalseEasting, 2500000.0);
    EXPECT_EQ(agd.vgFalseNorthing, 4500000.0);
    EXPECT_EQ(agd.vgK, -12849380.542);

    selectDatum(94);
    const DatumRecord& gda = activeDatum();
    EXPECT_EQ(gda.code, 94);
    EXPECT_EQ(gda.e2, 0.006694380023);
    EXPECT_EQ(gda.G, 111132.95254956);
    EXPECT_EQ(gda.c4, 0.000000000017);
    EXPECT_EQ(gda.vgFalseEasting, 2500000.0);
    EXPECT_EQ(gda.vgFalseNorthing, 2500000.0);
    EXPECT_EQ(gda.vgRho0, 8472630.518);
}

TEST_F(DatumTest, UnknownCodesLeaveTheActiveRecord) {
    selectDatum(94);
    for (int code : {0, 84, 65, -94}) {
        selectDatum(code);
        EXPECT_EQ(activeDatum().code, 94) << code;
    }
    selectDatum(66);
    selectDatum(84);
    EXPECT_EQ(activeDatum().code, 66);
}

TEST_F(DatumTest, NoDatumYetComputesOnAgd66) {
    selectDatum(66);
    const GridCoord agd = geoToGrid(55, 37.5, 144.0);

    clearDatum();
    EXPECT_EQ(activeDatum().code, 0);
    const GridCoord first = geoToGrid(55, 37.5, 144.0);
    EXPECT_EQ(activeDatum().code, 66);
    EXPECT_EQ(first.easting, agd.easting);
    EXPECT_EQ(first.northing, agd.northing);

    // Each of the computing operations makes the same choice.
    const auto computesOn66 = [](auto&& operation) {
        clearDatum();
        operation();
        return activeDatum().code == 66;
    };
    EXPECT_TRUE(computesOn66([] { gridToGeo(55, 300000, 5800000); }));
    EXPECT_TRUE(
        computesOn66([] { gridFactors(300000, 5800000, 0, nullptr, nullptr, nullptr, nullptr); }));
    EXPECT_TRUE(
        computesOn66([] { geoFactors(37, 144, 0, 55, nullptr, nullptr, nullptr, nullptr); }));
    EXPECT_TRUE(computesOn66([] { gridBearingDistance(300000, 5800000, 301000, 5801000); }));
    EXPECT_TRUE(computesOn66([] { gridFromBearingDistance(300000, 5800000, 45, 1000); }));
    EXPECT_TRUE(computesOn66([] { geodeticInverse(37, 144, 37.1, 144.1); }));
    EXPECT_TRUE(computesOn66([] { geodeticDirect(37, 144, 45, 1000); }));
    EXPECT_TRUE(computesOn66([] { geoToVicGrid(37, 145); }));
    EXPECT_TRUE(computesOn66([] { vicGridToGeo(2500000, 4500000); }));
}

TEST_F(DatumTest, PseudoGridDoesNotChooseADatum) {
    clearDatum();
    geoToPseudo(37.5, 144.0);
    pseudoToGeo(411573.061, 5847513.639);
    EXPECT_EQ(activeDatum().code, 0);
}

TEST_F(DatumTest, SwitchingAndBackGivesIdenticalResults) {
    selectDatum(94);
    const GridCoord before = geoToGrid(55, 37.5, 144.0);
    selectDatum(66);
    const GridCoord other = geoToGrid(55, 37.5, 144.0);
    selectDatum(94);
    const GridCoord after = geoToGrid(55, 37.5, 144.0);
    EXPECT_EQ(before.easting, after.easting);
    EXPECT_EQ(before.northing, after.northing);
    EXPECT_NE(mm(before.northing), mm(other.northing));
}

}  // namespace
}  // namespace zonark::geodesy
