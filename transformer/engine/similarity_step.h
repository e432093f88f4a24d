// SPDX-License-Identifier: MIT
// A similarity (Helmert) step on geodetic coordinates: the point to
// geocentric X, Y, Z, the Helmert, and back to latitude, longitude and
// height.
//
// The way back is not the general iteration from scratch: the point moved
// by metres, so its old geodetic position is within a few 1e-7 radians of
// the new one. From there, with the Jacobian J of the geodetic to
// geocentric conversion at the old position,
//
//   p1 = p + J^-1 (X' - X(p)),   p2 = p1 + J^-1 (X' - X(p1)),
//
// where J^-1 is exact and cheap because J's columns are orthogonal:
//
//   dphi    = (-sin phi cos lam dX - sin phi sin lam dY + cos phi dZ) / (M + h)
//   dlambda = (-sin lam dX + cos lam dY) / ((nu + h) cos phi)
//   dh      =  cos phi cos lam dX + cos phi sin lam dY + sin phi dZ
//
// (M and nu the meridian and prime vertical radii). The first step leaves
// an error of about d^2 / R (0.4 micrometres for d = 1.5 m), the second
// about d / R of that: below the rounding of the coordinates. Points that
// move further (a damaged parameter set) take the general iteration.
#pragma once

#include "transformer/convert/ellipsoid.h"
#include "transformer/engine/geocentric.h"
#include "transformer/engine/helmert.h"

namespace tesserant::engine {

GeodeticPoint moveBySimilarity(const Ellipsoid& ellipsoid, const Helmert& helmert,
                               const GeodeticPoint& point);

}  // namespace tesserant::engine
