// SPDX-License-Identifier: MIT
// N, xi and eta of a geoid model at a point: the sub-grid and cell that hold
// it, then the bicubic over the 16 nodes around it, or the bilinear over
// the cell's four (node_interpolation.h gives both and their sources).
// Near a sub-grid's limit, where the 16 nodes are not all in the sub-grid,
// the bicubic gives way to the bilinear, as Geoscience Australia's software
// does, and the result says so.
#include <cmath>

#include "transformer/geoid/geoid_model.h"
#include "transformer/geoid/model_opening.h"
#include "transformer/geoid/node_interpolation.h"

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
                          block[static_cast<std::size_t>(i)].data())) {
            return false;
        }
    }
    return true;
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
    NodeFields value;
    bool atEdge = false;
    if (method == GeoidMethod::Bicubic && blockInside(where)) {
        NodeBlock block;
        if (!readBlock(*file_, where, block)) return failed(GeoidStatus::UnreadableNode);
        value = bicubic(block, where.x, where.y);
    } else {
        NodeFields se, sw, ne, nw;
        if (!file_->readCell(where, se, sw, ne, nw)) return failed(GeoidStatus::UnreadableNode);
        value = bilinear(se, sw, ne, nw, where.x, where.y);
        atEdge = method == GeoidMethod::Bicubic;
    }
    if (!std::isfinite(value[0]) || !std::isfinite(value[1]) || !std::isfinite(value[2])) {
        return failed(GeoidStatus::BadValue);
    }
    return GeoidValues{value[0], value[1], value[2], GeoidStatus::Ok, atEdge};
}

std::string GeoidModel::datumMismatch(HorizontalDatum datum) const {
    if (datum == info_.datum) return "";
    return "the geoid model " + info_.path + " is on " + std::string(datumName(info_.datum)) +
           " (" + std::string(heightDatumName(info_.heightDatum)) + " heights), not on " +
           std::string(datumName(datum)) + ": its separations hold for positions on " +
           std::string(datumName(info_.datum)) + " only.";
}

}  // namespace tesserant::geoid
