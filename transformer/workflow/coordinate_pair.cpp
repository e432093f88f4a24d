// The two coordinate columns of an output line in any coordinate type.
#include "transformer/workflow/coordinate_pair.h"

#include "common/text_format.h"
#include "transformer/convert/angles.h"
#include "transformer/convert/map_grid.h"
#include "transformer/workflow/point_file_format.h"

namespace tesserant {

void writeCoordinatePair(std::string& out, const TransformContext& context, int coordType,
                         bool onGda94, const std::string& separator, PointRecord& point) {
    switch (coordType) {
        case kCoordProjection: {
            PointRecord grid;
            if (geographicToGrid(context.ellipsoid(onGda94), context.utm, point, grid)) {
                point.zone = grid.zone;
                out += zt::format("%15.3f", grid.first);
                out += separator;
                out += zt::format("%15.3f", grid.second);
            } else {
                out += zt::format("%15s", " * error *");
                out += separator;
                out += zt::format("%15s", " * error *");
            }
            break;
        }
        case kCoordDms:
            out += zt::format("%15s", formatDms(point.first, 5, separator).c_str());
            out += separator;
            out += zt::format("%15s", formatDms(point.second, 5, separator).c_str());
            break;
        case kCoordDecimal:
            out += zt::format("%15.9f", radiansToDegrees(point.first));
            out += separator;
            out += zt::format("%15.9f", radiansToDegrees(point.second));
            break;
        case kCoordPacked:
            out += zt::format("%15s", formatPackedDms(point.first, 5).c_str());
            out += separator;
            out += zt::format("%15s", formatPackedDms(point.second, 5).c_str());
            break;
        default:
            // An unknown type writes no values, only the separators.
            out += separator;
            break;
    }
    out += separator;
}

}  // namespace tesserant
