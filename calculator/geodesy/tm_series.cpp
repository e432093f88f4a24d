// SPDX-License-Identifier: MIT
// Transverse Mercator projection by Redfearn's series.
//
// Source: Redfearn, J.C.B. (1948), "Transverse Mercator formulae", Empire
// Survey Review 9(69), in the form printed in the Geocentric Datum of
// Australia Technical Manual (ICSM), sections "Geographical to grid" and
// "Grid to geographical". The northing and latitude series run to the eighth
// power of the longitude difference (or scaled easting), the easting and
// longitude series to the seventh.
//
// Deliberate choices, kept so that results agree to the millimetre with the
// published grid values:
//   - the meridian distance uses the datum's stored G, A2, A4, A6 and the
//     foot-point latitude its stored c1..c4 (not recomputed from e2);
//   - degrees and radians meet through rho = 57.295779513;
//   - the northing is turned back into a meridian distance with the stored
//     reciprocal of k0.
//
// Glossary (phi' replaces phi in the inverse):
//   phi      latitude, radians, signed (south negative) = -latitude/rho
//   lambda0  central meridian, degrees east
//   omega    longitude difference from lambda0, radians
//   t        tan phi; t2, t4, t6 its powers
//   psi      nu/rho_m = 1 + ep2 cos^2 phi (prime-vertical over meridian radius)
//   nu       prime-vertical radius of curvature = c/sqrt(psi)
//   W        omega cos phi
//   m        meridian distance from the equator
//   sigma    rectifying latitude, radians, of the scaled northing
//   x        easting from the central meridian over (k0 nu)
#include "calculator/geodesy/tm_series.h"

#include <cmath>

#include "calculator/geodesy/constants.h"

namespace zonark::geodesy::detail {

double meridianDistance(const DatumRecord& d, double phi) {
    return d.G * (phi * kRho) - d.A2 * std::sin(2.0 * phi) + d.A4 * std::sin(4.0 * phi) -
           d.A6 * std::sin(6.0 * phi);
}

double footPointLatitude(const DatumRecord& d, double northing, const TmScale& scale) {
    const double mr = (northing - kFalseNorthing) * scale.inverseK0;
    const double sigma = mr / (d.G * kRho);
    return sigma + d.c1 * std::sin(2.0 * sigma) + d.c2 * std::sin(4.0 * sigma) +
           d.c3 * std::sin(6.0 * sigma) + d.c4 * std::sin(8.0 * sigma);
}

GridCoord tmForward(const DatumRecord& d, double lambda0, const TmScale& scale, double latitude,
                    double longitude) {
    const double k0 = scale.k0;
    const double phi = -latitude / kRho;
    const double omega = (longitude - lambda0) / kRho;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double t = std::tan(phi);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double psi = 1.0 + d.ep2 * cosPhi * cosPhi;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi3 * psi;
    const double nu = d.c / std::sqrt(psi);
    const double w = omega * cosPhi;
    const double w2 = w * w;
    const double w4 = w2 * w2;
    const double w6 = w4 * w2;

    const double east = 1.0 + (w2 / 6.0) * (psi - t2) +
                        (w4 / 120.0) * (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 8.0 * t2) -
                                        2.0 * psi * t2 + t4) +
                        (w6 / 5040.0) * (61.0 - 479.0 * t2 + 179.0 * t4 - t6);

    const double m = meridianDistance(d, phi);
    const double north =
        0.5 + (w2 / 24.0) * (4.0 * psi2 + psi - t2) +
        (w4 / 720.0) * (8.0 * psi4 * (11.0 - 24.0 * t2) - 28.0 * psi3 * (1.0 - 6.0 * t2) +
                        psi2 * (1.0 - 32.0 * t2) - 2.0 * psi * t2 + t4) +
        (w6 / 40320.0) * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6);

    return GridCoord{kFalseEasting + k0 * nu * w * east,
                     kFalseNorthing + k0 * (m + nu * sinPhi * cosPhi * omega * omega * north)};
}

GeoCoord tmInverse(const DatumRecord& d, double lambda0, const TmScale& scale, double easting,
                   double northing) {
    const double phiF = footPointLatitude(d, northing, scale);
    const double cosF = std::cos(phiF);
    const double t = std::tan(phiF);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double psi = 1.0 + d.ep2 * cosF * cosF;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi3 * psi;
    const double nu = d.c / std::sqrt(psi);
    const double x = (easting - kFalseEasting) / (scale.k0 * nu);
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double x6 = x4 * x2;
    const double x8 = x4 * x4;

    const double lat =
        x2 / 2.0 - (x4 / 24.0) * (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) +
        (x6 / 720.0) * (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                        15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) +
                        180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4) -
        (x8 / 40320.0) * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);
    const double phi = phiF - t * psi * lat;

    const double lon = 1.0 - (x2 / 6.0) * (psi + 2.0 * t2) +
                       (x4 / 120.0) * (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) +
                                       72.0 * psi * t2 + 24.0 * t4) -
                       (x6 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);

    return GeoCoord{-phi * kRho, lambda0 + kRho * (x / cosF) * lon};
}

}  // namespace zonark::geodesy::detail
