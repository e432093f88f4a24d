// SPDX-License-Identifier: MIT
// Point scale factor, grid convergence, height factor and combined factor
// of the map grid zones.
//
// Source: Redfearn's series for the point scale factor and the grid
// convergence, from grid coordinates and from geographicals, as printed in
// the Geocentric Datum of Australia Technical Manual (ICSM). The height
// factor reduces a distance at a reduced level h to the spheroid with the
// geometric mean radius r of the meridian and prime-vertical radii:
// 1 - h/(r + h). The combined factor is point scale factor x height factor.
//
// The two routes (from grid, from geographicals) agree to better than 1e-10
// in the scale factor and 0.00001" in the convergence.
//
// Glossary:
//   phi, phi'  latitude / foot-point latitude, radians, south negative
//   omega      longitude difference from the central meridian, radians
//   t, t2, t4  tan of the latitude used, and its powers
//   psi        1 + ep2 cos^2 (latitude used): prime-vertical / meridian radius
//   nu         prime-vertical radius c/sqrt(psi)
//   r          geometric mean radius c/psi
//   E'         easting from the central meridian, metres
//   x          E'/(k0 nu)
//   q          E'^2/(k0 r)^2
//   W          omega cos phi
//   gamma      grid convergence, radians (negative west of the central meridian)
//   k          point scale factor
#include "calculator/geodesy/factors.h"

#include <cmath>

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/datum.h"
#include "calculator/geodesy/tm_series.h"
#include "calculator/geodesy/zones.h"

namespace zonark::geodesy {

namespace {

// Hands out the results the caller asked for.
void deliver(double k, double gamma, double r, double rl, double* scaleFactor, double* heightFactor,
             double* combinedFactor, double* convergence) {
    if (scaleFactor) *scaleFactor = k;
    if (convergence) *convergence = gamma * kRho;
    if (heightFactor) {
        const double h = 1.0 - rl / (r + rl);
        *heightFactor = h;
        if (combinedFactor) *combinedFactor = k * h;
    }
}

}  // namespace

void gridFactors(double easting, double northing, double rl, double* scaleFactor,
                 double* heightFactor, double* combinedFactor, double* convergence) {
    const DatumRecord& d = datumForComputing();
    const double phiF = detail::footPointLatitude(d, northing, detail::kZoneScale);
    const double cosF = std::cos(phiF);
    const double t = std::tan(phiF);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double psi = 1.0 + d.ep2 * cosF * cosF;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi3 * psi;
    const double nu = d.c / std::sqrt(psi);
    const double r = d.c / psi;
    const double e = easting - kFalseEasting;
    const double x = e / (kK0 * nu);
    const double x3 = x * x * x;
    const double x5 = x3 * x * x;
    const double x7 = x5 * x * x;

    const double gamma =
        t * (-x + (x3 / 3.0) * (-2.0 * psi2 + 3.0 * psi + t2) -
             (x5 / 15.0) * (psi4 * (11.0 - 24.0 * t2) - 3.0 * psi3 * (8.0 - 23.0 * t2) +
                            5.0 * psi2 * (3.0 - 14.0 * t2) + 30.0 * psi * t2 + 3.0 * t4) +
             (x7 / 315.0) * (17.0 + 77.0 * t2 + 105.0 * t4 + 45.0 * t2 * t4));

    const double kr = kK0 * r;
    const double q = (e * e) / (kr * kr);
    const double k = kK0 * (1.0 + q / 2.0 +
                            (q * q / 24.0) * (4.0 * psi * (1.0 - 6.0 * t2) -
                                              3.0 * (1.0 - 16.0 * t2) - 24.0 * t2 / psi) +
                            q * q * q / 720.0);

    deliver(k, gamma, r, rl, scaleFactor, heightFactor, combinedFactor, convergence);
}

void geoFactors(double latitude, double longitude, double rl, int zone, double* scaleFactor,
                double* heightFactor, double* combinedFactor, double* convergence) {
    const DatumRecord& d = datumForComputing();
    const double phi = -latitude / kRho;
    const double omega = (longitude - centralMeridian(zone)) / kRho;
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double t2 = tanPhi * tanPhi;
    const double psi = 1.0 + d.ep2 * cosPhi * cosPhi;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi3 * psi;
    const double r = d.c / psi;
    const double w = omega * cosPhi;
    const double w2 = w * w;
    const double w4 = w2 * w2;
    const double w6 = w4 * w2;

    const double gamma = std::sin(phi) * omega *
                         (-1.0 - (w2 / 3.0) * (2.0 * psi2 - psi) -
                          (w4 / 15.0) * (psi4 * (11.0 - 24.0 * t2) - psi3 * (11.0 - 36.0 * t2) +
                                         2.0 * psi2 * (1.0 - 7.0 * t2) + psi * t2) -
                          (w6 / 315.0) * (17.0 - 26.0 * t2 + 2.0 * t2 * t2));

    const double k =
        kK0 *
        (1.0 + (w2 / 2.0) * psi +
         (w4 / 24.0) * (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 24.0 * t2) - 4.0 * psi * t2) +
         (w6 / 720.0) * (61.0 - 148.0 * t2 + 16.0 * t2 * t2));

    deliver(k, gamma, r, rl, scaleFactor, heightFactor, combinedFactor, convergence);
}

}  // namespace zonark::geodesy
