// SPDX-License-Identifier: MIT
// Which way a GIS layer goes and what its output is: its CRS, when it names
// a datum of the shared datum table, decides the direction (or, through a
// datum chain, the datum it starts from); otherwise the command line does. A
// CRS that contradicts the command line or the grid is refused, never
// guessed around.
#pragma once

#include <ogr_spatialref.h>

#include <optional>
#include <string>

#include "transformer/engine/datum_id.h"
#include "transformer/formats/format_run.h"

namespace tesserant::gis {

struct LayerDatum {
    int direction = 1;
    // The datum the layer's coordinates are on.
    tesserant::datum::DatumId source = tesserant::datum::DatumId::Agd66;
    // Map grid zone of the coordinates, 0 for latitude and longitude.
    int zone = 0;
    tesserant::datum::DatumId target = tesserant::datum::DatumId::Gda94;
    // EPSG code of the output layer's CRS.
    int targetEpsg = 4283;
    // The heights of the layer's own CRS: ellipsoidal for a 3D CRS (7843),
    // on a height datum for a compound one (9463); --from naming heights
    // comes first.
    bool source3D = false;
    std::optional<engine::HeightSystem> sourceHeights;
    // What the user should know (a CRS taken as the command line says).
    std::string note;
    // The layer's CRS and the output's, as the engine takes them.
    engine::Crs sourceCrs;
    engine::Crs targetCrs;
};

// The EPSG code the CRS names or is identified as; 0 when none.
int epsgCodeOf(const OGRSpatialReference& srs);

// False with `error` set when the layer must not be run.
bool resolveLayerDatum(const OGRSpatialReference* srs, const formats::FormatSettings& settings,
                       const std::string& layerName, LayerDatum& out, std::string& error);

}  // namespace tesserant::gis
