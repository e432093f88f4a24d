// SPDX-License-Identifier: MIT
// Zone rules of the map grid: central meridians, the zone of a longitude,
// the default-zone window, the half-degree overlap at zone edges, the
// neighbouring zone and the 54/55 pair around 144 E used by the state grids.
#include "calculator/geodesy/zones.h"

#include <cmath>

#include "calculator/geodesy/constants.h"

namespace zonark::geodesy {

namespace {

// Western edge of a zone, degrees east.
int westEdge(int zone) {
    return kZoneWidth * zone - 186;
}

}  // namespace

int centralMeridian(int zone) {
    return kZoneWidth * zone - 183;
}

int zoneFromLongitude(double longitude) {
    return static_cast<int>(std::trunc((longitude + 186.0) / kZoneWidth));
}

int chooseZone(double longitude, std::optional<int> enteredZone, int defaultZone) {
    if (enteredZone) return *enteredZone;
    // The default zone is kept a degree beyond each edge, so that points just
    // over the line stay in the zone the user works in. A default of 0 has its
    // window far outside any longitude the options accept.
    const double w = westEdge(defaultZone);
    if (defaultZone != 0 && w - 1.0 <= longitude && longitude <= w + 7.0) return defaultZone;
    return zoneFromLongitude(longitude);
}

std::optional<int> overlapZone(int zone, double longitude) {
    const double w = westEdge(zone);
    if (std::fabs(longitude - w) < 0.5) return zone - 1;
    if (std::fabs(longitude - (w + kZoneWidth)) < 0.5) return zone + 1;
    return std::nullopt;
}

int adjacentZone(int zone, double easting) {
    return easting <= kFalseEasting ? zone - 1 : zone + 1;
}

ZonePair pairedZones(double longitude, std::optional<int> enteredZone) {
    if (enteredZone && (*enteredZone == 54 || *enteredZone == 55))
        return ZonePair{*enteredZone, {}};
    ZonePair pair{zoneFromLongitude(longitude), {}};
    if (std::fabs(longitude - 144.0) < 0.5) pair.second = 109 - pair.zone;
    return pair;
}

}  // namespace zonark::geodesy
