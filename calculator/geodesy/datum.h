// SPDX-License-Identifier: MIT
// The two datums the calculator works on and the one active datum.
//
// AGD66 on the ANS spheroid (code 66, map grid AMG) and GDA94 on GRS80
// (code 94, map grid MGA). Every constant is stored as a fixed decimal, never
// derived from a and f at run time: the published grid values were computed
// with these decimals (the ANS meridian coefficients, for instance, are
// rounded to four decimals), so the results must be as well.
#pragma once

namespace zonark::geodesy {

struct DatumRecord {
    int code = 0;  // 66 or 94; 0 while no datum has been chosen

    double a = 0.0;    // semi-major axis, m (stored, not read by any formula)
    double f = 0.0;    // flattening (stored, not read by any formula)
    double e2 = 0.0;   // first eccentricity squared
    double ep2 = 0.0;  // second eccentricity squared
    double ep = 0.0;   // second eccentricity
    double c = 0.0;    // polar radius of curvature a/(1 - f), m

    // Meridian distance m = G*(lat deg) - A2 sin 2phi + A4 sin 4phi - A6 sin 6phi.
    double G = 0.0;  // m per degree of latitude
    double A2 = 0.0;
    double A4 = 0.0;
    double A6 = 0.0;

    // Foot-point latitude phi' = s + c1 sin 2s + c2 sin 4s + c3 sin 6s + c4 sin 8s.
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double c4 = 0.0;

    // VicGrid / VicGrid94 Lambert conformal conic (parallels 36 S, 38 S,
    // origin 37 S 145 E).
    double vgFalseEasting = 0.0;     // m
    double vgFalseNorthing = 0.0;    // m
    double vgOriginLatitude = 0.0;   // degrees, signed, south negative
    double vgCentralMeridian = 0.0;  // degrees east
    double vgRho0 = 0.0;             // radius of the origin parallel, m
    double vgK = 0.0;                // mapping radius constant a*F, signed, m
    double vgN = 0.0;                // cone constant, signed
};

// The stored record for a datum code (66 or 94); any other code gives the
// record with code 0 (no datum).
const DatumRecord& datumRecord(int code);

// Makes datum 66 or 94 active; any other code changes nothing.
void selectDatum(int code);

// The active record as it stands (code 0 until a datum is selected). The
// pseudo-grid operations read it this way.
const DatumRecord& activeDatum();

// The active record for a computation: when no datum has been chosen yet,
// AGD66 is selected first. The zone, factor, geodesic and VicGrid operations
// read it this way.
const DatumRecord& datumForComputing();

// Returns the active record to "no datum chosen" (code 0). For start-up
// state in tests; the program itself never needs it.
void clearDatum();

}  // namespace zonark::geodesy
