// SPDX-License-Identifier: MIT
// The Tesserant programs' map grid conversions: geographic coordinates to
// and from the 6-degree Transverse Mercator zones (AMG on the ANS ellipsoid
// for AGD66/AGD84, MGA on GRS80 for GDA94; k0 0.9996, false origin 500000 m E,
// 10000000 m N), by Redfearn's series.
//
// Degrees, latitudes north positive, longitudes east positive; metres.
// Errors are values. Every function is safe to call from any thread.
#pragma once

namespace tesserant::map_grid {

enum class Ellipsoid {
    Ans,    // AGD66 / AGD84 (AMG)
    Grs80,  // GDA94 (MGA)
};

struct GridPoint {
    int zone = 0;  // 1-60
    double easting = 0.0;
    double northing = 0.0;
};

struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
};

struct ToGridResult {
    GridPoint point;
    bool ok = false;
};

struct ToGeoResult {
    GeoPoint point;
    bool ok = false;  // false for a zone outside 1-60 or a northing no latitude has
};

// The zone holding a longitude, as the programs choose it.
int zoneOf(double lon);

// zone 0: the zone that holds the longitude; else that zone (1-60), which
// may be a neighbour of the longitude's own. Not ok for any other zone.
ToGridResult toGrid(Ellipsoid ellipsoid, double lat, double lon, int zone = 0);
ToGeoResult toGeographic(Ellipsoid ellipsoid, GridPoint point);

}  // namespace tesserant::map_grid
