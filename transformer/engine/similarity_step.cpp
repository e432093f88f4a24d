// SPDX-License-Identifier: MIT
// A similarity step by a Newton iteration from the point itself; see
// similarity_step.h.
#include "transformer/engine/similarity_step.h"

#include <cmath>

#include "transformer/engine/quick_trig.h"

namespace tesserant::engine {

namespace {

// The geocentric position of a point and what the Jacobian's inverse needs.
struct Local {
    double sinPhi, cosPhi, sinLam, cosLam;
    double nu;  // prime vertical radius
    Cartesian x;
};

// The geocentric position from the sines and cosines of the point.
Cartesian geocentricOf(const Ellipsoid& el, Local& l, double height) {
    const double w = 1.0 - el.e2 * l.sinPhi * l.sinPhi;
    l.nu = el.a / std::sqrt(w);
    const double r = (l.nu + height) * l.cosPhi;
    return Cartesian{r * l.cosLam, r * l.sinLam, (l.nu * (1.0 - el.e2) + height) * l.sinPhi};
}

Local localAt(const Ellipsoid& el, const GeodeticPoint& p) {
    Local l;
    sineCosine(p.latitude, l.sinPhi, l.cosPhi);
    sineCosine(p.longitude, l.sinLam, l.cosLam);
    l.x = geocentricOf(el, l, p.height);
    return l;
}

// sin(a + d) and cos(a + d) from those of a, for d below 1e-4: the sine
// and cosine of d are short series.
void addAngle(double& sine, double& cosine, double d) {
    const double d2 = d * d;
    const double sinD = d * (1.0 - d2 / 6.0);
    const double cosD = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0);
    const double s = sine * cosD + cosine * sinD;
    cosine = cosine * cosD - sine * sinD;
    sine = s;
}

// Moves distances beyond this (metres) are no datum step of these
// programs: the general iteration takes them.
constexpr double kNearby = 1000.0;

}  // namespace

GeodeticPoint moveBySimilarity(const Ellipsoid& el, const Helmert& helmert,
                               const GeodeticPoint& point) {
    const Local at = localAt(el, point);
    const Cartesian target = applyHelmert(helmert, at.x);
    // The Jacobian's inverse at the point, applied to a geocentric change.
    const double w = 1.0 - el.e2 * at.sinPhi * at.sinPhi;
    const double meridian = el.a * (1.0 - el.e2) / (w * std::sqrt(w));
    const double northScale = 1.0 / (meridian + point.height);
    const double eastScale = 1.0 / ((at.nu + point.height) * at.cosPhi);
    auto step = [&](GeodeticPoint& p, const Cartesian& from) {
        const double dx = target.x - from.x;
        const double dy = target.y - from.y;
        const double dz = target.z - from.z;
        const double horizontal = at.cosLam * dx + at.sinLam * dy;
        p.latitude += (-at.sinPhi * horizontal + at.cosPhi * dz) * northScale;
        p.longitude += (-at.sinLam * dx + at.cosLam * dy) * eastScale;
        p.height += at.cosPhi * horizontal + at.sinPhi * dz;
    };
    const double moved =
        std::fabs(target.x - at.x.x) + std::fabs(target.y - at.x.y) + std::fabs(target.z - at.x.z);
    if (!(moved < kNearby) || !(std::fabs(at.cosPhi) > 1e-6)) {
        return geocentricToGeodetic(el, target);
    }
    GeodeticPoint p = point;
    step(p, at.x);
    // The first step moved the point by about 1e-7 radians: its sines and
    // cosines follow from the old ones.
    Local near = at;
    addAngle(near.sinPhi, near.cosPhi, p.latitude - point.latitude);
    addAngle(near.sinLam, near.cosLam, p.longitude - point.longitude);
    step(p, geocentricOf(el, near, p.height));
    return p;
}

}  // namespace tesserant::engine
