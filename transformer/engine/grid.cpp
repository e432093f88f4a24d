// SPDX-License-Identifier: MIT
// The public grid: the open file and its header table, shared read-only by
// every thread that transforms with it.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "common/file_extension.h"
#include "tesserant/engine.h"
#include "transformer/convert/angles.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/engine/reason_prompts.h"
#include "transformer/engine/shift_point.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant::engine {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

const Ellipsoid& outputEllipsoid(Direction direction) {
    static const Ellipsoid grs80 = grs80Ellipsoid();
    static const Ellipsoid ans = ansEllipsoid();
    return direction == Direction::AgdToGda94 ? grs80 : ans;
}

double knownOrNaN(double metres) {
    return metres >= 0.0 ? metres : kUnknown;
}

}  // namespace

struct Grid::Impl {
    std::string path;
    grid::GridHandles handles;
};

Grid::Grid(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Grid::~Grid() = default;

OpenResult Grid::open(const std::string& path) {
    OpenResult opened;
    const std::string extension = common::lowerExtension(path);
    if (extension != "gsb" && extension != "asc") {
        opened.error =
            "the grid file's name must end in .gsb (NTv2 binary) or .asc (NTv2 ASCII): " + path;
        return opened;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->handles.isBinary = extension == "gsb";
    std::shared_ptr<grid::GridFile> file = grid::GridFile::open(path);
    if (!file) {
        opened.error = "the grid file could not be opened: " + path;
        return opened;
    }
    ReasonPrompts reported;
    std::optional<grid::SubGridTable> table;
    if (impl->handles.isBinary) {
        const bool padded = grid::probeGridLayout(*file);
        table = grid::readBinaryGridHeaders(*file, padded, reported);
    } else {
        file->rewind();
        table = grid::readAsciiGridHeaders(*file, reported);
    }
    if (!table) {
        opened.error = "the grid file is not a valid NTv2 " +
                       std::string(impl->handles.isBinary ? "binary" : "ASCII") + " grid (" +
                       (reported.any() ? reported.first() : std::string("unreadable headers")) +
                       "): " + path;
        return opened;
    }
    if (table->empty()) {
        opened.error = "the grid file contains no sub-grids: " + path;
        return opened;
    }
    impl->handles.count = static_cast<int>(table->size());
    impl->handles.table = std::make_shared<const grid::SubGridTable>(std::move(*table));
    grid::indexSubGrids(impl->handles);
    impl->handles.file = std::move(file);
    opened.grid = std::shared_ptr<const Grid>(new Grid(std::move(impl)));
    return opened;
}

namespace {

// The result of a point from its shift; `reported` holds what the grid
// reported while shifting it.
Result resultOf(Point point, const Ellipsoid& outputEllipsoid, const ShiftOutcome& outcome,
                const ReasonPrompts& reported) {
    Result result;
    result.lat = point.lat;
    result.lon = point.lon;
    result.latAccuracy = kUnknown;
    result.lonAccuracy = kUnknown;
    if (outcome.result == grid::ShiftOutsideGrids) {
        result.status = Status::OutsideGrids;
        result.reason = outsideReason(reported);
        return result;
    }
    if (outcome.result != grid::ShiftOk) {
        result.status = Status::Failed;
        result.reason = failedReason(reported);
        return result;
    }
    const double latitude = outcome.position.latitude;
    result.lat = radiansToDegrees(latitude);
    result.lon = radiansToDegrees(-outcome.position.longitude);
    double latAccuracy = outcome.shift.latAccuracy;
    double longAccuracy = outcome.shift.longAccuracy;
    accuracyInMetres(outputEllipsoid, latitude, latAccuracy, longAccuracy);
    result.latAccuracy = knownOrNaN(latAccuracy);
    result.lonAccuracy = knownOrNaN(longAccuracy);
    result.status = Status::Ok;
    return result;
}

grid::GridPosition positionOf(Point point) {
    return grid::GridPosition{degreesToRadians(point.lat), -degreesToRadians(point.lon)};
}

// One point; `reported` is empty on entry and may be reused afterwards.
Result transformOne(const grid::GridHandles& handles, Point point, Direction direction,
                    ReasonPrompts& reported) {
    const ShiftOutcome outcome =
        shiftPosition(handles, positionOf(point), direction == Direction::AgdToGda94, reported);
    return resultOf(point, outputEllipsoid(direction), outcome, reported);
}

// Backwards, each point takes four interpolations in a row, each waiting for
// the one before; points are taken in groups whose interpolations take
// turns, so that the processor works on several at once.
constexpr std::size_t kInterleaved = 4;

void transformBackwards(const grid::GridHandles& handles, std::span<const Point> in,
                        std::span<Result> out) {
    const Ellipsoid& ans = outputEllipsoid(Direction::Gda94ToAgd);
    std::array<ReasonPrompts, kInterleaved> reported;
    // Restarted for every group.
    std::array<BackwardShift, kInterleaved> shifts;
    for (std::size_t start = 0; start < in.size(); start += kInterleaved) {
        const std::size_t count = std::min(kInterleaved, in.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            shifts[i].restart(positionOf(in[start + i]));
        }
        for (bool more = true; more;) {
            more = false;
            for (std::size_t i = 0; i < count; ++i) {
                if (shifts[i].finished()) continue;
                shifts[i].step(handles, reported[i]);
                more = more || !shifts[i].finished();
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[start + i] = resultOf(in[start + i], ans, shifts[i].outcome(), reported[i]);
            if (reported[i].any()) reported[i].clear();
        }
    }
}

// Forwards, a group of points is taken in three rounds: the sub-grid of
// each, its shifts, its result (the accuracies take a sine and a cosine).
// Each round's work on a point waits for the round before, and the
// processor overlaps the waits of the group.
void transformForwards(const grid::GridHandles& handles, std::span<const Point> in,
                       std::span<Result> out) {
    const Ellipsoid& grs80 = outputEllipsoid(Direction::AgdToGda94);
    std::array<ReasonPrompts, kInterleaved> reported;
    // Set afresh for every group: a hit where its search succeeds, an
    // outcome's position and shift where it is ShiftOk.
    std::array<grid::SubGridHit, kInterleaved> hits;
    std::array<ShiftOutcome, kInterleaved> outcomes;
    for (std::size_t start = 0; start < in.size(); start += kInterleaved) {
        const std::size_t count = std::min(kInterleaved, in.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            outcomes[i].result =
                grid::findShiftSubGrid(handles, positionOf(in[start + i]), hits[i], reported[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (outcomes[i].result != grid::ShiftOk) continue;
            outcomes[i].result = grid::interpolateHit(handles, hits[i], outcomes[i].position,
                                                      outcomes[i].shift, reported[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[start + i] = resultOf(in[start + i], grs80, outcomes[i], reported[i]);
            if (reported[i].any()) reported[i].clear();
        }
    }
}

}  // namespace

Result Grid::transform(Point point, Direction direction) const {
    ReasonPrompts reported;
    return transformOne(impl_->handles, point, direction, reported);
}

void Grid::transform(std::span<const Point> in, Direction direction, std::span<Result> out) const {
    const std::size_t n = std::min(in.size(), out.size());
    if (direction == Direction::Gda94ToAgd) {
        transformBackwards(impl_->handles, in.first(n), out);
        return;
    }
    transformForwards(impl_->handles, in.first(n), out);
}

const std::string& Grid::path() const {
    return impl_->path;
}

bool Grid::isBinary() const {
    return impl_->handles.isBinary;
}

int Grid::subGridCount() const {
    return impl_->handles.count;
}

}  // namespace tesserant::engine
