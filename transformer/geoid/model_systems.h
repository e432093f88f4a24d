// SPDX-License-Identifier: MIT
// What an NTv2 file's SYSTEM_F and SYSTEM_T records say it is: a horizontal
// shift grid between two datums, or a geoid model that joins a horizontal
// datum to a height datum (the layout Geoscience Australia publishes its
// models in). Both kinds share the layout and nothing else: a geoid's field 1
// is a separation in metres, a shift grid's is a latitude shift in
// arc-seconds, so each must be refused where the other is expected.
//
// The names are read as the files write them. Geoscience Australia's geoid
// tools write "GDA94   " or "GDA2020 " as SYSTEM_F and "AHD_1971" as
// SYSTEM_T; other spellings of the same datums ("GDA 2020", "AHD71", "AHD",
// "AVWS", "AGQG") are taken alike, case and punctuation aside, and either
// record may hold the height datum.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesserant::geoid {

// The horizontal datum a geoid model's positions are on.
enum class HorizontalDatum { Gda94, Gda2020 };
// The height datum its separations lead to.
enum class HeightDatum {
    Ahd,   // Australian Height Datum (AUSGeoid09, AUSGeoid2020)
    Avws,  // Australian Vertical Working Surface (AGQG)
};

std::string_view datumName(HorizontalDatum datum);     // "GDA94", "GDA2020"
std::string_view heightDatumName(HeightDatum height);  // "AHD", "AVWS"

enum class Ntv2Content {
    HorizontalShift,  // neither record names a height datum or a geoid
    GeoidModel,       // one of them does
    Unknown,          // both records are blank
};

// What the file is, from its SYSTEM_F and SYSTEM_T values (blank-padded or
// trimmed).
Ntv2Content classifyNtv2(std::string_view systemFrom, std::string_view systemTo);

// The datums of a geoid model; a datum is missing when no record names one
// this program knows.
struct ModelDatums {
    Ntv2Content content = Ntv2Content::Unknown;
    std::optional<HorizontalDatum> datum;
    std::optional<HeightDatum> height;
};
ModelDatums readModelDatums(std::string_view systemFrom, std::string_view systemTo);

// "SYSTEM_F 'GDA2020', SYSTEM_T 'AHD_1971'": the two values as read, for
// messages.
std::string describeSystems(std::string_view systemFrom, std::string_view systemTo);

// The refusal of a geoid model given where a horizontal shift grid is
// expected; nothing for any other file. `path` names the file in the text.
std::optional<std::string> refuseAsShiftGrid(const std::string& path, std::string_view systemFrom,
                                             std::string_view systemTo);

}  // namespace tesserant::geoid
