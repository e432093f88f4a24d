// SPDX-License-Identifier: MIT
// The GIS layers module: found beside the running program, loaded once, and
// used only when it was built as this program was.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "common/file_extension.h"
#include "common/version.h"
#include "transformer/formats/gis_layers.h"

namespace tesserant::formats {

namespace {

struct GisModule {
    GisCopyLayers copyLayers = nullptr;
    std::string error;  // why it could not be used
};

// The folder of the running program, resolved through its links.
std::string programFolder() {
    std::array<char, 4096> path{};
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return "";
    std::string folder(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "" : folder.substr(0, slash);
}

bool isFile(const std::string& path) {
    struct stat s;
    return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

GisModule load() {
    GisModule module;
    const std::string folder = programFolder();
    if (folder.empty()) {
        module.error = "GIS layers are not available: the program's own folder is unknown";
        return module;
    }
    // Installed: <prefix>/bin/../lib/.../tesserant/; built: beside the program.
    std::string path;
    for (const std::string& candidate : {folder + "/" + TESSERANT_GIS_MODULE_FROM_PROGRAM,
                                         folder + "/" + TESSERANT_GIS_MODULE_NAME}) {
        if (isFile(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        module.error = std::string("GIS layers are not available: ") + TESSERANT_GIS_MODULE_NAME +
                       ", the GIS module of tesserant-batch, is not at " + folder + "/" +
                       TESSERANT_GIS_MODULE_FROM_PROGRAM + " (reinstall the package)";
        return module;
    }
    // Kept loaded to the end of the program: GDAL cleans up at exit.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        module.error = "GIS layers are not available: " + path + " could not be loaded (" +
                       (why != nullptr ? why : "no reason given") +
                       "); GDAL is needed (Debian package libgdal32)";
        return module;
    }
    auto version = reinterpret_cast<GisModuleVersion>(::dlsym(handle, kGisModuleVersionSymbol));
    auto copyLayers = reinterpret_cast<GisCopyLayers>(::dlsym(handle, kGisCopyLayersSymbol));
    if (version == nullptr || copyLayers == nullptr ||
        std::string(version()) != common::kProjectVersion) {
        module.error = "GIS layers are not available: " + path +
                       " does not belong to this tesserant-batch " + common::kProjectVersion;
        return module;
    }
    module.copyLayers = copyLayers;
    return module;
}

const GisModule& gisModule() {
    static const GisModule module = load();
    return module;
}

}  // namespace

std::string gisDriverForPath(const std::string& path) {
    std::string e = common::lowerExtension(path);
    if (e == "gpkg") return "GPKG";
    if (e == "shp") return "ESRI Shapefile";
    if (e == "geojson" || e == "json") return "GeoJSON";
    if (e == "fgb") return "FlatGeobuf";
    return "";
}

bool runGisLayers(const FormatSettings& settings, const std::string& inputPath,
                  const std::string& outputPath, FormatCounts& counts, std::string& error) {
    const GisModule& module = gisModule();
    if (module.copyLayers == nullptr) {
        error = module.error;
        return false;
    }
    return module.copyLayers(&settings, &inputPath, &outputPath, &counts, &error);
}

}  // namespace tesserant::formats
