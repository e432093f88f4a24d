// SPDX-License-Identifier: MIT
// Geographic <-> geocentric conversion; formulas in geocentric.h.
#include "transformer/engine/geocentric.h"

#include <cmath>

namespace tesserant::engine {

Cartesian geodeticToGeocentric(const Ellipsoid& el, const GeodeticPoint& p) {
    const double nu = primeVerticalRadius(el, p.latitude);
    const double cosPhi = std::cos(p.latitude);
    return Cartesian{(nu + p.height) * cosPhi * std::cos(p.longitude),
                     (nu + p.height) * cosPhi * std::sin(p.longitude),
                     (nu * (1.0 - el.e2) + p.height) * std::sin(p.latitude)};
}

GeodeticPoint geocentricToGeodetic(const Ellipsoid& el, const Cartesian& c) {
    constexpr int kMaxIterations = 20;
    constexpr double kTolerance = 1e-15;
    const double p = std::hypot(c.x, c.y);
    // Bowring's latitude (from the parametric latitude of the point's
    // projection, as PROJ's "cart" gives it) starts the iteration: within
    // 1e-15 rad of the answer near the Earth's surface, so one step
    // confirms it where the classic start needed seven.
    const double za = c.z * el.a;
    const double pb = p * el.b;
    const double r = std::hypot(za, pb);
    double phi = 0.0;
    if (r > 0.0) {
        const double sinU = za / r;
        const double cosU = pb / r;
        phi = std::atan2(c.z + el.ep2 * el.b * sinU * sinU * sinU,
                         p - el.e2 * el.a * cosU * cosU * cosU);
    }
    for (int i = 0; i < kMaxIterations; ++i) {
        const double s = std::sin(phi);
        const double nu = el.a / std::sqrt(1.0 - el.e2 * s * s);
        const double next = std::atan2(c.z + el.e2 * nu * s, p);
        const bool done = std::fabs(next - phi) < kTolerance;
        phi = next;
        if (done) break;
    }
    const double s = std::sin(phi);
    const double nu = el.a / std::sqrt(1.0 - el.e2 * s * s);
    const double h = p * std::cos(phi) + c.z * s - el.a * el.a / nu;
    return GeodeticPoint{phi, std::atan2(c.y, c.x), h};
}

}  // namespace tesserant::engine
