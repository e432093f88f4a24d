// SPDX-License-Identifier: MIT
// The accuracy of a moved point in metres takes a quicker meridian radius,
// sine and cosine than the plain formula; the rounded 0.05 m figures must be
// the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/engine/shift_point.h"

namespace tesserant::engine {
namespace {

// The formula as written: rho and nu each from their own definition.
void plainAccuracy(const Ellipsoid& el, double latitude, double& lat, double& lon) {
    lat = roundAccuracyUp(arcSecondsToRadians(lat) * meridianRadius(el, latitude));
    lon = roundAccuracyUp(std::cos(latitude) * arcSecondsToRadians(lon) *
                          primeVerticalRadius(el, latitude));
}

void expectSameAsPlain(const Ellipsoid& el, double latitude, double latSeconds, double lonSeconds) {
    double lat = latSeconds, lon = lonSeconds;
    double plainLat = latSeconds, plainLon = lonSeconds;
    accuracyInMetres(el, latitude, lat, lon);
    plainAccuracy(el, latitude, plainLat, plainLon);
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    ASSERT_TRUE(same(lat, plainLat))
        << lat << " vs " << plainLat << " at latitude " << latitude << " seconds " << latSeconds;
    ASSERT_TRUE(same(lon, plainLon))
        << lon << " vs " << plainLon << " at latitude " << latitude << " seconds " << lonSeconds;
}

TEST(AccuracyMetres, EqualsThePlainFormulaEverywhere) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> latitude(-1.55, 1.55);
    std::uniform_real_distribution<double> seconds(0.0, 2.0);
    for (const Ellipsoid& el : {grs80Ellipsoid(), ansEllipsoid()}) {
        for (int i = 0; i < 200000; ++i) {
            expectSameAsPlain(el, latitude(random), seconds(random), seconds(random));
        }
        // Unknown, none, and not a number stay as the plain formula leaves them.
        for (double special : {-1.0, 0.0, std::nan("")}) {
            expectSameAsPlain(el, -0.6, special, special);
        }
    }
}

TEST(AccuracyMetres, ValuesOnAndBesideA5CentimetreStepRoundAlike) {
    // Accuracies that come out within a few units in the last place of k *
    // 0.05 m, where a radius or a cosine one unit off would round to the
    // next step: both latitude and longitude, on both sides of 45 degrees.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> latitude(-0.9, -0.15);
    const Ellipsoid el = grs80Ellipsoid();
    for (int i = 0; i < 20000; ++i) {
        const double phi = latitude(random);
        const double step = 0.05 * static_cast<double>(1 + i % 40);
        double latSeconds = step / (arcSecondsToRadians(1.0) * meridianRadius(el, phi));
        double lonSeconds =
            step / (arcSecondsToRadians(1.0) * std::cos(phi) * primeVerticalRadius(el, phi));
        for (int ulps = 0; ulps < 4; ++ulps) {
            latSeconds = std::nextafter(latSeconds, 0.0);
            lonSeconds = std::nextafter(lonSeconds, 0.0);
        }
        for (int ulps = -4; ulps <= 4; ++ulps) {
            expectSameAsPlain(el, phi, latSeconds, 0.5);
            expectSameAsPlain(el, phi, 0.5, lonSeconds);
            latSeconds = std::nextafter(latSeconds, 10.0);
            lonSeconds = std::nextafter(lonSeconds, 10.0);
        }
    }
}

}  // namespace
}  // namespace tesserant::engine
