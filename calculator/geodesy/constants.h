// SPDX-License-Identifier: MIT
// Fixed constants shared by the calculator's projections and conversions.
//
// The degree/radian factor is the 11-significant-digit value 57.295779513
// rather than 180/pi: results match the values surveyors have long checked
// against only when this factor is used, so it is used wherever degrees and
// radians meet. The other short decimals (pi in the geodesic inverse, pi/4 in
// the VicGrid inverse, 1/k0) are stored for the same reason.
#pragma once

namespace zonark::geodesy {

// Degrees per radian, and its reciprocal.
inline constexpr double kRho = 57.295779513;
inline constexpr double kRadiansPerDegree = 0.017453292519968373;

// pi as the geodesic inverse uses it.
inline constexpr double kPiShort = 3.1415926536;
// pi/4 as the VicGrid inverse uses it (the forward uses atan(1)).
inline constexpr double kQuarterPiShort = 0.7853981634;

// Map grid zones (AMG, MGA): central scale factor, its stored reciprocal,
// false origin, zone width.
inline constexpr double kK0 = 0.9996;
inline constexpr double kInverseK0 = 1.0004001600640255;
inline constexpr double kFalseEasting = 500000.0;
inline constexpr double kFalseNorthing = 10000000.0;
inline constexpr int kZoneWidth = 6;

// Pseudo-AMG grid: one Transverse Mercator plane on 145 degrees east,
// scale factor 1, with the map grid's false origin.
inline constexpr double kPseudoCentralMeridian = 145.0;

}  // namespace zonark::geodesy
