// SPDX-License-Identifier: MIT
// Redfearn's Transverse Mercator series, shared by the map grid zones
// (k0 0.9996) and the pseudo-AMG plane (scale factor 1). Internal to the
// geodesy library.
#pragma once

#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/coordinates.h"
#include "calculator/geodesy/datum.h"

namespace zonark::geodesy::detail {

// Scale of the plane: the central scale factor and the stored reciprocal
// used to turn a northing back into a meridian distance.
struct TmScale {
    double k0;
    double inverseK0;
};

inline constexpr TmScale kZoneScale{kK0, kInverseK0};
inline constexpr TmScale kUnitScale{1.0, 1.0};

// Meridian distance from the equator to a signed latitude in radians.
double meridianDistance(const DatumRecord& d, double phi);

// Foot-point latitude (signed radians) of a northing.
double footPointLatitude(const DatumRecord& d, double northing, const TmScale& scale);

GridCoord tmForward(const DatumRecord& d, double lambda0, const TmScale& scale, double latitude,
                    double longitude);

GeoCoord tmInverse(const DatumRecord& d, double lambda0, const TmScale& scale, double easting,
                   double northing);

}  // namespace zonark::geodesy::detail
