// SPDX-License-Identifier: MIT
// Sines, cosines and the conformal latitude's sigma at a fraction of the
// library's cost, where every point takes several of them: Taylor series
// whose left-out terms lie below 1e-17 in the ranges they are used in,
// within a few units in the last place of the library's values.
#pragma once

#include <array>
#include <cmath>

namespace tesserant::engine {

// The Taylor series of sin x / x and of cos x in z = x^2, to x^17 and x^16,
// taken together: for |x| <= pi/4 the terms left out are below 1e-17.
using QuickPair = double __attribute__((vector_size(16)));
inline constexpr std::array<QuickPair, 9> kSineCosineSeries = {
    {{1.0, 1.0},
     {-1.0 / 6, -1.0 / 2},
     {1.0 / 120, 1.0 / 24},
     {-1.0 / 5040, -1.0 / 720},
     {1.0 / 362880, 1.0 / 40320},
     {-1.0 / 39916800, -1.0 / 3628800},
     {1.0 / 6227020800, 1.0 / 479001600},
     {-1.0 / 1307674368000, -1.0 / 87178291200},
     {1.0 / 355687428096000, 1.0 / 20922789888000}}};

inline constexpr double kQuarterPi = 0.78539816339744828;

// sin x and cos x for |x| <= pi/4, by Horner's scheme, the highest terms
// first.
inline void quickSineCosine(double x, double& sine, double& cosine) {
    const double z = x * x;
    const QuickPair zs = {z, z};
    QuickPair sum = kSineCosineSeries.back();
    for (std::size_t i = kSineCosineSeries.size() - 1; i-- > 0;) {
        sum = kSineCosineSeries[i] + zs * sum;
    }
    sine = x * sum[0];
    cosine = sum[1];
}

// sin x and cos x for any x: within a few turns, x less the nearest
// multiple of pi/2 (that multiple taken in two parts, so the difference
// keeps its digits) goes through the series; beyond, the library.
inline void sineCosine(double x, double& sine, double& cosine) {
    constexpr double kHalfPiHigh = 1.5707963267948966;
    constexpr double kHalfPiLow = 6.123233995736766e-17;
    if (!(std::fabs(x) < 32.0)) {
        sincos(x, &sine, &cosine);
        return;
    }
    const double k = std::nearbyint(x * (2.0 / M_PI));
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    double s = 0.0;
    double c = 0.0;
    quickSineCosine(r, s, c);
    switch (static_cast<int>(k) & 3) {
        case 0:
            sine = s;
            cosine = c;
            return;
        case 1:
            sine = c;
            cosine = -s;
            return;
        case 2:
            sine = -s;
            cosine = -c;
            return;
        default:
            sine = -c;
            cosine = s;
            return;
    }
}

// sinh(e atanh(e x)) for |x| <= 1 and an eccentricity e below 0.1: the
// sigma of the conformal latitude (Karney 2011, eq. 9), with t = e x:
// atanh t = t + t^3/3 + ... + t^13/13 (t^15/15 < 1e-17 of it) and
// sinh y = y (1 + y^2/6 + y^4/120 + y^6/5040) for y = e atanh t < 0.01.
inline double conformalSigma(double e, double x) {
    const double t = e * x;
    const double t2 = t * t;
    const double atanh =
        t *
        (1.0 + t2 * (1.0 / 3 +
                     t2 * (1.0 / 5 + t2 * (1.0 / 7 + t2 * (1.0 / 9 + t2 * (1.0 / 11 + t2 / 13))))));
    const double y = e * atanh;
    const double y2 = y * y;
    return y * (1.0 + y2 * (1.0 / 6 + y2 * (1.0 / 120 + y2 / 5040)));
}

}  // namespace tesserant::engine
