// SPDX-License-Identifier: MIT
// What the table, stream and GIS layer runs share: their settings from the
// command line and the counts they end with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "transformer/datum/datum_id.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant::formats {

// Datums beyond the grid's own pair: the ends of the datum chain as the
// command line gave them. The points go from `from` to `to` (direction
// kToGda94 through the chain); a GIS layer whose CRS names a datum starts
// from that one instead, unless --from said otherwise.
struct ChainChoice {
    tesserant::datum::DatumId from = tesserant::datum::DatumId::Gda94;
    tesserant::datum::DatumId to = tesserant::datum::DatumId::Gda2020;
    bool fromGiven = false;
    // Only --to was given: each layer's CRS must name where it starts.
    bool toOnly = false;
    // Map grid zones the EPSG codes of the two ends fix; -1 when none.
    int fromZone = -1;
    int toZone = -1;
    // Heights are ellipsoidal and move with the points.
    bool ellipsoidalHeight = false;
    // The two sides from a datum to `to`; null with `error` set when that
    // chain cannot be made.
    std::function<std::shared_ptr<const DatumSides>(tesserant::datum::DatumId from,
                                                    std::string& error)>
        sidesFrom;
};

struct FormatSettings {
    // kToGda94 or kToAgd, and whether the command line chose it (a GIS
    // layer's own datum decides otherwise).
    int direction = 1;
    bool directionGiven = false;
    // Map grid coordinates (easting, northing, zone) rather than latitude and
    // longitude in decimal degrees.
    bool mapGrid = false;
    bool mapGridGiven = false;
    // Tables: the delimiter (0 = from the header), the coordinate columns
    // by name or number (empty = found by their usual names) and the height
    // column.
    char delimiter = 0;
    std::vector<std::string> columns;
    std::string heightColumn;
    bool showAccuracy = true;
    // GIS layers: the GDAL driver of the output (empty = from its extension),
    // and the grid's own name of its AGD datum (AGD66 or AGD84).
    std::string outputDriver;
    std::string gridSourceDatum;
    // GIS layers: the output is a folder, one file in it for each layer.
    bool outputFolder = false;
    // Set when the points go through a datum chain rather than the grid
    // alone; `sides` is then the chain from `chain.from` to `chain.to`.
    std::shared_ptr<const ChainChoice> chain;
    std::shared_ptr<const DatumSides> sides;
    // Each point, row or feature left untransformed, with where and why.
    std::function<void(const std::string&)> reportFailure;
    // What the user should know that does not stop the run (a layer's CRS
    // that names no datum of the grid, say).
    std::function<void(const std::string&)> warn;
    // Asked between records; true ends the run early.
    std::function<bool()> stopRequested;
    // Tables and streams: the threads that move the points; the output is
    // the same whatever the number.
    int threads = 1;
    // Streams typed at a terminal: each line moved as soon as it is there.
    bool lineByLine = false;
};

// The grid the points are moved with, and where what its reads report (a
// damaged grid) goes.
struct ShiftServices {
    tesserant::grid::GridHandles grid;
    tesserant::platform::Prompts& prompts;
    tesserant::platform::LogSink& log;
};

struct FormatCounts {
    std::int64_t successes = 0;
    std::int64_t failures = 0;
    // GIS features without a geometry: copied, nothing in them moved.
    std::int64_t withoutGeometry = 0;
    bool interrupted = false;
};

// Parses a decimal number that fills the whole text but for blanks around
// it. With `decimalComma` a comma may stand for the point; `usedComma` then
// says whether it did.
bool parseDecimal(std::string_view text, bool decimalComma, double& value, bool& usedComma);

// A zone as read: a whole number that an int holds; false otherwise.
bool wholeNumber(double value, int& whole);

// Appends the number with `decimals` digits after the point (or comma).
void appendDecimal(std::string& out, double value, int decimals, bool comma = false);

}  // namespace tesserant::formats
