// SPDX-License-Identifier: MIT
// The uncertainty of a geoid model's heights at a point: field 1 of an
// uncertainty file (metres), bilinear over the point's cell as the NTv2
// grids interpolate their accuracies (node_interpolation.h). A negative
// value at a node stands for an unknown one, as in the grids' accuracies.
#include <array>
#include <cmath>

#include "transformer/geoid/geoid_model.h"
#include "transformer/geoid/model_opening.h"
#include "transformer/geoid/node_interpolation.h"

namespace tesserant::geoid {

namespace {

template <std::size_t K>
bool known(const FieldsOf<K>& node) {
    return node[0] >= 0.0;  // false for NaN too
}

template <std::size_t K>
UncertaintyValue uncertaintyOf(const FieldsOf<K>& se, const FieldsOf<K>& sw, const FieldsOf<K>& ne,
                               const FieldsOf<K>& nw, const Placement& where) {
    if (!known(se) || !known(sw) || !known(ne) || !known(nw)) {
        return {kNoValue, GeoidStatus::BadValue};
    }
    const double metres = bilinear<K>(se, sw, ne, nw, where.x, where.y)[0];
    if (!std::isfinite(metres)) return {kNoValue, GeoidStatus::BadValue};
    return {metres, GeoidStatus::Ok};
}

}  // namespace

GeoidUncertainty::GeoidUncertainty(std::unique_ptr<const ModelFile> file, ModelInfo info)
    : file_(std::move(file)), info_(std::move(info)) {}
GeoidUncertainty::~GeoidUncertainty() = default;

OpenedUncertainty GeoidUncertainty::open(const std::string& path) {
    OpenedUncertainty opened;
    OpenedModelFile file = openModelFile(path, "geoid uncertainty file");
    if (!file.file) {
        opened.error = std::move(file.error);
        return opened;
    }
    opened.uncertainty.reset(new GeoidUncertainty(std::move(file.file), std::move(file.info)));
    return opened;
}

UncertaintyValue GeoidUncertainty::atDegrees(double latitude, double longitude) const {
    const FilePosition p = fromDegrees(latitude, longitude);
    return at(p.latitude, p.longitude);
}

UncertaintyValue GeoidUncertainty::atRadians(double latitude, double longitude) const {
    const FilePosition p = fromRadians(latitude, longitude);
    return at(p.latitude, p.longitude);
}

UncertaintyValue GeoidUncertainty::at(double latitude, double longitude) const {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return {kNoValue, GeoidStatus::NoPosition};
    }
    Placement where;
    const Located located = file_->locate(latitude, longitude, where);
    if (located != Located::Found) return {kNoValue, locatedStatus(located)};
    // Field 1 alone from the map; all three where the map does not serve.
    std::array<FieldsOf<1>, 4> mapped;
    if (file_->mappedNodes<1>(where, false, mapped.data())) {
        return uncertaintyOf(mapped[0], mapped[1], mapped[2], mapped[3], where);
    }
    NodeFields se, sw, ne, nw;
    if (!file_->readCell(where, se, sw, ne, nw)) return {kNoValue, GeoidStatus::UnreadableNode};
    return uncertaintyOf(se, sw, ne, nw, where);
}

std::string GeoidUncertainty::mismatchWith(const GeoidModel& model) const {
    const ModelInfo& other = model.info();
    if (other.datum == info_.datum && other.heightDatum == info_.heightDatum) return "";
    auto datums = [](const ModelInfo& info) {
        return std::string(datumName(info.datum)) + " to " +
               std::string(heightDatumName(info.heightDatum));
    };
    return "the geoid uncertainty file " + info_.path + " (" + datums(info_) +
           ") does not belong to the geoid model " + other.path + " (" + datums(other) + ").";
}

}  // namespace tesserant::geoid
