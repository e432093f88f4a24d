// SPDX-License-Identifier: MIT
// The 7-parameter similarity (Helmert) transformation of geocentric
// coordinates in the coordinate-frame rotation convention (EPSG method
// 1032/9607), with the published Australian parameter sets.
//
//   [X']         [tx]                   [  1   rz  -ry ] [X]
//   [Y'] =       [ty] + (1 + s 1e-6)    [ -rz   1   rx ] [Y]
//   [Z']         [tz]                   [  ry  -rx   1 ] [Z]
//
// Glossary: tx, ty, tz translations in metres; rx, ry, rz rotations in
// arc-seconds (turned into radians when applied); s scale difference in
// parts per million. The reverse transformation negates every parameter,
// as the GDA2020 Technical Manual does (the error of that approximation is
// below 1e-7 m for these parameters).
//
// Sources: EPSG:8048 (GDA94 to GDA2020 (1)), EPSG:9459 (ATRF2014 to GDA2020
// (1), time-dependent, reference epoch 2020.0).
#pragma once

#include <string>
#include <variant>

#include "transformer/engine/geocentric.h"

namespace tesserant::engine {

struct Helmert {
    double tx = 0.0;
    double ty = 0.0;
    double tz = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    double scale = 0.0;
};

Cartesian applyHelmert(const Helmert& h, const Cartesian& in);

// Every parameter negated.
Helmert reversed(const Helmert& h);

// EPSG:8048, GDA94 to GDA2020; stated accuracy 0.01 m.
Helmert gda94ToGda2020();
inline constexpr double kGda94ToGda2020Accuracy = 0.01;

// EPSG:9459, ATRF2014 at `epoch` (decimal year) to GDA2020: the rotation
// rates times (epoch - 2020.0), every other parameter zero; stated accuracy
// 0.03 m. Valid for epochs 2005.0 to 2035.0; outside that, a message saying
// so instead of parameters.
std::variant<Helmert, std::string> atrf2014ToGda2020(double epoch);
inline constexpr double kAtrf2014ToGda2020Accuracy = 0.03;
inline constexpr double kAtrf2014FirstEpoch = 2005.0;
inline constexpr double kAtrf2014LastEpoch = 2035.0;

}  // namespace tesserant::engine
