// SPDX-License-Identifier: MIT
// What the transformation of one point reads and writes: the copy of the
// current grid, the input and output points, the accuracies, the direction
// of the last success, the mode and the counters, and the two ellipsoids
// and the zone projection of the conversions.
#pragma once

#include <memory>
#include <string>

#include "tesserant/transform.h"
#include "transformer/convert/ellipsoid.h"
#include "transformer/convert/point.h"
#include "transformer/engine/datum_id.h"
#include "transformer/grid/grid_shift.h"

namespace tesserant {

// Directions of a transformation.
inline constexpr int kToGda94 = 1;  // AGD66/AGD84 to GDA94
inline constexpr int kToAgd = -1;   // GDA94 to AGD66/AGD84

// Input modes of the form.
inline constexpr int kInputModePointFile = 1;
inline constexpr int kInputModeKeyboard = 2;

// Result codes handed to the writers: tesserant::grid::ShiftOk (1),
// ShiftOutsideGrids (2), ShiftFailed (3).

// The two sides of the transformation: kToGda94 goes from `first` to
// `second` through `forward`, kToAgd back through `reverse`. The names of
// the directions stay those of the original pair. Both transformers take
// and give geographic coordinates in radians; the map grid of a side is the
// programs' own conversion.
struct DatumSides {
    datum::DatumId first = datum::DatumId::Agd66;
    datum::DatumId second = datum::DatumId::Gda94;
    std::shared_ptr<const engine::Transformer> forward;
    std::shared_ptr<const engine::Transformer> reverse;
    // The map grid zone a side's EPSG code fixes; -1 when none.
    int firstZone = -1;
    int secondZone = -1;
    // The AGD side is the grid's own (the program names no AGD datum).
    bool agdOfGrid = false;
    // Heights turned on the second side's datum by a geoid model, from the
    // kind the first side carries to the second side's own (AHD to
    // ellipsoidal, say): after `forward`, at the point's new position;
    // `secondHeightsBack` the other way, before `reverse`, at the point's
    // own. Null: the heights go as `forward` and `reverse` take them.
    std::shared_ptr<const engine::Transformer> secondHeights;
    std::shared_ptr<const engine::Transformer> secondHeightsBack;
};

// The two sides in words for banners and titles, the arrow between them:
// "AGD <--> GDA94" for the grid's own pair, else the datums' names
// ("AGD66 <--> GDA2020", "GDA2020 <--> ATRF2014 at epoch 2024.5",
// "GDA2020 <--> GDA2020 + AHD").
std::string sidesText(const DatumSides* sides, const char* arrow);

struct TransformContext {
    // The current grid: a copy of the application's grid state, taken after
    // every successful selection.
    tesserant::grid::GridHandles grid;

    // Geographic, radians, east positive (see PointRecord).
    PointRecord inputPoint;
    PointRecord outputPoint;

    // Arc-seconds as interpolated, metres after a successful transformation;
    // negative when unknown.
    double latAccuracy = -1.0;
    double longAccuracy = -1.0;
    // Copies of longAccuracy and latAccuracy for map grid output.
    double eastAccuracy = -1.0;
    double northAccuracy = -1.0;
    // Metres: the geoid model's uncertainty at the point when the sides
    // reduce heights with one; negative when unknown.
    double heightAccuracy = -1.0;
    // The last point failed in the geoid model (Reason::OutsideGeoid or
    // GeoidDamaged): its height could not be reduced. Reason::None else.
    engine::Reason geoidFailure = engine::Reason::None;

    // Direction of the last successful transformation; 0 after a failure and
    // at the start of every transform command.
    int lastDirection = 0;
    int inputMode = kInputModeKeyboard;
    // Keyboard transformations attempted; automatic point names use it.
    int keyboardPointCounter = 0;
    // Entries of the form's previous-points list.
    int previousPointCount = 0;

    // ANS for AGD points, GRS80 for GDA94 points, and the "UTM" zones.
    Ellipsoid ans = ansEllipsoid();
    Ellipsoid grs80 = grs80Ellipsoid();
    ZoneProjection utm = utmProjection();

    // Other datums than AGD and GDA94; none: the grid alone.
    std::shared_ptr<const DatumSides> sides;
    // The grid alone as sides, made from `grid` when first needed
    // (ensureGridSides), and the table they were made from.
    std::shared_ptr<const DatumSides> gridSides;
    const void* gridSidesTable = nullptr;

    bool hasGrid() const { return grid.table != nullptr; }
    // `onGda94`: on the second side (GDA94 unless other sides are set).
    const Ellipsoid& ellipsoid(bool onGda94) const {
        if (!sides) return onGda94 ? grs80 : ans;
        return datum::isAgd(onGda94 ? sides->second : sides->first) ? ans : grs80;
    }
    // The map grid zone fixed for a side; -1 when none.
    int sideZone(bool onGda94) const {
        if (!sides) return -1;
        return onGda94 ? sides->secondZone : sides->firstZone;
    }
    // The label of a side in point files and the interactive output.
    const char* sideLabel(bool onGda94) const {
        if (!sides) return onGda94 ? "G94" : "AGD";
        return datum::datumLabel(onGda94 ? sides->second : sides->first).data();
    }
};

}  // namespace tesserant
