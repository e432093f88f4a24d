// SPDX-License-Identifier: MIT
// Interpolating the fields of a geoid model's nodes at a point of a cell.
//
// Bilinear: the four nodes of the cell, with the NTv2 grids' formula
//     v = vSE + (vSW - vSE) x + (vNE - vSE) y + (vSE + vNW - vSW - vNE) x y,
// x and y the point's place in the cell as fractions of the spacings. It is
// the value PROJ's vgridshift gives between the same nodes.
//
// Bicubic: EPSG method 1048 (Geographic3D to GravityRelatedHeight, AUSGeoid
// v2) as Geoscience Australia's geoid software computes it: the bicubic
// patch of Numerical Recipes (Press et al., 2nd ed., section 3.6, bcucof and
// bcuint) over the cell, fitted to the values, the first derivatives and the
// cross derivative at its four corners, each derivative taken as the
// central difference of the neighbouring nodes (in node steps)
//     fx = (f[i+1][j] - f[i-1][j]) / 2,   fxy = (f[i+1][j+1] - f[i+1][j-1] - f[i-1][j+1] +
//     f[i-1][j-1]) / 4,
// so that it uses the 16 nodes around the point. With derivatives taken
// that way the patch is the product of two one-dimensional cubic Hermite
// curves with central-difference tangents (Catmull-Rom splines), so here it
// is computed as that product: four weights along each axis,
//     w(-1) = -t (1 - t)^2 / 2,   w(0) = (3t^3 - 5t^2 + 2) / 2,
//     w(1) = (-3t^3 + 4t^2 + t) / 2,   w(2) = t^2 (t - 1) / 2,
// applied to the 4 x 4 nodes. At a node (t = 0) the weights are 0, 1, 0, 0,
// so the value there is the node's own.
//
// Glossary: x grows westward (the column index of an NTv2 file does), y
// northward; the patch is symmetric in both, so the direction does not
// change a figure.
#pragma once

#include <array>

#include "transformer/geoid/model_file.h"

namespace tesserant::geoid {

// Each field is interpolated on its own, by the same operations in the same
// order whatever the number of fields: N alone (K = 1) is, to the last bit,
// field 1 of the three.

// The nodes around a point for the bicubic: nodes[4 i + j] is the node i - 1
// rows north and j - 1 columns west of the cell's south-east node.
template <std::size_t K>
using NodeBlockOf = std::array<FieldsOf<K>, 16>;
using NodeBlock = NodeBlockOf<3>;

template <std::size_t K>
inline FieldsOf<K> bilinear(const FieldsOf<K>& se, const FieldsOf<K>& sw, const FieldsOf<K>& ne,
                            const FieldsOf<K>& nw, double x, double y) {
    FieldsOf<K> value;
    for (std::size_t f = 0; f < K; ++f) {
        value[f] = se[f] + (sw[f] - se[f]) * x + (ne[f] - se[f]) * y +
                   (se[f] + nw[f] - sw[f] - ne[f]) * x * y;
    }
    return value;
}

// The Catmull-Rom weights of the nodes at -1, 0, 1 and 2 for a point at t.
inline std::array<double, 4> cubicWeights(double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    return {0.5 * (-t3 + 2.0 * t2 - t), 0.5 * (3.0 * t3 - 5.0 * t2 + 2.0),
            0.5 * (-3.0 * t3 + 4.0 * t2 + t), 0.5 * (t3 - t2)};
}

template <std::size_t K>
inline FieldsOf<K> bicubic(const NodeBlockOf<K>& nodes, double x, double y) {
    const std::array<double, 4> wx = cubicWeights(x);
    const std::array<double, 4> wy = cubicWeights(y);
    FieldsOf<K> value{};
    for (std::size_t i = 0; i < 4; ++i) {
        FieldsOf<K> along{};  // row i interpolated along x
        for (std::size_t j = 0; j < 4; ++j) {
            for (std::size_t f = 0; f < K; ++f) along[f] += wx[j] * nodes[4 * i + j][f];
        }
        for (std::size_t f = 0; f < K; ++f) value[f] += wy[i] * along[f];
    }
    return value;
}

}  // namespace tesserant::geoid
