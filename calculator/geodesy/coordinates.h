// SPDX-License-Identifier: MIT
// Plain coordinate records passed in and out of the geodetic operations.
//
// Units everywhere in this library: latitudes in degrees, positive south
// (37.5 is 37 deg 30' south); longitudes in degrees, positive east; grid
// coordinates in metres; bearings and azimuths in degrees clockwise from
// north, 0 <= value < 360 on output; distances in metres on the spheroid.
#pragma once

namespace zonark::geodesy {

// A point of a plane grid (map grid zone, VicGrid or pseudo-AMG grid).
struct GridCoord {
    double easting = 0.0;
    double northing = 0.0;
};

// A geographical point: latitude positive south, longitude positive east.
struct GeoCoord {
    double latitude = 0.0;
    double longitude = 0.0;
};

}  // namespace zonark::geodesy
