// SPDX-License-Identifier: MIT
// Making the two sides of a transformation (transform_context.h) from the
// grids the program has opened: the engine's Transformer in each direction.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tesserant/engine.h"
#include "tesserant/geoid.h"
#include "transformer/grid/grid_state.h"
#include "transformer/workflow/transform_context.h"

namespace tesserant {

struct SidesSetup {
    datum::DatumId first = datum::DatumId::Agd66;
    datum::DatumId second = datum::DatumId::Gda94;
    // The map grid zone an EPSG code fixes for a side; -1 for none.
    int firstZone = -1;
    int secondZone = -1;
    // Heights on a height datum on a side (AHD, AVWS).
    std::optional<engine::HeightSystem> firstHeights;
    std::optional<engine::HeightSystem> secondHeights;
    // Grids, epoch, geoid and heights as the engine takes them; its ends
    // are made from the sides, in radians. With checkGridDatum off, the AGD
    // side is the grid's own.
    engine::TransformSetup engine;
};

// Both directions, or null with the reason in `error` (and its kind in
// `why`, when given).
std::shared_ptr<const DatumSides> makeDatumSides(const SidesSetup& setup, std::string& error,
                                                 engine::SetupError* why = nullptr);

// The grid state's current grid for the engine; null while there is none.
std::shared_ptr<const engine::Grid> engineGrid(const grid::GridState& state);

// A grid's handles for the engine, when nothing more is known of it.
std::shared_ptr<const engine::Grid> engineGrid(const grid::GridHandles& handles);

// Makes context.gridSides from context.grid (AGD <-> GDA94 through the grid
// alone, whatever AGD datum the grid names) unless it is made already from
// that grid: a check on every point, so inline.
void makeGridSides(TransformContext& context);
inline void ensureGridSides(TransformContext& context) {
    if (!context.gridSides || context.gridSidesTable != context.grid.table.get()) {
        makeGridSides(context);
    }
}

}  // namespace tesserant
