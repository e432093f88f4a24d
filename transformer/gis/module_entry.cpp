// SPDX-License-Identifier: MIT
// What tesserant-batch finds in this module: the version it was built as,
// so that a module left over from another build is never used, and the
// layer copy. Everything else in the module is hidden.
#include <exception>
#include <string>
#include <type_traits>

#include "common/version.h"
#include "transformer/formats/gis_layers.h"
#include "transformer/gis/gis_layers.h"

using tesserant::formats::FormatCounts;
using tesserant::formats::FormatSettings;

extern "C" {

[[gnu::visibility("default")]] const char* tesserant_gis_module_version() {
    return common::kProjectVersion;
}

[[gnu::visibility("default")]] bool tesserant_gis_copy_layers(const FormatSettings* settings,
                                                              const std::string* inputPath,
                                                              const std::string* outputPath,
                                                              FormatCounts* counts,
                                                              std::string* error) {
    try {
        return tesserant::gis::copyGisLayers(*settings, *inputPath, *outputPath, *counts, *error);
    } catch (const std::exception& e) {
        // Nothing may unwind into the loading program's frames.
        *error = std::string("GIS layers: ") + e.what();
        return false;
    }
}

}  // extern "C"

static_assert(
    std::is_same_v<decltype(&tesserant_gis_module_version), tesserant::formats::GisModuleVersion>);
static_assert(
    std::is_same_v<decltype(&tesserant_gis_copy_layers), tesserant::formats::GisCopyLayers>);
