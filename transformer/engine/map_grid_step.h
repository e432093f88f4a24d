// SPDX-License-Identifier: MIT
// The map grid side of a transformation: geographic coordinates to and from
// the 6-degree Transverse Mercator zones of AMG (ANS ellipsoid) and MGA
// (GRS80): scale factor 0.9996 on the central meridian (zone * 6 - 183
// degrees), false easting 500 000 m, false northing 10 000 000 m.
//
// The projection is Krueger's series to the sixth order in the third
// flattening n, in the form of Karney, "Transverse Mercator with an
// accuracy of a few nanometers", J. Geodesy 85 (2011): within 5 nm of the
// exact projection up to 3900 km from the central meridian, as in
// GeographicLib's TransverseMercator and PROJ's "utm".
//
// Glossary (Karney 2011): tau = tan(phi); tau' = tan(chi), chi the
// conformal latitude; xi', eta' the coordinates on the conformal sphere;
// xi, eta the same scaled by A, the rectifying radius; alpha and beta the
// coefficients of the forward and reverse series.
//
// Points further than 15 degrees of longitude from the meridian are
// refused (OutsideMapGrid): no map grid user means them.
#pragma once

#include <array>

#include "tesserant/engine.h"
#include "transformer/convert/ellipsoid.h"

namespace tesserant::engine {

// The zone holding a longitude in degrees, by the one zone rule of
// map_grid::zoneOf, longitudes beyond +-180 taken round the globe first; 0
// for a longitude that is not a number.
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
    static constexpr int kOrder = 6;
    double e_;        // eccentricity
    double e2m_;      // 1 - e^2
    double scaledA_;  // k0 A
    double quarterMeridian_;
    std::array<double, kOrder + 1> alpha_{};
    std::array<double, kOrder + 1> beta_{};
};

}  // namespace tesserant::engine
