// SPDX-License-Identifier: MIT
#include "transformer/formats/column_names.h"

#include <array>
#include <string>

namespace tesserant::formats {

namespace {

// Words that name a datum, a map grid, a height datum or kind of height
// rather than the coordinate itself, and units: "Lat_GDA94", "MGA Zone",
// "Easting m", "Ell_Ht", "GNSS Height".
constexpr std::array<std::string_view, 40> kIgnoredWords = {
    "agd",      "agd66", "agd84",       "gda",       "gda94",       "gda2020", "gda20", "atrf",
    "atrf2014", "mga",   "mga94",       "mga2020",   "mga20",       "amg",     "amg66", "amg84",
    "wgs84",    "grs80", "utm",         "ahd",       "avws",        "66",      "84",    "94",
    "2020",     "2014",  "deg",         "degs",      "degrees",     "dd",      "m",     "metres",
    "meters",   "ell",   "ellipsoidal", "ellipsoid", "orthometric", "ortho",   "gnss",  "gps",
};

struct NamedRole {
    std::string_view name;
    ColumnRole role;
};

constexpr NamedRole kNames[] = {
    {"latitude", ColumnRole::Latitude},
    {"lat", ColumnRole::Latitude},
    {"longitude", ColumnRole::Longitude},
    {"lon", ColumnRole::Longitude},
    {"long", ColumnRole::Longitude},
    {"lng", ColumnRole::Longitude},
    {"easting", ColumnRole::Easting},
    {"east", ColumnRole::Easting},
    {"e", ColumnRole::Easting},
    {"northing", ColumnRole::Northing},
    {"north", ColumnRole::Northing},
    {"n", ColumnRole::Northing},
    {"zone", ColumnRole::Zone},
    {"x", ColumnRole::X},
    {"y", ColumnRole::Y},
    {"height", ColumnRole::Height},
    {"h", ColumnRole::Height},
    {"rl", ColumnRole::Height},
    {"elevation", ColumnRole::Height},
    {"elev", ColumnRole::Height},
    {"ht", ColumnRole::Height},
    {"hgt", ColumnRole::Height},
    {"z", ColumnRole::Height},
    {"reduced level", ColumnRole::Height},
};

// A name that is a height datum alone ("AHD", "AVWS") is a height column.
bool namesHeightDatumAlone(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return text == "ahd" || text == "avws";
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool ignored(std::string_view word) {
    for (std::string_view w : kIgnoredWords)
        if (w == word) return true;
    return false;
}

}  // namespace

ColumnRole columnRole(std::string_view name) {
    // Long names are no coordinate names; they need no looking at.
    if (name.size() > 64) return ColumnRole::Other;
    // Lower case, bracketed parts left out, every other character a word
    // break.
    std::string text;
    int depth = 0;
    for (char c : name) {
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth > 0) --depth;
            text += ' ';
        } else if (depth == 0) {
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            text += isWordCharacter(lower) ? lower : ' ';
        }
    }
    std::string words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        const std::string_view word(text.data() + at, end - at);
        if (!word.empty() && !ignored(word)) {
            if (!words.empty()) words += ' ';
            words += word;
        }
        at = end;
    }
    for (const NamedRole& n : kNames)
        if (n.name == words) return n.role;
    if (namesHeightDatumAlone(text)) return ColumnRole::Height;
    return ColumnRole::Other;
}

}  // namespace tesserant::formats
