// SPDX-License-Identifier: MIT
// Grid bearing and spheroidal distance between two points of a map grid
// zone, and the second point from a grid bearing and spheroidal distance.
//
// Source: the plane computations of the Transverse Mercator projection with
// arc-to-chord corrections and the line scale factor (Redfearn's terms), as
// printed in the Geocentric Datum of Australia Technical Manual (ICSM),
// "Grid computations". Closed formulas, evaluated once; good for lines of a
// zone up to some tens of kilometres.
//
// The mean radius uses the latitudes of the two points found with the
// zone-55 inverse: only the latitude is used, and it does not depend on the
// zone.
//
// Glossary:
//   E'           easting from the central meridian (E - 500000), metres
//   dE, dN       coordinate differences of the line, metres
//   R            k0 times the geometric mean radius c/(1 + ep2 cos^2 phi_m)
//                at the mean latitude phi_m of the two ends
//   theta        plane bearing of the chord, radians
//   L            grid (chord) distance; s spheroidal distance = L/K
//   K            line scale factor
//   delta1/2     arc-to-chord corrections at the ends, radians
//   beta         grid bearing, degrees
#include "calculator/geodesy/grid_line.h"

#include <cmath>

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/datum.h"
#include "calculator/geodesy/transverse_mercator.h"

namespace zonark::geodesy {

namespace {

// The latitude of a grid point, degrees; the zone does not matter.
double latitudeOf(double easting, double northing) {
    return gridToGeo(55, easting, northing).latitude;
}

// k0 times the geometric mean radius at the mean of two latitudes (degrees).
double meanRadius(const DatumRecord& d, double latitudeA, double latitudeB) {
    const double cosM = std::cos(((latitudeA + latitudeB) / 2.0) / kRho);
    return kK0 * d.c / (1.0 + d.ep2 * cosM * cosM);
}

// Brings a bearing into 0 <= value < 360 after one half or full turn.
double normalizeBearing(double degrees) {
    if (degrees < 0.0) degrees += 360.0;
    if (degrees >= 360.0) degrees -= 360.0;
    return degrees;
}

}  // namespace

LineResult gridBearingDistance(double e1, double n1, double e2, double n2) {
    const DatumRecord& d = datumForComputing();
    const double r = meanRadius(d, latitudeOf(e1, n1), latitudeOf(e2, n2));
    const double r2 = r * r;

    const double e1p = e1 - kFalseEasting;
    const double e2p = e2 - kFalseEasting;
    const double dE = e2p - e1p;
    const double dN = n2 - n1;
    const double theta = std::atan2(dE, dN);
    const double chord = std::sqrt(dE * dE + dN * dN);

    const double q = (e1p * e1p + e1p * e2p + e2p * e2p) / (6.0 * r2);
    const double lineScale = kK0 * (1.0 + q * (1.0 + q / 6.0));

    const double a1 = 2.0 * e1p + e2p;
    const double delta1 = -dN * a1 * (1.0 - a1 * a1 / (27.0 * r2)) / (6.0 * r2);
    const double a2 = 2.0 * e2p + e1p;
    const double delta2 = dN * a2 * (1.0 - a2 * a2 / (27.0 * r2)) / (6.0 * r2);

    return LineResult{normalizeBearing((theta - delta1) * kRho),
                      normalizeBearing((theta - delta2) * kRho + 180.0), chord / lineScale};
}

GridLineEnd gridFromBearingDistance(double e1, double n1, double bearing, double distance) {
    const DatumRecord& d = datumForComputing();
    const double beta = bearing / kRho;
    const double dE0 = kK0 * distance * std::sin(beta);
    const double dN0 = kK0 * distance * std::cos(beta);

    const double r = meanRadius(d, latitudeOf(e1, n1), latitudeOf(e1 + dE0, n1 + dN0));
    const double r2 = r * r;

    const double e1p = e1 - kFalseEasting;
    const double ep = e1p + dE0 - e1p * dN0 * dN0 / (2.0 * r2) - dE0 * dN0 * dN0 / (6.0 * r2);
    const double e2p = ep + (ep * ep * ep - e1p * e1p * e1p) / (6.0 * r2);

    const double n2 = n1 + dN0 + dN0 * e2p * e2p / (2.0 * r2) - dE0 * dE0 * dN0 / (6.0 * r2);
    const double reverse = bearing + 180.0 - kRho * (e1p + e2p) * dN0 / (2.0 * r2);

    return GridLineEnd{e2p + kFalseEasting, n2, normalizeBearing(reverse)};
}

}  // namespace zonark::geodesy
