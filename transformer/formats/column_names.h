// SPDX-License-Identifier: MIT
// What a table column holds, read from its name as people write names in
// spreadsheets and GIS exports: case does not matter, units in brackets
// ("Latitude (deg)", "Easting [m]") and datum words ("Lat_GDA94", "MGA_E",
// "MGA Zone", "RL AHD") are looked through, and the usual short forms
// (lat, lon, long, lng, e, n, rl, h) are known.
#pragma once

#include <string_view>

namespace tesserant::formats {

enum class ColumnRole {
    Other,
    Latitude,
    Longitude,
    Easting,
    Northing,
    Zone,
    X,  // longitude, or the easting beside a zone column
    Y,  // latitude, or the northing beside a zone column
    Height,
};

ColumnRole columnRole(std::string_view name);

// The names the table run adds after a table's own columns; a table that
// already ends in them (the output of an earlier run) has them replaced.
inline constexpr std::string_view kLatAccuracyColumn = "acc_lat_m";
inline constexpr std::string_view kLonAccuracyColumn = "acc_lon_m";
inline constexpr std::string_view kEastAccuracyColumn = "acc_east_m";
inline constexpr std::string_view kNorthAccuracyColumn = "acc_north_m";
inline constexpr std::string_view kHeightAccuracyColumn = "acc_h_m";
inline constexpr std::string_view kStatusColumn = "status";

}  // namespace tesserant::formats
