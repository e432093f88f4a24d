// SPDX-License-Identifier: MIT
// GIS layer files: every layer, feature and vertex moved through the grid,
// attributes kept (transformer/gis/ does the work, through GDAL/OGR).
//
// GDAL brings a hundred-odd shared libraries with it, and loading them takes
// longer than moving a hundred thousand points. So the GIS layers are a
// module of their own, tesserant-gis.so, loaded the first time a run needs
// them: every other run starts without GDAL. The module is looked for in
// fixed places beside the running program only (the installed layout, then
// the build tree); no environment variable or search path can choose it.
#pragma once

#include <string>

#include "transformer/formats/format_run.h"

namespace tesserant::formats {

// The GDAL driver that writes files with this name's extension (.gpkg,
// .shp, .geojson/.json, .fgb); empty for any other.
std::string gisDriverForPath(const std::string& path);

// Copies every layer of `inputPath` into a new file at `outputPath` made by
// settings.outputDriver. False with `error` set when the run cannot go on
// (also when the module cannot be loaded); the output is then incomplete and
// the caller removes it.
bool runGisLayers(const FormatSettings& settings, const std::string& inputPath,
                  const std::string& outputPath, FormatCounts& counts, std::string& error);

// What the module exports, by C name.
inline constexpr char kGisModuleVersionSymbol[] = "tesserant_gis_module_version";
inline constexpr char kGisCopyLayersSymbol[] = "tesserant_gis_copy_layers";
using GisModuleVersion = const char* (*)();
using GisCopyLayers = bool (*)(const FormatSettings*, const std::string*, const std::string*,
                               FormatCounts*, std::string*);

}  // namespace tesserant::formats
