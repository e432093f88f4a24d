// SPDX-License-Identifier: MIT
// The Tesserant engine as a library: open an NTv2 grid shift file once, then
// move points between AGD66/AGD84 and GDA94 with it, one point or a span of
// points at a time.
//
// Conventions at this boundary: latitudes and longitudes in decimal degrees,
// latitudes north positive, longitudes EAST positive (the NTv2 west-positive
// convention stays inside). Accuracies in metres on the output datum's
// ellipsoid (GRS80 towards GDA94, ANS towards AGD), rounded up to the next
// 0.05 m as the Tesserant programs print them.
//
// Errors are values: nothing here throws (beyond std::bad_alloc) and nothing
// asks a user anything. An open Grid is immutable; any number of threads may
// transform with one Grid at the same time. The file stays open and node
// records are read on demand through a read-only memory map (or pread), so
// opening a large grid costs its headers only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tesserant::engine {

enum class Direction {
    AgdToGda94,  // the grid's own direction
    Gda94ToAgd,  // by iterating the grid backwards
};

enum class Status : int {
    Ok = 0,
    OutsideGrids = 1,  // no sub-grid of the file holds the point
    Failed = 2,        // the grid could not give a shift there (a damaged file)
};

struct Point {
    double lat = 0.0;  // degrees, north positive
    double lon = 0.0;  // degrees, east positive
};

struct Result {
    // The shifted position; the input position when status is not Ok.
    double lat = 0.0;
    double lon = 0.0;
    // Metres; NaN when the grid does not know them or status is not Ok.
    double latAccuracy = 0.0;
    double lonAccuracy = 0.0;
    Status status = Status::Failed;
    // Empty when status is Ok, else why, as a fixed text that lives as long
    // as the program.
    std::string_view reason;
};

class Grid;

struct OpenResult {
    std::shared_ptr<const Grid> grid;  // empty on failure
    std::string error;                 // empty on success
};

class Grid {
  public:
    // Opens an NTv2 grid: binary when the name ends in .gsb, ASCII when it
    // ends in .asc (either case). Both binary layouts are accepted.
    static OpenResult open(const std::string& path);

    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    Result transform(Point point, Direction direction) const;
    // out must be at least as long as in; out[i] is the result of in[i].
    void transform(std::span<const Point> in, Direction direction, std::span<Result> out) const;

    const std::string& path() const;
    bool isBinary() const;
    int subGridCount() const;

  private:
    struct Impl;
    explicit Grid(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tesserant::engine
