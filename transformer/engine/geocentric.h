// SPDX-License-Identifier: MIT
// Geographic (latitude, longitude, ellipsoidal height) <-> geocentric
// Cartesian (X, Y, Z) coordinates on an ellipsoid: GRS80 for GDA94, GDA2020
// and ATRF2014, the Australian National Spheroid for AGD66 and AGD84.
//
// Forward: the closed formulas X = (nu + h) cos phi cos lambda,
// Y = (nu + h) cos phi sin lambda, Z = (nu (1 - e2) + h) sin phi.
// Reverse: the latitude iterated from Bowring's (1976) closed formula with
// phi = atan2(Z + e2 nu sin phi, p) until it changes by less than 1e-15 rad,
// the height from h = p cos phi + Z sin phi - a^2 / nu (stable at every
// latitude). Both as in the GDA2020 Technical Manual, section 3.
#pragma once

#include "transformer/convert/ellipsoid.h"

namespace tesserant::engine {

// Latitude and longitude in radians (south and west negative), height in
// metres above the ellipsoid.
struct GeodeticPoint {
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
};

// Metres, in the datum's Earth-centred frame.
struct Cartesian {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Cartesian geodeticToGeocentric(const Ellipsoid& ellipsoid, const GeodeticPoint& point);
GeodeticPoint geocentricToGeodetic(const Ellipsoid& ellipsoid, const Cartesian& point);

}  // namespace tesserant::engine
