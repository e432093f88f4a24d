// SPDX-License-Identifier: MIT
// N, xi and eta of a geoid model at a point: the sub-grid and cell that hold
// it, then the bicubic over the 16 nodes around it, or the bilinear over
// the cell's four (node_interpolation.h gives both and their sources).
// Near a sub-grid's limit, where the 16 nodes are not all in the sub-grid,
// the bicubic gives way to the bilinear, as Geoscience Australia's software
// does, and the result says so. N alone, for heights, takes the quick road
// (quick_road.h) where it goes, with the caller's last cell where one is
// kept, and the plain reading elsewhere: the same figures either way.
#include <cmath>

#include "transformer/geoid/geoid_model.h"
#include "transformer/geoid/model_opening.h"
#include "transformer/geoid/node_interpolation.h"
#include "transformer/geoid/quick_road.h"

namespace tesserant::geoid {

namespace {

GeoidValues failed(GeoidStatus status) {
    GeoidValues values;
    values.status = status;
    return values;
}

// The 16 nodes need a row below and two above the cell's south-east node,
// a column east and two west of it, all in the sub-grid.
bool blockInside(const Placement& where) {
    return where.row >= 1 && where.row + 2 < where.rows && where.column >= 1 &&
           where.column + 2 < where.columns;
}

bool readBlock(const ModelFile& file, const Placement& where, NodeBlock& block) {
    for (std::int64_t i = 0; i < 4; ++i) {
        if (!file.readRow(where.subGrid, where.row - 1 + i, where.column - 1, 4,
                          block.data() + 4 * i)) {
            return false;
        }
    }
    return true;
}

template <std::size_t K>
FieldsOf<K> interpolateNodes(const NodeBlockOf<K>& nodes, bool cubic, double x, double y) {
    return cubic ? bicubic<K>(nodes, x, y)
                 : bilinear<K>(nodes[0], nodes[1], nodes[2], nodes[3], x, y);
}

// N at x, y of a cell found by the quick road (bicubic for Cubic).
template <bool Cubic>
[[gnu::always_inline]] inline double quickSeparation(const QuickCell& cell, double x, double y) {
    if constexpr (Cubic) return bicubic<1>(cell.nodes, x, y)[0];
    return bilinear<1>(cell.nodes[0], cell.nodes[1], cell.nodes[2], cell.nodes[3], x, y)[0];
}

GeoidValues separationOnly(double separation) {
    return GeoidValues{separation, kNoValue, kNoValue, GeoidStatus::Ok, false};
}

}  // namespace

std::string_view statusText(GeoidStatus status) {
    switch (status) {
        case GeoidStatus::Ok:
            return "";
        case GeoidStatus::OutsideModel:
            return "the point is outside the geoid model";
        case GeoidStatus::NoPosition:
            return "the point's latitude or longitude is not a number";
        case GeoidStatus::CorruptModel:
            return "the geoid model's sub-grid headers are corrupt where the point lies";
        case GeoidStatus::UnreadableNode:
            return "a node record of the point's cell could not be read from the geoid model";
        case GeoidStatus::BadValue:
            return "the geoid model gives no usable value at the point";
    }
    return "";
}

GeoidModel::GeoidModel(std::unique_ptr<const ModelFile> file, ModelInfo info)
    : file_(std::move(file)), info_(std::move(info)) {}
GeoidModel::~GeoidModel() = default;

OpenedGeoid GeoidModel::open(const std::string& path) {
    OpenedGeoid opened;
    OpenedModelFile file = openModelFile(path, "geoid model");
    if (!file.file) {
        opened.error = std::move(file.error);
        return opened;
    }
    if (namedAsUncertainty(path)) {
        opened.error = "the geoid model " + path +
                       " is named as an uncertainty file: its values are uncertainties, not "
                       "separations of the geoid. Give it as the geoid uncertainty file, and "
                       "the model itself as the geoid model.";
        return opened;
    }
    opened.model.reset(new GeoidModel(std::move(file.file), std::move(file.info)));
    return opened;
}

GeoidValues GeoidModel::atDegrees(double latitude, double longitude, GeoidMethod method) const {
    const FilePosition p = fromDegrees(latitude, longitude);
    return at(p.latitude, p.longitude, method);
}

GeoidValues GeoidModel::atRadians(double latitude, double longitude, GeoidMethod method) const {
    const FilePosition p = fromRadians(latitude, longitude);
    return at(p.latitude, p.longitude, method);
}

GeoidValues GeoidModel::at(double latitude, double longitude, GeoidMethod method) const {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return failed(GeoidStatus::NoPosition);
    }
    Placement where;
    const Located located = file_->locate(latitude, longitude, where);
    if (located != Located::Found) return failed(locatedStatus(located));
    return interpolate(where, method);
}

GeoidValues GeoidModel::interpolate(const Placement& where, GeoidMethod method) const {
    const bool cubic = method == GeoidMethod::Bicubic && blockInside(where);
    NodeBlock nodes;
    if (!file_->mappedNodes<3>(where, cubic, nodes.data())) {
        const bool read = cubic ? readBlock(*file_, where, nodes)
                                : file_->readCell(where, nodes[0], nodes[1], nodes[2], nodes[3]);
        if (!read) return failed(GeoidStatus::UnreadableNode);
    }
    const NodeFields value = interpolateNodes<3>(nodes, cubic, where.x, where.y);
    if (!std::isfinite(value[0]) || !std::isfinite(value[1]) || !std::isfinite(value[2])) {
        return failed(GeoidStatus::BadValue);
    }
    const bool atEdge = method == GeoidMethod::Bicubic && !cubic;
    return GeoidValues{value[0], value[1], value[2], GeoidStatus::Ok, atEdge};
}

template <bool Cubic>
[[gnu::always_inline]] inline GeoidValues GeoidModel::separationOf(double latitude,
                                                                   double longitude,
                                                                   NearbyNodes* nearby) const {
    constexpr GeoidMethod kMethod = Cubic ? GeoidMethod::Bicubic : GeoidMethod::Bilinear;
    if (nearby != nullptr) {
        // One branch for all the tests: points far apart fail them in no
        // order a processor could foresee.
        const QuickCell& kept = nearby->cell;
        const bool inside = (nearby->model == this) & (nearby->method == kMethod) &
                            (latitude > kept.south) & (latitude < kept.north) &
                            (longitude > kept.east) & (longitude < kept.west);
        if (inside) {
            // Placed in the cell as locate would place it. Its nodes gave a
            // finite value, so they are finite (each node's weight, even 0,
            // would carry one that is not), and so is the value anywhere in
            // it.
            const double x = (longitude - kept.nodeLongitude) / kept.longInc;
            const double y = (latitude - kept.nodeLatitude) / kept.latInc;
            return separationOnly(quickSeparation<Cubic>(kept, x, y));
        }
    }
    QuickCell local;
    QuickCell& cell = nearby != nullptr ? nearby->cell : local;
    double x = 0.0;
    double y = 0.0;
    const bool quick =
        file_->quickRoad().cell<Cubic>(latitude, longitude, nearby != nullptr, cell, x, y);
    const double separation = quick ? quickSeparation<Cubic>(cell, x, y) : 0.0;
    if (nearby != nullptr) {
        // The cell serves the next points only as this one's.
        const bool kept = quick && std::isfinite(separation);
        nearby->model = kept ? this : nullptr;
        nearby->method = kMethod;
    }
    if (!quick) {
        GeoidValues values = at(latitude, longitude, kMethod);
        values.xi = kNoValue;
        values.eta = kNoValue;
        return values;
    }
    return std::isfinite(separation) ? separationOnly(separation) : failed(GeoidStatus::BadValue);
}

void GeoidModel::separationsAtRadians(const double* latitudes, const double* longitudes,
                                      std::size_t count, GeoidMethod method, NearbyNodes* nearby,
                                      GeoidValues* out) const {
    for (std::size_t i = 0; i < count; ++i) {
        const FilePosition p = fromRadians(latitudes[i], longitudes[i]);
        out[i] = method == GeoidMethod::Bicubic
                     ? separationOf<true>(p.latitude, p.longitude, nearby)
                     : separationOf<false>(p.latitude, p.longitude, nearby);
    }
}

GeoidValues GeoidModel::separationAtRadians(double latitude, double longitude, GeoidMethod method,
                                            NearbyNodes* nearby) const {
    const FilePosition p = fromRadians(latitude, longitude);
    return method == GeoidMethod::Bicubic ? separationOf<true>(p.latitude, p.longitude, nearby)
                                          : separationOf<false>(p.latitude, p.longitude, nearby);
}

std::string GeoidModel::datumMismatch(HorizontalDatum datum) const {
    if (datum == info_.datum) return "";
    return "the geoid model " + info_.path + " is on " + std::string(datumName(info_.datum)) +
           " (" + std::string(heightDatumName(info_.heightDatum)) + " heights), not on " +
           std::string(datumName(datum)) + ": its separations hold for positions on " +
           std::string(datumName(info_.datum)) + " only.";
}

}  // namespace tesserant::geoid
