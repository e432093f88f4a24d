// SPDX-License-Identifier: MIT
// Opening a model file and reading its datums (model_systems.h), with the
// refusals a user reads; and the change of units at the boundary: degrees
// times 3600, radians times 206264.80624709636 arc-seconds, the longitude's
// sign turned to the NTv2 files' west-positive convention.
#include "transformer/geoid/model_opening.h"

#include <cctype>

namespace tesserant::geoid {

namespace {

constexpr double kArcSecondsPerDegree = 3600.0;

}  // namespace

// `role` names the kind of file in every message; the ModelFile's own reason is wrapped with the
// path and the role.
OpenedModelFile openModelFile(const std::string& path, const std::string& role) {
    OpenedModelFile opened;
    ModelFile::Opened file = ModelFile::open(path);
    if (!file.file) {
        opened.error = "the " + role + " " + path + " cannot be used: " + file.error + ".";
        return opened;
    }
    const FileOverview& overview = file.file->overview();
    const std::string systems = describeSystems(overview.systemFrom, overview.systemTo);
    const ModelDatums datums = readModelDatums(overview.systemFrom, overview.systemTo);
    // A shift grid is caught before the datums are checked, so it gets its own message and not the
    // general one.
    if (datums.content == Ntv2Content::HorizontalShift) {
        opened.error = path + " is a horizontal shift grid (" + systems + "), not a " + role +
                       ": its values are shifts of latitude and longitude, not heights of the "
                       "geoid. It is used as a grid, for positions.";
        return opened;
    }
    // A horizontal datum and a height datum must both be known; either one alone is refused.
    if (!datums.datum || !datums.height) {
        opened.error = "the " + role + " " + path + " cannot be used: its " + systems +
                       " name no datums of a geoid model this program knows (a horizontal "
                       "datum GDA94 or GDA2020, and a height datum AHD or AVWS).";
        return opened;
    }
    opened.info.path = path;
    opened.info.version = overview.version;
    opened.info.systemFrom = overview.systemFrom;
    opened.info.systemTo = overview.systemTo;
    opened.info.datum = *datums.datum;
    opened.info.heightDatum = *datums.height;
    opened.info.isBinary = overview.isBinary;
    opened.info.subGridCount = overview.subGridCount;
    opened.file = std::move(file.file);
    return opened;
}

// Only the part after the last '/' is tested, lowercased: "AUSGeoid2020_Error.gsb" counts, but a
// folder named "errors" does not; '\' is not treated as a separator.
bool namedAsUncertainty(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("uncertainty") != std::string::npos || name.find("error") != std::string::npos;
}

// Both kinds of corrupt file, and any value outside the enumeration, become CorruptModel.
GeoidStatus locatedStatus(Located located) {
    switch (located) {
        case Located::Found:
            return GeoidStatus::Ok;
        case Located::Outside:
            return GeoidStatus::OutsideModel;
        case Located::Overlapping:
        case Located::NoCell:
            break;
    }
    return GeoidStatus::CorruptModel;
}

// Latitude -33.5 and longitude 151.2 give -120600 and -544320 arc-seconds; the longitude's sign is
// flipped to the files' west-positive convention.
FilePosition fromDegrees(double latitude, double longitude) {
    return {latitude * kArcSecondsPerDegree, -longitude * kArcSecondsPerDegree};
}

}  // namespace tesserant::geoid
