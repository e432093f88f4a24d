// SPDX-License-Identifier: MIT
// What opening a geoid model and opening an uncertainty file share: the
// file, its datum records checked, and the description of the model.
#pragma once

#include <memory>
#include <string>

#include "transformer/convert/angles.h"
#include "transformer/geoid/geoid_model.h"
#include "transformer/geoid/model_file.h"

namespace tesserant::geoid {

struct OpenedModelFile {
    std::unique_ptr<const ModelFile> file;  // empty on failure
    ModelInfo info;
    std::string error;  // names the file and says why
};

// Opens the file as `role` ("geoid model", "geoid uncertainty file", used in
// the messages) and reads its datums: a horizontal shift grid and a file
// whose records name no datums this program knows are refused.
OpenedModelFile openModelFile(const std::string& path, const std::string& role);

// Whether the file's name marks it as an uncertainty file, as Geoscience
// Australia names them ("..._error.gsb", "AGQG_uncertainty_...").
bool namedAsUncertainty(const std::string& path);

// The status of a point that was not found in its model.
GeoidStatus locatedStatus(Located located);

// Degrees and radians (longitude east positive) to the files' arc-seconds
// (longitude west positive).
struct FilePosition {
    double latitude;
    double longitude;
};
FilePosition fromDegrees(double latitude, double longitude);
// Inline: every point of a height takes it.
inline FilePosition fromRadians(double latitude, double longitude) {
    return {radiansToArcSeconds(latitude), -radiansToArcSeconds(longitude)};
}

}  // namespace tesserant::geoid
