// SPDX-License-Identifier: MIT
// Map grid zones by Krueger's series; see map_grid_step.h.
#include "transformer/engine/map_grid_step.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <cmath>

#include "tesserant/map_grid.h"
#include "transformer/convert/angles.h"

namespace tesserant::engine {

namespace {

constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthing = 10000000.0;
constexpr double kWidestDegrees = 15.0;

double centralMeridian(int zone) {
    return zone * 6.0 - 183.0;
}

// The difference of two longitudes in degrees, taken into -180..180.
double longitudeDifference(double lon, double lon0) {
    return std::remainder(lon - lon0, 360.0);
}

}  // namespace

int zoneOfLongitude(double degrees) {
    // Round the globe into -180..180 first, keeping -180 and 180 as they are;
    // the zones are the public map grid's.
    if (degrees > 180.0 || degrees < -180.0) degrees = std::remainder(degrees, 360.0);
    return map_grid::zoneOf(degrees);
}

MapGridProjection::MapGridProjection(const Ellipsoid& ellipsoid)
    : tm_(ellipsoid.a, ellipsoid.f, kScale),
      quarterMeridian_(GeographicLib::Ellipsoid(ellipsoid.a, ellipsoid.f).QuarterMeridian() *
                       kScale) {}

Reason MapGridProjection::toGrid(double latitude, double longitude, int zone, double& easting,
                                 double& northing) const {
    if (zone < 1 || zone > 60) return Reason::ZoneRange;
    const double lat = radiansToDegrees(latitude);
    const double lon0 = centralMeridian(zone);
    const double dlon = longitudeDifference(radiansToDegrees(longitude), lon0);
    if (!(std::fabs(dlon) <= kWidestDegrees)) return Reason::OutsideMapGrid;
    double x = 0.0;
    double y = 0.0;
    tm_.Forward(0.0, lat, dlon, x, y);
    easting = x + kFalseEasting;
    northing = y + kFalseNorthing;
    return Reason::None;
}

Reason MapGridProjection::toGeographic(double easting, double northing, int zone, double& latitude,
                                       double& longitude) const {
    if (zone < 1 || zone > 60) return Reason::ZoneRange;
    const double x = easting - kFalseEasting;
    const double y = northing - kFalseNorthing;
    if (!(std::fabs(y) <= quarterMeridian_)) return Reason::NotOnMapGrid;
    double lat = 0.0;
    double dlon = 0.0;
    tm_.Reverse(0.0, x, y, lat, dlon);
    if (!std::isfinite(lat) || !(std::fabs(dlon) <= kWidestDegrees)) {
        return Reason::OutsideMapGrid;
    }
    latitude = degreesToRadians(lat);
    longitude = degreesToRadians(std::remainder(dlon + centralMeridian(zone), 360.0));
    return Reason::None;
}

}  // namespace tesserant::engine
