// SPDX-License-Identifier: MIT
// GIS layer files through GDAL/OGR: every layer, feature and vertex of every
// geometry type moved by the layer's Transformer, attributes kept, the
// output's CRS set to the target. A feature with any vertex that cannot be moved is
// left out whole and reported. Each layer's own CRS, when it names a datum
// the programs know, decides the direction; one that contradicts the
// command line, or that the grid cannot serve, stops the run.
#pragma once

#include <string>

#include "transformer/formats/format_run.h"

namespace tesserant::gis {

// Copies every layer of `inputPath` into a new file at `outputPath` made by
// settings.outputDriver. False with `error` set when the run cannot go on;
// the output is then incomplete and the caller removes it.
bool copyGisLayers(const formats::FormatSettings& settings, const std::string& inputPath,
                   const std::string& outputPath, formats::FormatCounts& counts,
                   std::string& error);

}  // namespace tesserant::gis
