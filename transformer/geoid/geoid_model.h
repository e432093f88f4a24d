// SPDX-License-Identifier: MIT
// Geoid models in the NTv2 layout (AUSGeoid09, AUSGeoid2020, AGQG) and their
// uncertainty files: the separation N between the ellipsoid and the geoid
// (or quasigeoid) at a point, with the deflections of the vertical, so that
// a caller turns ellipsoidal heights h into heights on the model's height
// datum H = h - N, and back h = H + N (EPSG method 1048).
//
// Per node of the file: field 1 is N in metres, field 2 the deflection in
// the prime meridian xi, field 3 the deflection in the prime vertical eta,
// both in arc-seconds; field 4 is not used. An uncertainty file has the same
// layout, its field 1 the uncertainty of the model's heights in metres.
//
// Positions at this boundary: latitude north positive, longitude EAST
// positive, in degrees or radians, on the model's own horizontal datum (the
// west-positive arc-seconds of the files stay inside).
//
// Errors are values: opening gives a model or an error text, a point gives
// values or a status saying why there are none; nothing throws (beyond
// std::bad_alloc) and nothing asks a user anything. An open model is
// immutable; any number of threads may use one at the same time. The file
// stays open and its node records are read on demand (from a read-only
// memory map, or pread), so opening costs the headers only.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "transformer/geoid/model_systems.h"
#include "transformer/geoid/quick_road.h"

namespace tesserant::geoid {

enum class GeoidMethod {
    Bicubic,   // EPSG method 1048, as Geoscience Australia computes it (the default)
    Bilinear,  // PROJ vgridshift's value
};

enum class GeoidStatus {
    Ok = 0,
    OutsideModel,    // no sub-grid of the model holds the point
    NoPosition,      // latitude or longitude is not a finite number
    CorruptModel,    // two sibling sub-grids hold the point alike, or a sub-grid has no cell for it
    UnreadableNode,  // a node record of the point's cell is not in the file
    BadValue,        // the nodes give no number there (or a negative uncertainty)
};

// A fixed text for the status ("" for Ok), for messages and logs.
std::string_view statusText(GeoidStatus status);

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

struct GeoidValues {
    // NaN unless status is Ok.
    double separation = kNoValue;  // N, metres: h = H + N
    double xi = kNoValue;          // deflection in the prime meridian, arc-seconds
    double eta = kNoValue;         // deflection in the prime vertical, arc-seconds
    GeoidStatus status = GeoidStatus::OutsideModel;
    // Bicubic was asked for, but the 16 nodes around the point are not all
    // in its sub-grid (near a sub-grid's limit): the values are bilinear.
    bool bilinearAtEdge = false;
};

struct UncertaintyValue {
    double metres = kNoValue;  // NaN unless status is Ok
    GeoidStatus status = GeoidStatus::OutsideModel;
};

// What a model (or uncertainty file) is.
struct ModelInfo {
    std::string path;
    std::string version;     // VERSION, trailing blanks removed
    std::string systemFrom;  // SYSTEM_F as read, trailing blanks removed
    std::string systemTo;    // SYSTEM_T
    HorizontalDatum datum = HorizontalDatum::Gda2020;
    HeightDatum heightDatum = HeightDatum::Ahd;
    bool isBinary = true;
    int subGridCount = 0;
};

class GeoidModel;
class GeoidUncertainty;

// Where a caller's last point was placed, and the separations of the nodes
// there: a point inside its box is placed in the same cell without a search
// and interpolated without reading its nodes again. Kept by the caller
// between its points, one for each thread (the model is shared; this is
// not); empty at first. It never changes a figure.
struct NearbyNodes {
    const GeoidModel* model = nullptr;  // whose cell this is; none yet
    GeoidMethod method = GeoidMethod::Bicubic;
    QuickCell cell = QuickCell::none();
};

struct OpenedGeoid {
    std::shared_ptr<const GeoidModel> model;  // empty on failure
    std::string error;                        // empty on success; names the file
};

struct OpenedUncertainty {
    std::shared_ptr<const GeoidUncertainty> uncertainty;  // empty on failure
    std::string error;
};

class GeoidModel {
  public:
    // Opens a model: binary when the name ends in .gsb, ASCII when it ends
    // in .asc (either case), both binary layouts, nested sub-grids. Refused:
    // a file that is not NTv2, a horizontal shift grid, a file whose
    // SYSTEM_F/SYSTEM_T name no horizontal datum and height datum this
    // program knows (GDA94 or GDA2020, AHD or AVWS), and an uncertainty file
    // (its name says "uncertainty" or "error"), whose field 1 is no separation.
    static OpenedGeoid open(const std::string& path);

    ~GeoidModel();
    GeoidModel(const GeoidModel&) = delete;
    GeoidModel& operator=(const GeoidModel&) = delete;

    const ModelInfo& info() const { return info_; }

    // N, xi and eta at the point, latitude and longitude in degrees or radians.
    GeoidValues atDegrees(double latitude, double longitude,
                          GeoidMethod method = GeoidMethod::Bicubic) const;
    GeoidValues atRadians(double latitude, double longitude,
                          GeoidMethod method = GeoidMethod::Bicubic) const;

    // N alone, for a caller that reduces heights: the separation, status
    // and edge flag of atRadians to the last bit, for less work; xi and eta
    // are left NaN. With `nearby`, a point near the caller's last one
    // takes its cell and nodes (see NearbyNodes).
    GeoidValues separationAtRadians(double latitude, double longitude, GeoidMethod method,
                                    NearbyNodes* nearby = nullptr) const;
    // The same at `count` points, into `out`.
    void separationsAtRadians(const double* latitudes, const double* longitudes, std::size_t count,
                              GeoidMethod method, NearbyNodes* nearby, GeoidValues* out) const;

    // The refusal of a point on another horizontal datum than the model's
    // own, naming both ("" when `datum` is the model's own).
    std::string datumMismatch(HorizontalDatum datum) const;

  private:
    GeoidModel(std::unique_ptr<const ModelFile> file, ModelInfo info);
    GeoidValues at(double latitude, double longitude, GeoidMethod method) const;
    GeoidValues interpolate(const Placement& where, GeoidMethod method) const;
    // separationAtRadians at a position of the file (arc-seconds).
    template <bool Cubic>
    GeoidValues separationOf(double latitude, double longitude, NearbyNodes* nearby) const;

    std::unique_ptr<const ModelFile> file_;
    ModelInfo info_;
};

class GeoidUncertainty {
  public:
    // Opens an uncertainty file; the same layouts and the same datum records
    // as a model are asked of it.
    static OpenedUncertainty open(const std::string& path);

    ~GeoidUncertainty();
    GeoidUncertainty(const GeoidUncertainty&) = delete;
    GeoidUncertainty& operator=(const GeoidUncertainty&) = delete;

    const ModelInfo& info() const { return info_; }

    // The uncertainty of the model's heights at the point (bilinear).
    UncertaintyValue atDegrees(double latitude, double longitude) const;
    UncertaintyValue atRadians(double latitude, double longitude) const;

    // The refusal of an uncertainty file given with a model of other datums,
    // naming both ("" when they match).
    std::string mismatchWith(const GeoidModel& model) const;

  private:
    GeoidUncertainty(std::unique_ptr<const ModelFile> file, ModelInfo info);
    UncertaintyValue at(double latitude, double longitude) const;

    std::unique_ptr<const ModelFile> file_;
    ModelInfo info_;
};

}  // namespace tesserant::geoid
