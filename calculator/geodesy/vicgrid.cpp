// SPDX-License-Identifier: MIT
// VicGrid / VicGrid94: Lambert conformal conic projection with two standard
// parallels (36 S and 38 S), origin 37 S 145 E, on the active datum.
//
// Source: the ellipsoidal Lambert conformal conic of Snyder, J.P. (1987),
// "Map Projections - A Working Manual", USGS Professional Paper 1395,
// pp. 104-110 (t, r = a F t^n, and the latitude from t). The projection
// constants n, a F and rho0 are the datum record's stored values, never
// derived here; they are signed for the southern cone (n and aF negative).
//
// Deliberate choices:
//   - the forward takes pi/4 exactly (atan 1); the inverse uses the stored
//     0.7853981634, and finds the latitude by Newton's method on r(phi)
//     rather than Snyder's fixed-point iteration: from the origin latitude it
//     settles in three steps anywhere in the state. The first step is always
//     made; the steps stop at |delta| <= 1e-10 rad or after 20.
//   - the forward takes the latitude as south whatever its sign.
//
// Glossary:
//   phi    latitude, radians, signed (south negative)
//   e      first eccentricity sqrt(e2), s = e sin phi
//   t      tan(pi/4 - phi/2) ((1 + s)/(1 - s))^(e/2)
//   r      radius of the parallel on the cone: -vgK t^vgN
//   theta  angle of the cone's generator from the central meridian
//   x, y   coordinates from the cone's apex (y along the central meridian)
//   D      derivative dr/dphi = vgN r (e2 cos phi/(1 - s^2) - 1/cos phi)
#include "calculator/geodesy/vicgrid.h"

#include <cmath>

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/datum.h"

namespace zonark::geodesy {

namespace {

constexpr double kTolerance = 1e-10;
constexpr int kMaxSteps = 20;

double coneRadius(const DatumRecord& d, double e, double quarterPi, double phi) {
    const double s = e * std::sin(phi);
    const double t = std::tan(quarterPi - phi / 2.0) * std::pow((1.0 + s) / (1.0 - s), e / 2.0);
    return -d.vgK * std::pow(t, d.vgN);
}

}  // namespace

GridCoord geoToVicGrid(double latitude, double longitude) {
    const DatumRecord& d = datumForComputing();
    const double e = std::sqrt(d.e2);
    const double phi = -std::fabs(latitude) / kRho;
    const double r = coneRadius(d, e, std::atan(1.0), phi);
    const double theta = (longitude - d.vgCentralMeridian) * (-d.vgN) / kRho;
    return GridCoord{d.vgFalseEasting + r * std::sin(theta),
                     d.vgFalseNorthing - d.vgRho0 + r * std::cos(theta)};
}

GeoCoord vicGridToGeo(double easting, double northing, int* steps) {
    const DatumRecord& d = datumForComputing();
    const double e = std::sqrt(d.e2);
    const double x = easting - d.vgFalseEasting;
    const double y = northing - d.vgFalseNorthing + d.vgRho0;
    const double r = std::sqrt(x * x + y * y);
    const double theta = std::atan2(x, y);
    const double longitude = kRho * (theta / (-d.vgN) + d.vgCentralMeridian / kRho);

    double phi = d.vgOriginLatitude / kRho;
    int made = 0;
    double delta;
    do {
        const double s = e * std::sin(phi);
        const double cosPhi = std::cos(phi);
        const double rPhi = coneRadius(d, e, kQuarterPiShort, phi);
        const double slope = d.vgN * rPhi * (d.e2 * cosPhi / (1.0 - s * s) - 1.0 / cosPhi);
        delta = (rPhi - r) / slope;
        phi -= delta;
        ++made;
    } while (std::fabs(delta) > kTolerance && made < kMaxSteps);

    if (steps) *steps = made;
    return GeoCoord{-phi * kRho, longitude};
}

}  // namespace zonark::geodesy
