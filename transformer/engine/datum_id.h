// SPDX-License-Identifier: MIT
// The datums as the programs name them: their three-letter labels in point
// files, their names on the command line, and what an EPSG code names, all
// from the engine's own CRS table (tesserant/transform.h).
#pragma once

#include <optional>
#include <string_view>

#include "tesserant/transform.h"

namespace tesserant::datum {

using DatumId = engine::Datum;

// AGD66 and AGD84 lie on the Australian National Spheroid; the others on
// GRS80.
constexpr bool isAgd(DatumId d) {
    return d == DatumId::Agd66 || d == DatumId::Agd84;
}

// Label written beside each point in the DAT and CSV outputs. "AGD" and
// "G94" are the original two; GDA2020 and ATRF2014 have their own.
constexpr std::string_view datumLabel(DatumId d) {
    switch (d) {
        case DatumId::Agd66:
        case DatumId::Agd84:
            return "AGD";
        case DatumId::Gda94:
            return "G94";
        case DatumId::Gda2020:
            return "G20";
        case DatumId::Atrf2014:
            return "ATR";
    }
    return "";
}

// Name as typed on the command line (--from/--to).
inline std::string_view datumName(DatumId d) {
    return engine::datumName(d);
}

// EPSG code of the geographic 2D CRS (latitude, longitude in degrees).
inline int geographicEpsg(DatumId d) {
    return engine::Crs(d).epsg().value_or(0);
}

// What an EPSG code names: a datum, for a map grid code its zone, and what
// its heights are (ellipsoidal for a 3D code, a height datum for a compound
// one, none otherwise).
struct EpsgMeaning {
    DatumId datum;
    bool mapGrid = false;
    int zone = 0;
    bool threeD = false;
    std::optional<engine::HeightSystem> heights;
};

inline std::optional<EpsgMeaning> fromEpsg(int code) {
    const std::optional<engine::Crs> crs = engine::Crs::fromEpsg(code);
    if (!crs) return std::nullopt;
    return EpsgMeaning{crs->datum(), crs->isMapGrid(), crs->zone(), crs->is3D(),
                       crs->heightSystem()};
}

inline std::optional<int> mapGridEpsg(DatumId d, int zone) {
    return engine::Crs::mapGrid(d, zone).epsg();
}

}  // namespace tesserant::datum
