// SPDX-License-Identifier: MIT
#include "transformer/formats/layer_datum.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/text_format.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant::formats {

namespace {

using tesserant::datum::DatumId;

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string crsName(const OGRSpatialReference& srs) {
    const char* name = srs.GetName();
    int code = epsgCodeOf(srs);
    std::string text = name ? name : "unnamed";
    if (code) text += common::format(" (EPSG:%d)", code);
    return text;
}

// The AGD datum of the grid's SYSTEM_F record; AGD66 when it names neither.
DatumId gridAgd(const FormatSettings& s) {
    return upper(s.gridSourceDatum).rfind("AGD84", 0) == 0 ? DatumId::Agd84 : DatumId::Agd66;
}

bool gridNamesAgd(const FormatSettings& s) {
    std::string u = upper(s.gridSourceDatum);
    return u.rfind("AGD66", 0) == 0 || u.rfind("AGD84", 0) == 0;
}

const char* directionText(int direction) {
    return direction == kToGda94 ? "AGD to GDA94" : "GDA94 to AGD";
}

}  // namespace

int epsgCodeOf(const OGRSpatialReference& srs) {
    const char* authority = srs.GetAuthorityName(nullptr);
    if (authority && std::strcmp(authority, "EPSG") == 0) {
        if (const char* code = srs.GetAuthorityCode(nullptr)) return std::atoi(code);
    }
    // A CRS written without its code (a Shapefile's .prj): let GDAL match it.
    std::unique_ptr<OGRSpatialReference> copy(srs.Clone());
    if (copy->AutoIdentifyEPSG() == OGRERR_NONE) {
        authority = copy->GetAuthorityName(nullptr);
        if (authority && std::strcmp(authority, "EPSG") == 0) {
            if (const char* code = copy->GetAuthorityCode(nullptr)) return std::atoi(code);
        }
    }
    return 0;
}

bool resolveLayerDatum(const OGRSpatialReference* srs, const FormatSettings& s,
                       const std::string& layer, LayerDatum& out, std::string& error) {
    out = LayerDatum{};
    out.direction = s.direction;
    std::optional<tesserant::datum::EpsgMeaning> meaning;
    if (srs) meaning = tesserant::datum::fromEpsg(epsgCodeOf(*srs));
    if (meaning) {
        const DatumId d = meaning->datum;
        const std::string name = crsName(*srs);
        if (d == DatumId::Agd66 || d == DatumId::Agd84) {
            out.direction = kToGda94;
            if (gridNamesAgd(s) && gridAgd(s) != d) {
                error = "layer " + layer + " is in " + name + ", but the grid moves " +
                        upper(s.gridSourceDatum).substr(0, 5) + " points";
                return false;
            }
        } else if (d == DatumId::Gda94) {
            out.direction = kToAgd;
        } else {
            error = "layer " + layer + " is in " + name +
                    "; the grid moves points between AGD and GDA94 only";
            return false;
        }
        if (s.directionGiven && out.direction != s.direction) {
            error = "layer " + layer + " is in " + name + ", which contradicts the direction " +
                    directionText(s.direction) + " asked for";
            return false;
        }
        if (meaning->mapGrid) out.zone = meaning->zone;
        if (s.mapGridGiven && s.mapGrid != meaning->mapGrid) {
            error = "layer " + layer + " is in " + name + ", which contradicts --input-type";
            return false;
        }
    } else if (srs && srs->IsProjected()) {
        error = "layer " + layer + " is in " + crsName(*srs) +
                ", a projection the programs do not know";
        return false;
    } else if (s.mapGrid) {
        error = "layer " + layer + " names no map grid zone in its CRS";
        return false;
    } else if (srs) {
        out.note = "layer " + layer + " is in " + crsName(*srs) +
                   ", which names neither AGD nor GDA94: its coordinates are taken as the "
                   "command line says, " +
                   directionText(out.direction);
    }
    out.target = out.direction == kToGda94 ? DatumId::Gda94 : gridAgd(s);
    if (out.zone > 0) {
        auto code = tesserant::datum::mapGridEpsg(out.target, out.zone);
        if (!code) {
            error = common::format("layer %s: %s has no map grid zone %d", layer.c_str(),
                                   std::string(tesserant::datum::datumName(out.target)).c_str(),
                                   out.zone);
            return false;
        }
        out.targetEpsg = *code;
    } else {
        out.targetEpsg = tesserant::datum::geographicEpsg(out.target);
    }
    return true;
}

}  // namespace tesserant::formats
