// SPDX-License-Identifier: MIT
#include "transformer/convert/map_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text_format.h"
#include "transformer/convert/angles.h"
#include "transformer/platform/fake_prompts.h"

namespace tesserant {
namespace {

PointRecord geographic(double lat, double lon, int zone = -1) {
    PointRecord p;
    p.first = lat;
    p.second = lon;
    p.zone = zone;
    p.kind = kKindGeographic;
    return p;
}

PointRecord mapGrid(double e, double n, int zone) {
    PointRecord p;
    p.first = e;
    p.second = n;
    p.zone = zone;
    p.kind = kKindMapGrid;
    return p;
}

TEST(Ellipsoid, DerivedFieldsOfGrs80) {
    Ellipsoid el = grs80Ellipsoid();
    EXPECT_EQ(el.name, "GRS80");
    EXPECT_NEAR(el.b, 6356752.314140, 1e-6);
    EXPECT_NEAR(el.e2, 0.00669438002290, 1e-14);
    EXPECT_NEAR(el.ep2, 0.00673949677548, 1e-14);
    EXPECT_DOUBLE_EQ(el.e, std::sqrt(el.e2));
    EXPECT_NEAR(primeVerticalRadius(el, 0.0), 6378137.0, 1e-6);
    EXPECT_NEAR(meridianRadius(el, 0.0), 6378137.0 * (1 - el.e2), 1e-6);
}

TEST(GeographicToGrid, FlindersPeakOnGrs80) {
    PointRecord in = geographic(-dmsToRadians(37, 57, 3.7203), dmsToRadians(144, 25, 29.5244));
    in.height = 350.0;
    PointRecord out;
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(), in, out));
    EXPECT_EQ(out.kind, kKindMapGrid);
    EXPECT_EQ(out.zone, 55);
    EXPECT_EQ(out.height, 350.0);
    EXPECT_EQ(common::format("%.3f %.3f", out.first, out.second), "273741.297 5796489.777");

    PointRecord back;
    ASSERT_TRUE(gridToGeographic(grs80Ellipsoid(), utmProjection(), out, back));
    EXPECT_EQ(back.kind, kKindGeographic);
    EXPECT_EQ(back.zone, 55);
    EXPECT_EQ(formatDms(back.first, 4, " "), "-37 57 03.7203");
    EXPECT_EQ(formatDms(back.second, 4, " "), "144 25 29.5244");
}

// Zone 60 ends at 180 degrees; there is no zone 61 (its number would be
// refused when the output is read again).
TEST(GeographicToGrid, TheAntimeridianIsInZone60AndBeyondItZone1) {
    PointRecord out, other;
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(),
                                 geographic(-degreesToRadians(16.5), degreesToRadians(180.0)),
                                 out));
    EXPECT_EQ(out.zone, 60);
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(),
                                 geographic(-degreesToRadians(16.5), degreesToRadians(180.0), 60),
                                 other));
    EXPECT_EQ(out.first, other.first);
    EXPECT_EQ(out.second, other.second);
    // Just past it, the point of zone 1 that it is.
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(),
                                 geographic(-degreesToRadians(16.5), degreesToRadians(181.0)),
                                 out));
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(),
                                 geographic(-degreesToRadians(16.5), degreesToRadians(-179.0), 1),
                                 other));
    EXPECT_EQ(out.zone, 1);
    EXPECT_EQ(other.zone, 1);
    EXPECT_NEAR(out.first, other.first, 1e-6);
    EXPECT_NEAR(out.second, other.second, 1e-6);
    // The zone's western edge stays where it was.
    ASSERT_TRUE(geographicToGrid(grs80Ellipsoid(), utmProjection(),
                                 geographic(-degreesToRadians(16.5), degreesToRadians(174.0)),
                                 out));
    EXPECT_EQ(out.zone, 60);
}

TEST(GridToGeographic, FlindersPeakGridToGeographic) {
    PointRecord out;
    ASSERT_TRUE(gridToGeographic(grs80Ellipsoid(), utmProjection(),
                                 mapGrid(273741.297, 5796489.777, 55), out));
    EXPECT_NEAR(out.first, -dmsToRadians(37, 57, 3.7203), 0.00005 * kArcSecondsToRadians);
    EXPECT_NEAR(out.second, dmsToRadians(144, 25, 29.5244), 0.00005 * kArcSecondsToRadians);
}

TEST(GridToGeographic, ZoneLimitsAndEquator) {
    PointRecord out;
    EXPECT_FALSE(
        gridToGeographic(grs80Ellipsoid(), utmProjection(), mapGrid(500000, 5800000, 61), out));
    EXPECT_FALSE(
        gridToGeographic(grs80Ellipsoid(), utmProjection(), mapGrid(500000, 5800000, -1), out));
    ASSERT_TRUE(
        gridToGeographic(grs80Ellipsoid(), utmProjection(), mapGrid(500000, 10000000, 0), out));
    EXPECT_EQ(out.first, 0.0);
    EXPECT_DOUBLE_EQ(out.second, -183.0 * kDegreesToRadians);
}

TEST(GridToGeographic, FootPointSearchThatCannotConvergeFails) {
    PointRecord out;
    // On ANS a northing of 1e12 m leaves the Newton correction swinging
    // around 2e-11 for ever.
    EXPECT_FALSE(gridToGeographic(ansEllipsoid(), utmProjection(), mapGrid(500000, 1e12, 55), out));
    EXPECT_FALSE(
        gridToGeographic(ansEllipsoid(), utmProjection(), mapGrid(500000, std::nan(""), 55), out));
}

TEST(MapGrid, WrongKindFailsAndChangesNothing) {
    PointRecord out = mapGrid(1, 2, 3);
    PointRecord before = out;
    tesserant::platform::FakePrompts prompts;
    EXPECT_FALSE(
        geographicToGrid(ansEllipsoid(), utmProjection(), mapGrid(5, 6, 55), out, &prompts));
    EXPECT_FALSE(
        gridToGeographic(ansEllipsoid(), utmProjection(), geographic(0, 0), out, &prompts));
    ASSERT_EQ(prompts.events.size(), 2u);
    EXPECT_EQ(prompts.events[0].text, "Input coordinates are not geographic.");
    EXPECT_EQ(prompts.events[0].icon, tesserant::platform::MessageIcon::Exclamation);
    EXPECT_EQ(prompts.events[1].text, "Input coordinates are not projection.");
    EXPECT_EQ(out.first, before.first);
    EXPECT_EQ(out.kind, before.kind);
}

TEST(MapGrid, RoundTripOnAnsAcrossVictoria) {
    for (double lat = -34.0; lat >= -39.0; lat -= 0.5) {
        for (double lon = 140.5; lon <= 150.0; lon += 0.5) {
            PointRecord in = geographic(lat * kDegreesToRadians, lon * kDegreesToRadians);
            PointRecord grid, back;
            ASSERT_TRUE(geographicToGrid(ansEllipsoid(), utmProjection(), in, grid));
            ASSERT_TRUE(gridToGeographic(ansEllipsoid(), utmProjection(), grid, back));
            EXPECT_NEAR(back.first, in.first, 1e-10);
            EXPECT_NEAR(back.second, in.second, 1e-10);
        }
    }
}

}  // namespace
}  // namespace tesserant
