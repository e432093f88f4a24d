// SPDX-License-Identifier: MIT
// Map grid zones by Krueger's series; see map_grid_step.h.
#include "transformer/engine/map_grid_step.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <algorithm>
#include <cmath>

#include "transformer/convert/angles.h"

namespace tesserant::engine {

namespace {

constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthing = 10000000.0;
constexpr double kWidestDegrees = 15.0;
constexpr int kOrder = 6;

double centralMeridian(int zone) {
    return zone * 6.0 - 183.0;
}

// The difference of two longitudes in degrees, taken into -180..180.
double longitudeDifference(double lon, double lon0) {
    return std::remainder(lon - lon0, 360.0);
}

// Horner's rule: c[0] + c[1] n + c[2] n^2 + ...
template <std::size_t N>
double polynomial(const double (&c)[N], double n) {
    double sum = 0.0;
    for (std::size_t i = N; i-- > 0;) sum = sum * n + c[i];
    return sum;
}

// Sum of c[j] sin(2 j zeta), j = 1..6, for the complex zeta = xi + i eta,
// by Clenshaw's recurrence y_j = 2 cos(2 zeta) y_(j+1) - y_(j+2) + c_j,
// sum = y_1 sin(2 zeta). Given the sine and cosine of 2 xi and the
// hyperbolic sine and cosine of 2 eta; the real and imaginary parts back.
void kruegerSum(const std::array<double, 7>& c, double sin2Xi, double cos2Xi, double sinh2Eta,
                double cosh2Eta, double& real, double& imaginary) {
    const double ar = 2.0 * cos2Xi * cosh2Eta;  // 2 cos(2 zeta)
    const double ai = -2.0 * sin2Xi * sinh2Eta;
    double y1r = 0.0, y1i = 0.0, y2r = 0.0, y2i = 0.0;
    for (int j = kOrder; j >= 1; --j) {
        const double y0r = ar * y1r - ai * y1i - y2r + c[j];
        const double y0i = ai * y1r + ar * y1i - y2i;
        y2r = y1r;
        y2i = y1i;
        y1r = y0r;
        y1i = y0i;
    }
    const double sr = sin2Xi * cosh2Eta;  // sin(2 zeta)
    const double si = cos2Xi * sinh2Eta;
    real = y1r * sr - y1i * si;
    imaginary = y1r * si + y1i * sr;
}

// Sum of c[j] sin(2 j x), j = 1..6, for a real x, by the same recurrence.
double clenshawSine(const std::array<double, 7>& c, double sin2x, double cos2x) {
    const double a = 2.0 * cos2x;
    double y1 = 0.0;
    double y2 = 0.0;
    for (int j = kOrder; j >= 1; --j) {
        const double y0 = a * y1 - y2 + c[j];
        y2 = y1;
        y1 = y0;
    }
    return y1 * sin2x;
}

}  // namespace

int zoneOfLongitude(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    // Into -180..180 first, keeping -180 and 180 as they are.
    if (degrees > 180.0 || degrees < -180.0) degrees = std::remainder(degrees, 360.0);
    const int zone = static_cast<int>(std::floor((degrees + 180.0) / 6.0)) + 1;
    return zone > 60 ? 60 : zone;
}

MapGridProjection::MapGridProjection(const Ellipsoid& ellipsoid)
    : e_(std::sqrt(ellipsoid.f * (2.0 - ellipsoid.f))),
      quarterMeridian_(GeographicLib::Ellipsoid(ellipsoid.a, ellipsoid.f).QuarterMeridian() *
                       kScale) {
    const double n = ellipsoid.f / (2.0 - ellipsoid.f);
    const double n2 = n * n;
    kA_ = kScale * ellipsoid.a / (1.0 + n) * polynomial({1.0, 1.0 / 4, 1.0 / 64, 1.0 / 256}, n2);
    // Geographic to map grid (alpha) and back (beta), as polynomials in n
    // from the lowest power of each.
    const double alpha[6][6] = {
        {1.0 / 2, -2.0 / 3, 5.0 / 16, 41.0 / 180, -127.0 / 288, 7891.0 / 37800},
        {13.0 / 48, -3.0 / 5, 557.0 / 1440, 281.0 / 630, -1983433.0 / 1935360},
        {61.0 / 240, -103.0 / 140, 15061.0 / 26880, 167603.0 / 181440},
        {49561.0 / 161280, -179.0 / 168, 6601661.0 / 7257600},
        {34729.0 / 80640, -3418889.0 / 1995840},
        {212378941.0 / 319334400}};
    const double beta[6][6] = {
        {1.0 / 2, -2.0 / 3, 37.0 / 96, -1.0 / 360, -81.0 / 512, 96199.0 / 604800},
        {1.0 / 48, 1.0 / 15, -437.0 / 1440, 46.0 / 105, -1118711.0 / 3870720},
        {17.0 / 480, -37.0 / 840, -209.0 / 4480, 5569.0 / 90720},
        {4397.0 / 161280, -11.0 / 504, -830251.0 / 7257600},
        {4583.0 / 161280, -108847.0 / 3991680},
        {20648693.0 / 638668800}};
    // The latitude from the conformal latitude (Engsager and Poder, "A
    // highly accurate world wide algorithm for the transverse Mercator
    // mapping (almost)", 2007, as PROJ's "etmerc" has it): exact to the last
    // bit of a double for the Earth's flattening, where Newton's method on
    // tau' costs three times as much.
    const double latitude[6][6] = {{2.0, -2.0 / 3, -2.0, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
                                   {7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945},
                                   {56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835},
                                   {4279.0 / 630, -332.0 / 35, -399572.0 / 14175},
                                   {4174.0 / 315, -144838.0 / 6237},
                                   {601676.0 / 22275}};
    alpha_[0] = beta_[0] = latitudeOfConformal_[0] = 0.0;
    double power = 1.0;
    for (int j = 1; j <= kOrder; ++j) {
        power *= n;
        alpha_[j] = power * polynomial(alpha[j - 1], n);
        beta_[j] = power * polynomial(beta[j - 1], n);
        latitudeOfConformal_[j] = power * polynomial(latitude[j - 1], n);
    }
}

Reason MapGridProjection::toGrid(double latitude, double longitude, int zone, double& easting,
                                 double& northing) const {
    if (zone < 1 || zone > 60) return Reason::ZoneRange;
    const double dlon = longitudeDifference(radiansToDegrees(longitude), centralMeridian(zone));
    if (!(std::fabs(dlon) <= kWidestDegrees)) return Reason::OutsideMapGrid;
    const double lambda = degreesToRadians(dlon);
    const double sinPhi = std::sin(latitude);
    const double cosPhi = std::cos(latitude);
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    // tau' = tan(conformal latitude) = tau sqrt(1 + sigma^2) - sigma sqrt(1 + tau^2) with
    // tau = tan(phi), sigma = sinh(e atanh(e sin(phi))); cos(phi) > 0 for |phi| <= 90 degrees.
    const double sigma = std::sinh(e_ * std::atanh(e_ * sinPhi));
    const double taup = (std::hypot(1.0, sigma) * sinPhi - sigma) / cosPhi;
    // The Gauss-Schreiber coordinates: xi' = atan2(tau', cos(lambda)),
    // eta' = asinh(sin(lambda) / r), and their doubles' functions from r.
    const double r = std::hypot(taup, cosLambda);
    const double xip = std::atan2(taup, cosLambda);
    const double sinhEtap = sinLambda / r;
    const double etap = std::asinh(sinhEtap);
    const double r2 = r * r;
    const double sin2Xip = 2.0 * taup * cosLambda / r2;
    const double cos2Xip = (cosLambda - taup) * (cosLambda + taup) / r2;
    const double sinh2Etap = 2.0 * sinhEtap * std::sqrt(1.0 + sinhEtap * sinhEtap);
    const double cosh2Etap = 1.0 + 2.0 * sinhEtap * sinhEtap;
    double dXi = 0.0;
    double dEta = 0.0;
    kruegerSum(alpha_, sin2Xip, cos2Xip, sinh2Etap, cosh2Etap, dXi, dEta);
    easting = kA_ * (etap + dEta) + kFalseEasting;
    northing = kA_ * (xip + dXi) + kFalseNorthing;
    return Reason::None;
}

Reason MapGridProjection::toGeographic(double easting, double northing, int zone, double& latitude,
                                       double& longitude) const {
    if (zone < 1 || zone > 60) return Reason::ZoneRange;
    const double y = northing - kFalseNorthing;
    if (!(std::fabs(y) <= quarterMeridian_)) return Reason::NotOnMapGrid;
    const double xi = y / kA_;
    const double eta = (easting - kFalseEasting) / kA_;
    const double exp2Eta = std::exp(2.0 * eta);
    double dXi = 0.0;
    double dEta = 0.0;
    kruegerSum(beta_, std::sin(2.0 * xi), std::cos(2.0 * xi), (exp2Eta - 1.0 / exp2Eta) / 2.0,
               (exp2Eta + 1.0 / exp2Eta) / 2.0, dXi, dEta);
    const double xip = xi - dXi;
    const double etap = eta - dEta;
    // The conformal latitude chi and the longitude from xi', eta'; then the
    // latitude from chi by its series in n.
    const double sinhEtap = std::sinh(etap);
    const double sinXip = std::sin(xip);
    const double cosXip = std::max(0.0, std::cos(xip));
    const double r = std::hypot(sinhEtap, cosXip);
    const double lambda = std::atan2(sinhEtap, cosXip);
    const double chi = std::atan2(sinXip, r);
    const double squares = sinXip * sinXip + r * r;  // r^2 / cos(chi)^2
    const double sin2Chi = 2.0 * sinXip * r / squares;
    const double cos2Chi = (r - sinXip) * (r + sinXip) / squares;
    const double phi = chi + clenshawSine(latitudeOfConformal_, sin2Chi, cos2Chi);
    const double dlon = radiansToDegrees(lambda);
    if (!std::isfinite(phi) || !(std::fabs(dlon) <= kWidestDegrees)) return Reason::OutsideMapGrid;
    latitude = phi;
    longitude = degreesToRadians(std::remainder(dlon + centralMeridian(zone), 360.0));
    return Reason::None;
}

}  // namespace tesserant::engine
