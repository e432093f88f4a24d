// SPDX-License-Identifier: MIT
// Where a table's coordinates are: the columns named on the command line
// (by name or by number), or found by their names in the header row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tesserant::formats {

// What the command line says about the columns.
struct ColumnChoice {
    // Map grid (easting, northing, zone) or latitude and longitude, when the
    // command line decided it.
    bool mapGrid = false;
    bool mapGridGiven = false;
    // --columns: LAT,LON[,HEIGHT] or EAST,NORTH,ZONE[,HEIGHT], by name or
    // by number from 1; empty: found by their names.
    std::vector<std::string> columns;
    // --height-column, by name or number; empty: found by its name.
    std::string heightColumn;
    // The CRS fixes the zone of map grid coordinates: a zone column is not
    // needed (one that is there must agree).
    bool zoneFixed = false;
};

struct CoordinateColumns {
    bool mapGrid = false;
    std::size_t first = 0;   // latitude or easting
    std::size_t second = 0;  // longitude or northing
    std::optional<std::size_t> zone;
    std::optional<std::size_t> height;
};

// False with `error` set when the header has no such columns. `note` says
// which pair was taken when the table holds both latitude/longitude and
// easting/northing/zone columns.
bool findCoordinateColumns(const ColumnChoice& choice, const std::vector<std::string>& header,
                           CoordinateColumns& columns, std::string& note, std::string& error);

}  // namespace tesserant::formats
