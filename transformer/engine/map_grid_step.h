// SPDX-License-Identifier: MIT
// The map grid side of a transformation: geographic coordinates to and from
// the 6-degree Transverse Mercator zones of AMG (ANS ellipsoid) and MGA
// (GRS80): scale factor 0.9996 on the central meridian (zone * 6 - 183
// degrees), false easting 500 000 m, false northing 10 000 000 m.
//
// The projection is Krueger's series to the sixth order in n as given by
// Karney, "Transverse Mercator with an accuracy of a few nanometers",
// J. Geodesy 85 (2011): the conformal latitude exactly, from tau' = tan of
// it; the Gauss-Schreiber coordinates xi', eta'; Krueger's series with the
// paper's coefficients alpha_j and beta_j, summed by Clenshaw's method in
// complex arithmetic; and the latitude back from the conformal latitude by
// its series in n. Within 5 nm of the exact projection up to
// 3900 km from the central meridian; the same series as GeographicLib's
// TransverseMercator and PROJ's "utm"/"tmerc", here in radians and without
// the convergence and scale, which every point would otherwise pay for.
// Points further than 15 degrees of longitude from the meridian are refused
// (OutsideMapGrid): no map grid user means them, and the series loses its
// accuracy beyond.
#pragma once

#include <array>

#include "tesserant/engine.h"
#include "transformer/convert/ellipsoid.h"

namespace tesserant::engine {

// The zone holding a longitude in degrees: 6-degree zones from 180 degrees
// west (zone 1) eastwards, 180 degrees east in zone 60; longitudes beyond
// +-180 are taken round the globe first. 0 for a longitude that is not a
// number.
int zoneOfLongitude(double degrees);

class MapGridProjection {
  public:
    explicit MapGridProjection(const Ellipsoid& ellipsoid);

    // Latitude and longitude in radians (east positive) to easting and
    // northing in the zone (1-60). Reason::None on success.
    Reason toGrid(double latitude, double longitude, int zone, double& easting,
                  double& northing) const;
    Reason toGeographic(double easting, double northing, int zone, double& latitude,
                        double& longitude) const;

  private:
    // Glossary: e the eccentricity, kA the scale factor times the
    // rectifying radius A, alpha and beta the coefficients of Krueger's
    // series, latitudeOfConformal those of the latitude's series in the
    // conformal latitude (index 1-6; 0 unused).
    double e_;
    double kA_;
    std::array<double, 7> alpha_;
    std::array<double, 7> beta_;
    std::array<double, 7> latitudeOfConformal_;
    double quarterMeridian_;  // metres on the grid, pole to equator
};

}  // namespace tesserant::engine
