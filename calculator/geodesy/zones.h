// SPDX-License-Identifier: MIT
// Which map grid zone or zones a point is computed in.
#pragma once

#include <optional>

namespace zonark::geodesy {

// Central meridian of a zone, degrees east: 6*zone - 183. The zone runs from
// 6*zone - 186 (west edge) to 6*zone - 180 (east edge).
int centralMeridian(int zone);

// Zone holding a longitude: trunc((longitude + 186)/6). A longitude on an
// edge belongs to the eastern zone (144.0 is zone 55).
int zoneFromLongitude(double longitude);

// Zone for converting geographicals: the entered zone when there is one;
// else the default zone when the longitude lies within it widened by one
// degree each side; else the zone from the longitude. A default zone of 0
// means none is set.
int chooseZone(double longitude, std::optional<int> enteredZone, int defaultZone);

// Second zone for a point within half a degree of an edge of its zone (the
// western neighbour near the west edge, the eastern near the east edge);
// none otherwise, and none at exactly half a degree. Only used when no zone
// was entered.
std::optional<int> overlapZone(int zone, double longitude);

// Target of a zone-to-zone conversion: the western neighbour when
// easting <= 500000, else the eastern.
int adjacentZone(int zone, double easting);

struct ZonePair {
    int zone = 0;
    std::optional<int> second;  // the other of 54/55, within 0.5 deg of 144 E
};

// Zones for converting a state grid point (VicGrid, pseudo-AMG) to the map
// grid: an entered 54 or 55 is used alone; otherwise the zone from the
// longitude, and also the other zone of the 54/55 pair when the longitude is
// within half a degree of 144 E.
ZonePair pairedZones(double longitude, std::optional<int> enteredZone);

}  // namespace zonark::geodesy
