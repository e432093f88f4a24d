// SPDX-License-Identifier: MIT
// The words for why a point was not moved, the same in every front end.
#include "tesserant/engine.h"

namespace tesserant::engine {

std::string_view reasonText(Reason reason) {
    switch (reason) {
        case Reason::None:
            return "";
        case Reason::OutsideSubGrids:
            return "the point is outside all sub-grids of the grid file";
        case Reason::SubGridsAlike:
            return "two sub-grids hold the point alike: the grid file is corrupt";
        case Reason::NodeUnreadable:
            return "a node record of the point's cell could not be read from the grid file";
        case Reason::ShiftsNotNumbers:
            return "the grid's shifts at the point are not numbers";
        case Reason::CellNotFound:
            return "the point's grid cell could not be found: the sub-grid header is corrupt";
        case Reason::NotANumber:
            return "a coordinate is not a number";
        case Reason::LatitudeRange:
            return "latitude not between -90 and 90";
        case Reason::LongitudeRange:
            return "longitude not between -360 and 360";
        case Reason::ZoneRange:
            return "zone not between 1 and 60";
        case Reason::ZoneMismatch:
            return "the point's zone is not the zone of the source map grid";
        case Reason::NotOnMapGrid:
            return "cannot be converted to latitude and longitude";
        case Reason::OutsideMapGrid:
            return "too far from the zone's central meridian for the map grid";
        case Reason::OutsideGeoid:
            return "the point is outside the geoid model: its height cannot be reduced";
        case Reason::GeoidDamaged:
            return "the geoid model gives no value at the point: the model file is damaged";
    }
    return "";
}

}  // namespace tesserant::engine
