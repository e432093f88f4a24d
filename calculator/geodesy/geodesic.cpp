// SPDX-License-Identifier: MIT
// Azimuths and distance between two points on the spheroid, and the
// direct problem.
//
// Source: Robbins, A.R. (1962), "Long lines on the spheroid", Empire Survey
// Review 16(125), pp. 301-309: closed series in the angular distance sigma,
// good for lines up to a few hundred kilometres. Neither direction iterates.
//
// Deliberate deviations and fixed choices:
//   - The inverse adds the 11-digit pi 3.1415926536 when it moves an
//     azimuth into the right quadrant, and every radian/degree step uses
//     rho = 57.295779513, so the azimuths agree with those long published.
//   - In the direct problem the step for the reduced latitude of point 2
//     divides sin(dlambda) by tan(alpha); for an azimuth of exactly 0 both
//     are 0. Since dlambda = atan(sin(alpha)/D), sin(dlambda)/tan(alpha) is
//     cos(alpha)/(D sqrt(1 + (sin(alpha)/D)^2)), which at alpha = 0 is 1/D:
//     the due-north point, the limit of ever smaller azimuths (and what an
//     azimuth of 360 gives).
//   - The reverse azimuth of the direct problem corrects the spherical
//     azimuth at point 2 by -(phi2 - psi2) tan(sigma/2) sin(alpha2), with
//     alpha2 from a one-argument arctangent. Taken literally that has the
//     wrong sign whenever the azimuth at point 2 points north of east-west
//     (for Flinders Peak - Buninyong it gives 127 10 25.10 instead of the
//     inverse's 127 10 25.07). The correction is applied here to the
//     azimuth the line really has at point 2, so that direct and inverse
//     agree to better than 0.001" for lines up to 300 km.
//
// Glossary:
//   phi1, phi2  latitudes, radians, south negative
//   dlambda     longitude difference 2 - 1, radians
//   nu1, nu2    prime-vertical radii of curvature at the two points
//   T1, T2      Robbins' auxiliary tangents at the two points
//   Q           denominator of the spherical forward azimuth
//   alpha12/21  azimuths 1->2 and 2->1, radians
//   sigma       angular distance of the line on the sphere of radius nu1
//   g, h        ep sin phi1 and ep cos phi1 cos alpha12
//   psi2        latitude of point 2 on the sphere, before its reduction
//   alpha2      spherical azimuth at point 2
#include "calculator/geodesy/geodesic.h"

#include <cmath>

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/datum.h"

namespace zonark::geodesy {

namespace {

double primeVerticalRadius(const DatumRecord& d, double phi) {
    const double cosPhi = std::cos(phi);
    return d.c / std::sqrt(1.0 + d.ep2 * cosPhi * cosPhi);
}

// Radians to degrees in 0 <= value < 360.
double azimuthDegrees(double radians) {
    double degrees = std::fmod(radians * kRho, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

}  // namespace

LineResult geodeticInverse(double latitude1, double longitude1, double latitude2,
                           double longitude2) {
    const DatumRecord& d = datumForComputing();
    const double phi1 = -latitude1 / kRho;
    const double phi2 = -latitude2 / kRho;
    const double dLambda = (longitude2 - longitude1) / kRho;
    const double sin1 = std::sin(phi1);
    const double cos1 = std::cos(phi1);
    const double sin2 = std::sin(phi2);
    const double cos2 = std::cos(phi2);
    const double sinDl = std::sin(dLambda);
    const double cosDl = std::cos(dLambda);
    const double nu1 = primeVerticalRadius(d, phi1);
    const double nu2 = primeVerticalRadius(d, phi2);

    const double t2 = (1.0 - d.e2) * std::tan(phi2) + d.e2 * nu1 * sin1 / (nu2 * cos2);
    const double q = t2 * cos1 - sin1 * cosDl;

    double alpha12;
    double alpha21;
    if (dLambda == 0.0) {
        alpha12 = phi1 > phi2 ? kPiShort : 0.0;
        alpha21 = phi1 < phi2 ? kPiShort : 0.0;
    } else {
        alpha12 = std::atan(sinDl / q);
        if (alpha12 < 0.0) alpha12 += kPiShort;
        if (longitude2 < longitude1) alpha12 += kPiShort;

        const double t1 = (1.0 - d.e2) * std::tan(phi1) + d.e2 * nu2 * sin2 / (nu1 * cos1);
        alpha21 = std::atan(std::sin(-dLambda) / (t1 * cos2 - sin2 * cosDl));
        if (alpha21 < 0.0) alpha21 += kPiShort;
        if (longitude2 > longitude1) alpha21 += kPiShort;
    }

    // Near a meridian sin(alpha12) is small, so the distance comes from Q.
    const double sinA = std::sin(alpha12);
    const double p = std::fabs(sinA) < 0.1 ? q / std::cos(alpha12) : sinDl / sinA;
    const double sigma = std::asin(std::cos(std::atan(t2)) * p);

    const double g = d.ep * sin1;
    const double h = d.ep * cos1 * std::cos(alpha12);
    const double g2 = g * g;
    const double h2 = h * h;
    const double s2 = sigma * sigma;
    const double s3 = s2 * sigma;
    const double s4 = s3 * sigma;
    const double s5 = s4 * sigma;
    const double distance = std::fabs(
        nu1 * sigma *
        (1.0 - s2 * h2 * (1.0 - h2) / 6.0 + s3 * g * h * (1.0 - 2.0 * h2) / 8.0 +
         s4 * (h2 * (4.0 - 7.0 * h2) - 3.0 * g2 * (1.0 - 7.0 * h2)) / 120.0 - s5 * g * h / 48.0));

    return LineResult{azimuthDegrees(alpha12), azimuthDegrees(alpha21), distance};
}

GeoLineEnd geodeticDirect(double latitude1, double longitude1, double azimuth, double distance) {
    const DatumRecord& d = datumForComputing();
    const double phi1 = -latitude1 / kRho;
    const double alpha = azimuth / kRho;
    const double sin1 = std::sin(phi1);
    const double cos1 = std::cos(phi1);
    const double sinA = std::sin(alpha);
    const double cosA = std::cos(alpha);
    const double g = d.ep * sin1;
    const double h = d.ep * cosA * cos1;
    const double g2 = g * g;
    const double h2 = h * h;
    const double nu1 = primeVerticalRadius(d, phi1);
    const double s0 = distance / nu1;
    const double s02 = s0 * s0;
    const double s03 = s02 * s0;
    const double s04 = s03 * s0;
    const double s05 = s04 * s0;

    const double sigma =
        s0 *
        (1.0 + s02 * h2 * (1.0 - h2) / 6.0 - s03 * g * h * (1.0 - 2.0 * h2) / 8.0 -
         s04 * (h2 * (4.0 - 17.0 * h2) - 3.0 * g2 * (1.0 - 7.0 * h2)) / 120.0 + s05 * g * h / 48.0);

    const double denom = cos1 / std::tan(sigma) - sin1 * cosA;
    const double dLambda = std::atan(sinA / denom);
    const double cosDl = std::cos(dLambda);
    // sin(dlambda)/tan(alpha), taken at its limit when the azimuth is exactly 0.
    const double ratio = sinA == 0.0 ? cosA / denom : std::sin(dLambda) / std::tan(alpha);
    const double psi2 = std::atan((ratio + sin1 * cosDl) / cos1);
    const double sinPsi2 = std::sin(psi2);

    const double alpha2Denom = cosA * std::cos(sigma) - std::tan(phi1) * std::sin(sigma);
    const double alpha2 = std::atan(sinA / alpha2Denom);

    const double dS = sinPsi2 - sin1;
    const double phi2 = std::atan((1.0 + d.ep2) * std::tan(psi2) *
                                  (1.0 - d.e2 * sin1 * (1.0 + (d.ep2 / 2.0) * dS * dS) / sinPsi2));

    // The correction belongs to the azimuth the line really has at point 2.
    // The one-argument arctangent gives that azimuth itself when it points
    // into the northern half (positive denominator) and its opposite
    // otherwise, and sin(alpha2) changes sign with it: so the correction is
    // added in the first case and subtracted in the second.
    const double correction = (phi2 - psi2) * std::tan(sigma / 2.0) * std::sin(alpha2);
    double reverse = azimuthDegrees(alpha2Denom > 0.0 ? alpha2 + correction : alpha2 - correction);
    if (azimuth > 180.0 && reverse > 180.0) reverse -= 180.0;
    if (azimuth < 180.0 && reverse < 180.0) reverse += 180.0;

    return GeoLineEnd{-phi2 * kRho, longitude1 + dLambda * kRho, reverse};
}

}  // namespace zonark::geodesy
