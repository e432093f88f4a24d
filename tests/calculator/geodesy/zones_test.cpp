// SPDX-License-Identifier: MIT
// The zone rules.
#include "calculator/geodesy/zones.h"

#include <gtest/gtest.h>

namespace zonark::geodesy {
namespace {

TEST(ZonesTest, CentralMeridianAndZoneFromLongitude) {
    EXPECT_EQ(centralMeridian(55), 147);
    EXPECT_EQ(centralMeridian(49), 111);
    EXPECT_EQ(zoneFromLongitude(144.0), 55);  // an edge belongs to the eastern zone
    EXPECT_EQ(zoneFromLongitude(143.9999), 54);
    EXPECT_EQ(zoneFromLongitude(150.0), 56);
    EXPECT_EQ(zoneFromLongitude(147.0), 55);
    EXPECT_EQ(zoneFromLongitude(120.0), 51);
}

TEST(ZonesTest, ChooseZone) {
    struct Case {
        double longitude;
        std::optional<int> entered;
        int defaultZone;
        int expected;
    };
    const Case cases[] = {
        {143.7, {}, 55, 55},   // inside the widened window
        {143.2, {}, 55, 55},   // 0.8 deg over the edge, still inside
        {143.0, {}, 55, 55},   // exactly a degree over: the window is closed
        {142.99, {}, 55, 54},  // beyond it: from the longitude
        {142.5, {}, 55, 54},
        {151.0, {}, 55, 55},  // a degree over the east edge
        {151.01, {}, 55, 56},
        {143.7, {}, 0, 54},  // no default zone: always from the longitude
        {147.0, {}, 0, 55},
        {120.0, 50, 55, 50},  // an entered zone is used whatever the
                              // longitude
        {147.0, 54, 55, 54},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseZone(c.longitude, c.entered, c.defaultZone), c.expected)
            << c.longitude << " default " << c.defaultZone;
    }
}

TEST(ZonesTest, OverlapZone) {
    EXPECT_EQ(overlapZone(55, 143.7), 54);  // 0.3 deg from the west edge
    EXPECT_EQ(overlapZone(55, 144.2), 54);
    EXPECT_EQ(overlapZone(55, 143.2), std::nullopt);
    EXPECT_EQ(overlapZone(54, 142.5), std::nullopt);  // 1.5 deg from its east edge
    EXPECT_EQ(overlapZone(55, 149.6), 56);
    EXPECT_EQ(overlapZone(55, 150.4), 56);
    EXPECT_EQ(overlapZone(55, 143.5), std::nullopt);  // exactly half a degree
    EXPECT_EQ(overlapZone(55, 149.5), std::nullopt);
    EXPECT_EQ(overlapZone(55, 147.0), std::nullopt);
}

TEST(ZonesTest, AdjacentZone) {
    EXPECT_EQ(adjacentZone(55, 500000.0), 54);  // the central meridian goes west
    EXPECT_EQ(adjacentZone(55, 499999.0), 54);
    EXPECT_EQ(adjacentZone(55, 500000.001), 56);
}

TEST(ZonesTest, PairedZones) {
    struct Case {
        double longitude;
        std::optional<int> entered;
        int zone;
        std::optional<int> second;
    };
    const Case cases[] = {
        {144.2, {}, 55, 54}, {143.8, {}, 54, 55}, {144.0, {}, 55, 54}, {143.5, {}, 54, {}},
        {144.5, {}, 55, {}}, {146.0, {}, 55, {}}, {141.0, {}, 54, {}}, {144.2, 54, 54, {}},
        {143.8, 55, 55, {}}, {144.2, 56, 55, 54},  // only 54 or 55 are taken as entered
    };
    for (const Case& c : cases) {
        const ZonePair pair = pairedZones(c.longitude, c.entered);
        EXPECT_EQ(pair.zone, c.zone) << c.longitude;
        EXPECT_EQ(pair.second, c.second) << c.longitude;
    }
}

}  // namespace
}  // namespace zonark::geodesy
