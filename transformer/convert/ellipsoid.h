// SPDX-License-Identifier: MIT
// Ellipsoid and zone projection records of the transformer, and the two
// radii of curvature used by the map grid conversions and by the accuracy
// conversion of a transformed point.
#pragma once

#include <cmath>
#include <string>

namespace tesserant {

// Glossary: a semi-major axis, b semi-minor axis, f flattening, e and e2 the
// first eccentricity and its square, ep and ep2 the second eccentricity and
// its square.
struct Ellipsoid {
    std::string name;
    double a = 0.0;
    double b = 0.0;
    double e = 0.0;
    double ep = 0.0;
    double e2 = 0.0;
    double ep2 = 0.0;
    double f = 0.0;
};

struct ZoneProjection {
    std::string name;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;
    double scaleFactor = 0.0;
};

// Builds an ellipsoid from its semi-major axis and inverse flattening.
Ellipsoid makeEllipsoid(const std::string& name, double a, double inverseFlattening);

ZoneProjection makeZoneProjection(const std::string& name, double falseEasting,
                                  double falseNorthing, double scaleFactor);

// The ellipsoids and projection the transformer works with: ANS for AGD66
// and AGD84 points, GRS80 for GDA94 points, and the 6-degree "UTM" zones of
// AMG and MGA.
Ellipsoid ansEllipsoid();
Ellipsoid grs80Ellipsoid();
ZoneProjection utmProjection();

// The radii are inline: every transformed point needs both at one latitude,
// and the compiler then takes the sine once.

// nu = a / sqrt(1 - e2 sin^2 phi), latitude in radians.
inline double primeVerticalRadius(const Ellipsoid& ellipsoid, double latitude) {
    const double s = std::sin(latitude);
    return ellipsoid.a / std::sqrt(1.0 - ellipsoid.e2 * s * s);
}

// rho = a (1 - e2) / (1 - e2 sin^2 phi)^(3/2), latitude in radians.
inline double meridianRadius(const Ellipsoid& ellipsoid, double latitude) {
    const double s = std::sin(latitude);
    return ellipsoid.a * (1.0 - ellipsoid.e2) / std::pow(1.0 - ellipsoid.e2 * s * s, 1.5);
}

}  // namespace tesserant
