// SPDX-License-Identifier: MIT
// Reading the datum records: each name folded to upper-case letters and
// digits, then matched by its start (height datums) or whole (horizontal
// datums), so that the spellings in use compare alike.
#include "transformer/geoid/model_systems.h"

#include <cctype>

#include "transformer/grid/grid_overview.h"

namespace tesserant::geoid {

namespace {

// Upper case, letters and digits only: "AHD_1971" -> "AHD1971",
// "GDA 2020" -> "GDA2020".
std::string folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out += static_cast<char>(std::toupper(u));
    }
    return out;
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<HeightDatum> heightDatumOf(const std::string& name) {
    if (startsWith(name, "AHD")) return HeightDatum::Ahd;
    if (startsWith(name, "AVWS") || startsWith(name, "AGQG")) return HeightDatum::Avws;
    return std::nullopt;
}

std::optional<HorizontalDatum> horizontalDatumOf(const std::string& name) {
    if (name == "GDA94" || name == "GDA1994") return HorizontalDatum::Gda94;
    if (name == "GDA2020" || name == "GDA20") return HorizontalDatum::Gda2020;
    return std::nullopt;
}

// A record that speaks of heights: a height datum this program knows, or a
// geoid or height surface it does not (EGM2008, "AUSGEOID").
bool namesHeights(const std::string& name) {
    return grid::systemNamesHeights(name);
}

}  // namespace

std::string_view datumName(HorizontalDatum datum) {
    return datum == HorizontalDatum::Gda94 ? "GDA94" : "GDA2020";
}

std::string_view heightDatumName(HeightDatum height) {
    return height == HeightDatum::Ahd ? "AHD" : "AVWS";
}

Ntv2Content classifyNtv2(std::string_view systemFrom, std::string_view systemTo) {
    return readModelDatums(systemFrom, systemTo).content;
}

ModelDatums readModelDatums(std::string_view systemFrom, std::string_view systemTo) {
    const std::string from = folded(systemFrom);
    const std::string to = folded(systemTo);
    ModelDatums datums;
    if (namesHeights(from) || namesHeights(to)) {
        datums.content = Ntv2Content::GeoidModel;
        // The height datum on one side, the horizontal one on the other.
        const auto heightFrom = heightDatumOf(from);
        const auto heightTo = heightDatumOf(to);
        if (heightTo && !heightFrom) {
            datums.height = heightTo;
            datums.datum = horizontalDatumOf(from);
        } else if (heightFrom && !heightTo) {
            datums.height = heightFrom;
            datums.datum = horizontalDatumOf(to);
        } else if (!heightFrom && !heightTo) {
            datums.datum = horizontalDatumOf(namesHeights(to) ? from : to);
        }
        return datums;
    }
    datums.content =
        from.empty() && to.empty() ? Ntv2Content::Unknown : Ntv2Content::HorizontalShift;
    return datums;
}

std::optional<std::string> refuseAsShiftGrid(const std::string& path, std::string_view systemFrom,
                                             std::string_view systemTo) {
    if (classifyNtv2(systemFrom, systemTo) != Ntv2Content::GeoidModel) return std::nullopt;
    return path + " is a geoid model (" + describeSystems(systemFrom, systemTo) +
           "), not a horizontal shift grid: its values are heights of the geoid, not shifts. "
           "It is used as a geoid model, for heights.";
}

std::string describeSystems(std::string_view systemFrom, std::string_view systemTo) {
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
        return std::string(s);
    };
    return "SYSTEM_F '" + trimmed(systemFrom) + "', SYSTEM_T '" + trimmed(systemTo) + "'";
}

}  // namespace tesserant::geoid
