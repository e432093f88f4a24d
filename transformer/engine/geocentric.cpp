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
    double phi = std::atan2(c.z, p * (1.0 - el.e2));
    for (int i = 0; i < kMaxIterations; ++i) {
        const double nu = primeVerticalRadius(el, phi);
        const double next = std::atan2(c.z + el.e2 * nu * std::sin(phi), p);
        const bool done = std::fabs(next - phi) < kTolerance;
        phi = next;
        if (done) break;
    }
    const double nu = primeVerticalRadius(el, phi);
    const double h = p * std::cos(phi) + c.z * std::sin(phi) - el.a * el.a / nu;
    return GeodeticPoint{phi, std::atan2(c.y, c.x), h};
}

}  // namespace tesserant::engine
