// SPDX-License-Identifier: MIT
// The stored datum records and the one active record.
//
// Values are those published for the two Australian datums:
//   AGD66 - Australian National Spheroid, a = 6378160, 1/f = 298.25;
//   GDA94 - GRS80, a = 6378137, 1/f = 298.257222101
// (GDA Technical Manual, Geoscience Australia / ICSM). They are kept as the
// fixed decimals surveyors' tables were computed with, not recomputed from a
// and f, so the ANS meridian coefficients stay rounded to four decimals and
// the VicGrid constants to the millimetre.
//
// What the derived constants are (the stored decimals are what counts):
//   e2   = f(2 - f);  ep2 = e2/(1 - e2);  ep = sqrt(ep2);  c = a/(1 - f)
//   G    = a*A0*pi/180, A0 = 1 - e2/4 - 3e2^2/64 - 5e2^3/256
//   A2   = a*(3/8)(e2 + e2^2/4 + 15e2^3/128)
//   A4   = a*(15/256)(e2^2 + 3e2^3/4);  A6 = a*(35/3072)e2^3
//   c1..c4 with n = f/(2 - f): 3n/2 - 27n^3/32, 21n^2/16 - 55n^4/32,
//          151n^3/96, 1097n^4/512
//   vgN, vgK = a*F, vgRho0: Lambert conformal conic, standard parallels
//          36 S and 38 S, origin 37 S 145 E (signed: southern cone).
#include "calculator/geodesy/datum.h"

namespace zonark::geodesy {

namespace {

constexpr DatumRecord kNoDatum{};

constexpr DatumRecord kAgd66{
    .code = 66,
    .a = 6378160.0,
    .f = 0.003352891869237217,
    .e2 = 0.006694541855,
    .ep2 = 0.006739660796,
    .ep = 0.0820954371,
    .c = 6399617.225,
    .G = 111133.348785,
    .A2 = 16038.9546,
    .A4 = 16.8331,
    .A6 = 0.0218,
    .c1 = 0.002518887693,
    .c2 = 0.000003701129,
    .c3 = 0.000000007448,
    .c4 = 0.000000000017,
    .vgFalseEasting = 2500000.0,
    .vgFalseNorthing = 4500000.0,
    .vgOriginLatitude = -37.0,
    .vgCentralMeridian = 145.0,
    .vgRho0 = 8472661.32,
    .vgK = -12849380.542,
    .vgN = -0.601846105,
};

constexpr DatumRecord kGda94{
    .code = 94,
    .a = 6378137.0,
    .f = 0.003352810681182319,
    .e2 = 0.006694380023,
    .ep2 = 0.006739496775,
    .ep = 0.0820944382,
    .c = 6399593.626,
    .G = 111132.95254956,
    .A2 = 16038.50841,
    .A4 = 16.83220089,
    .A6 = 0.021800767,
    .c1 = 0.002518826597,
    .c2 = 0.000003700949,
    .c3 = 0.000000007448,
    .c4 = 0.000000000017,
    .vgFalseEasting = 2500000.0,
    .vgFalseNorthing = 2500000.0,
    .vgOriginLatitude = -37.0,
    .vgCentralMeridian = 145.0,
    .vgRho0 = 8472630.518,
    .vgK = -12849334.584,
    .vgN = -0.601846105,
};

// The active record; a copy, so selecting sets every field. One per thread:
// the calculator has a single thread, and the library's functions
// (include/tesserant/geodesy.h) select the datum they are given on the
// calling thread without disturbing another thread's computation.
thread_local DatumRecord active = kNoDatum;

}  // namespace

const DatumRecord& datumRecord(int code) {
    if (code == 66) return kAgd66;
    if (code == 94) return kGda94;
    return kNoDatum;
}

void selectDatum(int code) {
    if (code == 66 || code == 94) active = datumRecord(code);
}

const DatumRecord& activeDatum() {
    return active;
}

const DatumRecord& datumForComputing() {
    if (active.code == 0) selectDatum(66);
    return active;
}

void clearDatum() {
    active = kNoDatum;
}

}  // namespace zonark::geodesy
