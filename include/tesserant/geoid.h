// SPDX-License-Identifier: MIT
// Geoid models for heights: AUSGeoid2020 and AUSGeoid09 (ellipsoidal
// heights to AHD) and AGQG (to AVWS, the Australian Vertical Working
// Surface), in the NTv2 layout Geoscience Australia publishes them in. At a
// point a model gives the separation N between the ellipsoid and the geoid,
// so that H = h - N and h = H + N (EPSG method 1048), the deflections of
// the vertical, and with an uncertainty file the uncertainty of its heights.
//
// A model is tied to its horizontal datum: AUSGeoid2020 and AGQG to
// GDA2020, AUSGeoid09 to GDA94; positions given to it are on that datum.
// Latitudes and longitudes in degrees, east positive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tesserant/engine.h"

namespace tesserant::engine {

enum class Datum : std::uint8_t;

// Heights on a height datum (gravity-related) rather than the ellipsoid.
enum class HeightSystem : std::uint8_t {
    Ahd,   // Australian Height Datum
    Avws,  // Australian Vertical Working Surface
};

// "AHD", "AVWS".
std::string_view heightSystemName(HeightSystem heights);

enum class GeoidMethod : std::uint8_t {
    Bicubic,   // over the 16 nodes around the point, as Geoscience Australia computes it
    Bilinear,  // over the 4 nodes of its cell, as PROJ's vgridshift does
};

struct GeoidPoint {
    // NaN unless status is Ok.
    double separation = 0.0;   // N, metres
    double xi = 0.0;           // deflection in the prime meridian, arc-seconds
    double eta = 0.0;          // deflection in the prime vertical, arc-seconds
    double uncertainty = 0.0;  // metres; NaN without an uncertainty file
    Status status = Status::Failed;
    Reason reason = Reason::None;
    // Bicubic was asked for but the 16 nodes are not all in the point's
    // sub-grid (near its limit): the values are bilinear.
    bool bilinearAtEdge = false;
};

class Geoid;

struct OpenedGeoid {
    std::shared_ptr<const Geoid> geoid;  // empty on failure
    OpenError kind = OpenError::None;
    std::string error;  // a sentence naming the file; empty on success
};

class Geoid {
  public:
    // A model, and its uncertainty file when a path is given (which must
    // be of the same datums). Refused: a horizontal shift grid, a model of
    // datums this program does not know.
    static OpenedGeoid open(const std::string& path, const std::string& uncertaintyPath = "");

    GeoidPoint at(double latitude, double longitude,
                  GeoidMethod method = GeoidMethod::Bicubic) const;
    GeoidPoint atRadians(double latitude, double longitude,
                         GeoidMethod method = GeoidMethod::Bicubic) const;

    Datum datum() const;
    HeightSystem heights() const;
    const std::string& path() const;
    const std::string& uncertaintyPath() const;
    const std::string& version() const;
    bool hasUncertainty() const;

    struct Impl;
    explicit Geoid(std::unique_ptr<Impl> impl);
    ~Geoid();
    const Impl& impl() const { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tesserant::engine
