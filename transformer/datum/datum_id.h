// SPDX-License-Identifier: MIT
// The datums the transformer knows, their three-letter labels in point
// files, and their EPSG codes: geographic 2D, and the map grid (UTM-style)
// zones. Every front end (tesserant-batch, the desktop program, the GIS
// layers) names datums through this one table.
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
constexpr std::string_view datumName(DatumId d) {
    switch (d) {
        case DatumId::Agd66:
            return "agd66";
        case DatumId::Agd84:
            return "agd84";
        case DatumId::Gda94:
            return "gda94";
        case DatumId::Gda2020:
            return "gda2020";
        case DatumId::Atrf2014:
            return "atrf2014";
    }
    return "";
}

// EPSG code of the geographic 2D CRS (latitude, longitude in degrees).
constexpr int geographicEpsg(DatumId d) {
    switch (d) {
        case DatumId::Agd66:
            return 4202;
        case DatumId::Agd84:
            return 4203;
        case DatumId::Gda94:
            return 4283;
        case DatumId::Gda2020:
            return 7844;
        case DatumId::Atrf2014:
            return 9309;  // ATRF2014 geographic 2D
    }
    return 0;
}

// Map grid zones with EPSG codes: AMG66 20248-20258, AMG84 20348-20358,
// MGA94 28348-28358, MGA2020 7846-7859 (zones 46-59). ATRF2014 has no
// map grid of its own.
struct MapGridEpsgRange {
    DatumId datum;
    int firstCode;
    int firstZone;
    int lastZone;
};
inline constexpr MapGridEpsgRange kMapGridEpsg[] = {
    {DatumId::Agd66, 20248, 48, 58},
    {DatumId::Agd84, 20348, 48, 58},
    {DatumId::Gda94, 28348, 48, 58},
    {DatumId::Gda2020, 7846, 46, 59},
};

// What an EPSG code names: a datum, and for a map grid code its zone.
struct EpsgMeaning {
    DatumId datum;
    bool mapGrid = false;
    int zone = 0;
};

constexpr std::optional<EpsgMeaning> fromEpsg(int code) {
    for (DatumId d :
         {DatumId::Agd66, DatumId::Agd84, DatumId::Gda94, DatumId::Gda2020, DatumId::Atrf2014}) {
        if (geographicEpsg(d) == code) return EpsgMeaning{d, false, 0};
    }
    for (const MapGridEpsgRange& r : kMapGridEpsg) {
        int zone = code - r.firstCode + r.firstZone;
        if (zone >= r.firstZone && zone <= r.lastZone) return EpsgMeaning{r.datum, true, zone};
    }
    return std::nullopt;
}

constexpr std::optional<int> mapGridEpsg(DatumId d, int zone) {
    for (const MapGridEpsgRange& r : kMapGridEpsg) {
        if (r.datum == d && zone >= r.firstZone && zone <= r.lastZone)
            return r.firstCode + zone - r.firstZone;
    }
    return std::nullopt;
}

}  // namespace tesserant::datum
