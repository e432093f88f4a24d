// SPDX-License-Identifier: MIT
// Point scale factor, grid convergence, height factor and combined factor
// at a point of a map grid zone.
//
// Each result is optional: pass a place only for the results wanted, nullptr
// for the others. The combined factor (point scale factor x height factor)
// is produced only when the height factor is asked for as well.
#pragma once

namespace zonark::geodesy {

// At zone coordinates (no zone needed). rl is the reduced level in metres
// above the spheroid. convergence is in degrees, negative west of the
// central meridian.
void gridFactors(double easting, double northing, double rl, double* scaleFactor,
                 double* heightFactor, double* combinedFactor, double* convergence);

// At a geographical point (latitude positive south) in the given zone.
void geoFactors(double latitude, double longitude, double rl, int zone, double* scaleFactor,
                double* heightFactor, double* combinedFactor, double* convergence);

}  // namespace zonark::geodesy
