// SPDX-License-Identifier: MIT
#include "transformer/gis/gis_layers.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "common/text_format.h"
#include "transformer/gis/grid_transformation.h"
#include "transformer/gis/layer_datum.h"

namespace tesserant::gis {

using formats::FormatCounts;
using formats::FormatSettings;
using formats::PointShifter;

namespace {

// Features written between commits: a GeoPackage writes one transaction per
// feature without them.
constexpr int kFeaturesPerTransaction = 100000;

// GDAL's own messages are kept, not printed, and the last one explains a
// failure.
class GdalMessages {
  public:
    GdalMessages() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~GdalMessages() { CPLPopErrorHandler(); }
    static std::string last() {
        const char* m = CPLGetLastErrorMsg();
        return m && *m ? std::string(": ") + m : std::string();
    }
};

// Whether the layer's x holds the latitude (or the northing): the data axis
// that maps to the CRS's north-pointing axis.
bool xIsNorth(const OGRSpatialReference* srs) {
    if (!srs) return false;
    const std::vector<int>& mapping = srs->GetDataAxisToSRSAxisMapping();
    for (int axis = 0; axis < 2; ++axis) {
        OGRAxisOrientation orientation = OAO_Other;
        srs->GetAxis(srs->IsProjected() ? "PROJCS" : "GEOGCS", axis, &orientation);
        if (orientation == OAO_North || orientation == OAO_South)
            return !mapping.empty() && mapping[0] == axis + 1;
    }
    return false;
}

bool isPointLayer(OGRwkbGeometryType type) {
    return wkbFlatten(type) == wkbPoint;
}

struct LayerCopy {
    OGRLayer* input = nullptr;
    OGRLayer* output = nullptr;
    std::vector<int> fieldMap;
    int latAccuracyField = -1;
    int longAccuracyField = -1;
};

bool createOutputLayer(GDALDataset& out, const std::string& driver, OGRLayer& in,
                       OGRSpatialReference& target, bool mapGrid, LayerCopy& copy,
                       std::string& error) {
    OGRFeatureDefn* defn = in.GetLayerDefn();
    OGRwkbGeometryType type = in.GetGeomType();
    char** options = nullptr;
    OGRLayer* layer =
        out.CreateLayer(in.GetName(), type == wkbNone ? nullptr : &target, type, options);
    if (!layer) {
        error = common::format("the %s output cannot hold layer %s%s", driver.c_str(), in.GetName(),
                               GdalMessages::last().c_str());
        return false;
    }
    for (int i = 0; i < defn->GetFieldCount(); ++i) {
        if (layer->CreateField(defn->GetFieldDefn(i)) != OGRERR_NONE) {
            error = common::format("the field %s of layer %s cannot be written%s",
                                   defn->GetFieldDefn(i)->GetNameRef(), in.GetName(),
                                   GdalMessages::last().c_str());
            return false;
        }
    }
    copy.fieldMap.resize(defn->GetFieldCount());
    for (int i = 0; i < defn->GetFieldCount(); ++i) copy.fieldMap[i] = i;
    if (isPointLayer(type)) {
        OGRFieldDefn lat(mapGrid ? "acc_north_m" : "acc_lat_m", OFTReal);
        OGRFieldDefn lon(mapGrid ? "acc_east_m" : "acc_lon_m", OFTReal);
        if (layer->CreateField(&lat) != OGRERR_NONE || layer->CreateField(&lon) != OGRERR_NONE) {
            error = common::format("the accuracy fields of layer %s cannot be written%s",
                                   in.GetName(), GdalMessages::last().c_str());
            return false;
        }
        copy.latAccuracyField = defn->GetFieldCount();
        copy.longAccuracyField = defn->GetFieldCount() + 1;
    }
    copy.input = &in;
    copy.output = layer;
    return true;
}

}  // namespace

bool copyGisLayers(const FormatSettings& s, PointShifter& shifter, const std::string& inputPath,
                   const std::string& outputPath, FormatCounts& counts, std::string& error) {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    GdalMessages messages;

    GDALDatasetUniquePtr in(
        GDALDataset::Open(inputPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!in) {
        error = "cannot open " + inputPath + " as a GIS layer file" + GdalMessages::last();
        return false;
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(s.outputDriver.c_str());
    if (!driver || !driver->GetMetadataItem(GDAL_DCAP_VECTOR) ||
        !driver->GetMetadataItem(GDAL_DCAP_CREATE)) {
        error = "GDAL has no driver \"" + s.outputDriver + "\" that writes layers";
        return false;
    }
    GDALDatasetUniquePtr out(driver->Create(outputPath.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!out) {
        error = "cannot create the output" + GdalMessages::last();
        return false;
    }
    const bool keepIds = s.outputDriver != "ESRI Shapefile";

    for (OGRLayer* layer : in->GetLayers()) {
        const std::string name = layer->GetName();
        const OGRSpatialReference* srs = layer->GetSpatialRef();
        LayerDatum datum;
        if (!resolveLayerDatum(srs, s, name, datum, error)) return false;
        if (!datum.note.empty() && s.warn) s.warn(datum.note);
        OGRSpatialReference target;
        target.importFromEPSG(datum.targetEpsg);
        target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        LayerCopy copy;
        if (!createOutputLayer(*out, s.outputDriver, *layer, target, datum.zone > 0, copy, error))
            return false;
        if (s.chain) {
            std::shared_ptr<const DatumSides> sides = s.chain->sidesFrom(datum.source, error);
            if (!sides) {
                error = "layer " + name + ": " + error;
                return false;
            }
            shifter.setSides(std::move(sides));
        }
        GridTransformation shift(shifter, datum.direction, xIsNorth(srs), datum.zone, target,
                                 s.chain && s.chain->ellipsoidalHeight);

        bool inTransaction = out->StartTransaction() == OGRERR_NONE;
        int sinceCommit = 0;
        layer->ResetReading();
        for (auto& feature : *layer) {
            OGRFeature result(copy.output->GetLayerDefn());
            result.SetFrom(feature.get(), copy.fieldMap.data(), TRUE);
            if (keepIds) result.SetFID(feature->GetFID());
            std::string failure;
            for (int g = 0; g < result.GetGeomFieldCount() && failure.empty(); ++g) {
                OGRGeometry* geometry = result.GetGeomFieldRef(g);
                if (!geometry || geometry->IsEmpty()) continue;
                shift.startGeometry();
                OGRErr e = geometry->transform(&shift);
                if (!shift.failure().empty()) {
                    failure = shift.failure();
                } else if (e != OGRERR_NONE) {
                    failure = "the geometry could not be transformed";
                }
            }
            if (!failure.empty()) {
                ++counts.failures;
                if (s.reportFailure)
                    s.reportFailure(common::format("layer %s, feature %lld: %s", name.c_str(),
                                                   static_cast<long long>(feature->GetFID()),
                                                   failure.c_str()));
            } else {
                if (copy.latAccuracyField >= 0) {
                    if (shift.latAccuracy() >= 0)
                        result.SetField(copy.latAccuracyField, shift.latAccuracy());
                    if (shift.longAccuracy() >= 0)
                        result.SetField(copy.longAccuracyField, shift.longAccuracy());
                }
                if (copy.output->CreateFeature(&result) != OGRERR_NONE) {
                    error = common::format("feature %lld of layer %s cannot be written%s",
                                           static_cast<long long>(feature->GetFID()), name.c_str(),
                                           GdalMessages::last().c_str());
                    return false;
                }
                ++counts.successes;
            }
            if (inTransaction && ++sinceCommit >= kFeaturesPerTransaction) {
                if (out->CommitTransaction() != OGRERR_NONE) {
                    error = "the output could not be written" + GdalMessages::last();
                    return false;
                }
                inTransaction = out->StartTransaction() == OGRERR_NONE;
                sinceCommit = 0;
            }
            if (s.stopRequested && s.stopRequested()) {
                counts.interrupted = true;
                return true;
            }
        }
        if (inTransaction && out->CommitTransaction() != OGRERR_NONE) {
            error = "the output could not be written" + GdalMessages::last();
            return false;
        }
    }
    // Closing writes what the driver still holds (a GeoJSON's end, a
    // Shapefile's index).
    CPLErrorReset();
    out.reset();
    if (CPLGetLastErrorType() >= CE_Failure) {
        error = "the output could not be written" + GdalMessages::last();
        return false;
    }
    return true;
}

}  // namespace tesserant::gis
