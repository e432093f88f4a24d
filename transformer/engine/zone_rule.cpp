// SPDX-License-Identifier: MIT
// The zone rule and the reach of the map grid series (tesserant/map_grid.h).
#include "transformer/engine/zone_rule.h"

#include <GeographicLib/Ellipsoid.hpp>

#include <algorithm>
#include <cmath>

#include "transformer/convert/angles.h"

namespace tesserant::map_grid {

namespace {

// The furthest easting from the false easting that 9 degrees of longitude
// reach: on the equator, where a degree of longitude is longest, 1005.65 km
// on ANS (1005.65 km on GRS80 too, to 10 m), rounded up. It only spares the
// series points that cannot be in reach; checkInverse decides the rest.
constexpr double kMaxEastingOffset = 1006000.0;

// How far the forward series may put the point the inverse series found
// from the grid point given. The two series disagree by less than 1.5 cm
// within 9 degrees of the meridian; where the inverse series diverge (high
// latitudes, far from the meridian) they miss by metres to megametres.
constexpr double kRoundTripTolerance = 0.05;

// The series' meridian distance reaches the poles up to 0.8 mm beyond the
// exact one, and their inverse may put a point on the pole or on the 9
// degree limit a hair beyond it: the slack that keeps a point the forward
// series made convertible back (1 mm; 1e-8 degrees of latitude, about 1 mm;
// 1e-5 degrees of longitude on the equator, at most 1.1 m east or west,
// where the series are within 1.5 cm of the exact projection). The
// longitude's slack widens towards the poles as a degree of longitude
// shrinks: within a micrometre of a pole the longitude the inverse series
// find is any at all.
constexpr double kNorthingSlack = 0.001;
constexpr double kLatitudeSlack = 1e-8;
constexpr double kMeridianSlack = 1e-5;

double meridianSlack(double lat) {
    return kMeridianSlack / std::fabs(std::cos(degreesToRadians(lat)));
}

int westEdge(int zone) {
    return 6 * zone - 186;
}

}  // namespace

const char* statusText(Status status) {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::NotANumber:
            return "a coordinate is not a number";
        case Status::LatitudeOutOfRange:
            return "latitude outside -90 to 90";
        case Status::LongitudeOutOfRange:
            return "longitude outside -180 to 180";
        case Status::NoSuchZone:
            return "zone outside 1 to 60";
        case Status::FarFromMeridian:
            return "more than 9 degrees from the zone's central meridian";
        case Status::NoSuchNorthing:
            return "northing beyond the poles";
    }
    return "unknown status";
}

int zoneOf(double lon) {
    if (!(lon >= -180.0 && lon <= 180.0)) return 0;  // NaN fails both
    if (lon == 180.0) return 60;
    int zone = static_cast<int>(std::floor((lon + 180.0) / 6.0)) + 1;
    // lon + 180 rounds up onto an edge for the last doubles below it; the
    // edge itself, an exact integer, decides.
    if (lon < westEdge(zone)) --zone;
    return zone;
}

namespace rule {

const tesserant::Ellipsoid& ellipsoidRecord(Ellipsoid ellipsoid) {
    static const tesserant::Ellipsoid ans = ansEllipsoid();
    static const tesserant::Ellipsoid grs80 = grs80Ellipsoid();
    return ellipsoid == Ellipsoid::Ans ? ans : grs80;
}

namespace {

// The northing furthest from the false northing that a point has: the
// pole's, the quarter meridian on the central meridian's scale.
double maxNorthingOffset(Ellipsoid ellipsoid) {
    auto offset = [](Ellipsoid e) {
        const tesserant::Ellipsoid& el = ellipsoidRecord(e);
        return kCentralScale * GeographicLib::Ellipsoid(el.a, el.f).QuarterMeridian();
    };
    static const double ans = offset(Ellipsoid::Ans);
    static const double grs80 = offset(Ellipsoid::Grs80);
    return ellipsoid == Ellipsoid::Ans ? ans : grs80;
}

bool validZone(int zone) {
    return zone >= 1 && zone <= 60;
}

}  // namespace

Placement placeGeographic(double lat, double lon, int zone) {
    Placement p;
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
        p.status = Status::NotANumber;
    } else if (std::fabs(lat) > 90.0) {
        p.status = Status::LatitudeOutOfRange;
    } else if (std::fabs(lon) > 180.0) {
        p.status = Status::LongitudeOutOfRange;
    } else if (zone != 0 && !validZone(zone)) {
        p.status = Status::NoSuchZone;
    }
    if (p.status != Status::Ok) return p;
    p.zone = zone != 0 ? zone : zoneOf(lon);
    // Zones 1 and 60 meet at 180 degrees: a longitude is measured from the
    // meridian the short way round.
    const double omega = lon - centralMeridian(p.zone);
    p.lon = omega > 180.0 ? lon - 360.0 : omega < -180.0 ? lon + 360.0 : lon;
    if (std::fabs(p.lon - centralMeridian(p.zone)) > kMaxDegreesFromMeridian) {
        p.status = Status::FarFromMeridian;
    }
    return p;
}

Status checkGridPoint(Ellipsoid ellipsoid, const GridPoint& point) {
    if (!validZone(point.zone)) return Status::NoSuchZone;
    if (!std::isfinite(point.easting) || !std::isfinite(point.northing)) {
        return Status::NotANumber;
    }
    if (std::fabs(point.easting - kFalseEasting) > kMaxEastingOffset) {
        return Status::FarFromMeridian;
    }
    if (std::fabs(point.northing - kFalseNorthing) >
        maxNorthingOffset(ellipsoid) + kNorthingSlack) {
        return Status::NoSuchNorthing;
    }
    return Status::Ok;
}

Status checkInverse(const GridPoint& given, GeoPoint& found, const GridPoint& back) {
    if (!std::isfinite(found.lat) || !std::isfinite(found.lon) ||
        std::fabs(found.lat) > 90.0 + kLatitudeSlack) {
        return Status::NoSuchNorthing;
    }
    if (std::fabs(found.lon - centralMeridian(given.zone)) >
            kMaxDegreesFromMeridian + meridianSlack(found.lat) ||
        !(std::hypot(back.easting - given.easting, back.northing - given.northing) <=
          kRoundTripTolerance)) {
        return Status::FarFromMeridian;
    }
    found.lat = std::clamp(found.lat, -90.0, 90.0);
    if (found.lon > 180.0) found.lon -= 360.0;
    if (found.lon < -180.0) found.lon += 360.0;
    return Status::Ok;
}

}  // namespace rule

}  // namespace tesserant::map_grid
