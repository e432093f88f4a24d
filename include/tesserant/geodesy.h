// SPDX-License-Identifier: MIT
// The Zonark calculator's geodesy: map grid zones (AMG on AGD66, MGA on
// GDA94), point scale factor, grid convergence and height factor, grid
// bearings and distances, geodesics on the spheroid (Robbins' series, for
// lines up to a few hundred kilometres) and VicGrid / VicGrid94, with the
// published constants the calculator uses.
//
// Conventions at this boundary (the calculator's own screens count
// latitudes south positive; here they are the usual way round): degrees,
// latitudes NORTH positive, longitudes east positive; metres; azimuths and
// bearings in degrees clockwise from north, 0 <= value < 360. Every function
// takes the datum it works on and is safe to call from any thread.
#pragma once

namespace tesserant::geodesy {

enum class Datum {
    Agd66 = 66,  // ANS spheroid, AMG, VicGrid
    Gda94 = 94,  // GRS80 spheroid, MGA, VicGrid94
};

struct GridPoint {
    int zone = 0;  // 0 for VicGrid points
    double easting = 0.0;
    double northing = 0.0;
};

struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
};

// The zone holding a longitude; a longitude on a zone edge belongs to the
// eastern zone (144.0 is zone 55).
int zoneOf(double lon);
// Central meridian of a zone, degrees east.
int centralMeridian(int zone);

// zone 0: the zone that holds the longitude.
GridPoint toGrid(Datum datum, double lat, double lon, int zone = 0);
GeoPoint toGeographic(Datum datum, GridPoint point);
// The same point in another zone (for example across the 54/55 edge).
GridPoint toZone(Datum datum, GridPoint point, int zone);

struct Factors {
    double scaleFactor = 0.0;     // point scale factor
    double heightFactor = 0.0;    // from the height above the spheroid
    double combinedFactor = 0.0;  // scale factor x height factor
    double convergence = 0.0;  // grid convergence, degrees, negative west of the central meridian
};

// At a geographic point in a zone (0: the zone that holds the longitude),
// height in metres above the spheroid.
Factors factors(Datum datum, double lat, double lon, double height, int zone = 0);
// At zone coordinates (the zone itself does not matter).
Factors gridFactors(Datum datum, double easting, double northing, double height);

struct Line {
    double forward = 0.0;   // direction 1 -> 2 at point 1
    double reverse = 0.0;   // direction 2 -> 1 at point 2
    double distance = 0.0;  // metres on the spheroid
};

struct LineEnd {
    GeoPoint point;
    double reverse = 0.0;  // azimuth 2 -> 1
};

struct GridLineEnd {
    double easting = 0.0;
    double northing = 0.0;
    double reverse = 0.0;  // grid bearing 2 -> 1
};

// Azimuths and distance between two geographic points.
Line inverse(Datum datum, GeoPoint from, GeoPoint to);
// The point at an azimuth and distance from a geographic point.
LineEnd direct(Datum datum, GeoPoint from, double azimuth, double distance);

// Grid bearings and the spheroidal distance between two points of one zone.
Line gridInverse(Datum datum, double e1, double n1, double e2, double n2);
// The point at a grid bearing and spheroidal distance from a zone point.
GridLineEnd gridDirect(Datum datum, double easting, double northing, double bearing,
                       double distance);

// VicGrid (AGD66) / VicGrid94 (GDA94), Lambert conformal conic.
GridPoint toVicGrid(Datum datum, double lat, double lon);
GeoPoint fromVicGrid(Datum datum, double easting, double northing);

}  // namespace tesserant::geodesy
