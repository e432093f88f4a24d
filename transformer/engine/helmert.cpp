// SPDX-License-Identifier: MIT
// The coordinate-frame Helmert transformation and the published parameters;
// see helmert.h.
#include "transformer/engine/helmert.h"

#include <cmath>

#include "common/text_format.h"
#include "transformer/convert/angles.h"

namespace tesserant::engine {

namespace {

// EPSG:9459 rotation rates, arc-seconds per year, and the reference epoch.
constexpr double kRateRx = 0.00150379;
constexpr double kRateRy = 0.00118346;
constexpr double kRateRz = 0.00120716;
constexpr double kReferenceEpoch = 2020.0;

}  // namespace

Cartesian applyHelmert(const Helmert& h, const Cartesian& in) {
    const double rx = arcSecondsToRadians(h.rx);
    const double ry = arcSecondsToRadians(h.ry);
    const double rz = arcSecondsToRadians(h.rz);
    const double k = 1.0 + h.scale * 1e-6;
    return Cartesian{h.tx + k * (in.x + rz * in.y - ry * in.z),
                     h.ty + k * (-rz * in.x + in.y + rx * in.z),
                     h.tz + k * (ry * in.x - rx * in.y + in.z)};
}

Helmert reversed(const Helmert& h) {
    return Helmert{-h.tx, -h.ty, -h.tz, -h.rx, -h.ry, -h.rz, -h.scale};
}

Helmert gda94ToGda2020() {
    return Helmert{0.06155, -0.01087, -0.04019, -0.0394924, -0.0327221, -0.0328979, -0.009994};
}

std::variant<Helmert, std::string> atrf2014ToGda2020(double epoch) {
    if (!(epoch >= kAtrf2014FirstEpoch && epoch <= kAtrf2014LastEpoch)) {
        return common::format(
            "Epoch %g is outside 2005.0-2035.0, where the ATRF2014 to GDA2020 "
            "transformation is valid.",
            epoch);
    }
    const double dt = epoch - kReferenceEpoch;
    Helmert h;
    h.rx = kRateRx * dt;
    h.ry = kRateRy * dt;
    h.rz = kRateRz * dt;
    return h;
}

}  // namespace tesserant::engine
