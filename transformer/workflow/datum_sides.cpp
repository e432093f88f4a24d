// SPDX-License-Identifier: MIT
#include "transformer/workflow/datum_sides.h"

#include <cctype>

#include "common/text_format.h"

#include "transformer/engine/grid_impl.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant {

std::shared_ptr<const DatumSides> makeDatumSides(const SidesSetup& setup, std::string& error,
                                                 engine::SetupError* why) {
    engine::TransformSetup t = setup.engine;
    t.from = engine::Crs(setup.first);
    t.to = engine::Crs(setup.second);
    if (setup.firstHeights) t.from = engine::Crs::compound(t.from, *setup.firstHeights);
    if (setup.secondHeights) t.to = engine::Crs::compound(t.to, *setup.secondHeights);
    t.angles = engine::AngleUnit::Radians;
    engine::Made forward = engine::Transformer::create(t);
    if (!forward) {
        error = forward.message;
        if (why != nullptr) *why = forward.error;
        return nullptr;
    }
    engine::Made reverse = forward.transformer->inverse();
    if (!reverse) {
        error = reverse.message;
        return nullptr;
    }
    auto sides = std::make_shared<DatumSides>();
    sides->first = setup.first;
    sides->second = setup.second;
    sides->firstZone = setup.firstZone;
    sides->secondZone = setup.secondZone;
    sides->agdOfGrid = !setup.engine.checkGridDatum;
    sides->forward = std::move(forward.transformer);
    sides->reverse = std::move(reverse.transformer);
    return sides;
}

std::string sidesText(const DatumSides* sides, const char* arrow) {
    if (sides == nullptr) return std::string("AGD ") + arrow + " GDA94";
    auto name = [sides](datum::DatumId d) {
        if (datum::isAgd(d) && sides->agdOfGrid) return std::string("AGD");
        std::string text(datum::datumName(d));
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // A side with heights on a height datum says so ("GDA2020 + AHD").
    auto heights = [](const engine::Transformer* t, bool target) {
        if (t == nullptr) return std::string();
        const std::optional<engine::HeightSystem> h =
            target ? t->target().heightSystem() : t->source().heightSystem();
        return h ? " + " + std::string(engine::heightSystemName(*h)) : std::string();
    };
    const engine::Transformer* second =
        sides->secondHeights ? sides->secondHeights.get() : sides->forward.get();
    std::string text = name(sides->first) + heights(sides->forward.get(), false) + " " + arrow +
                       " " + name(sides->second) + heights(second, true);
    const std::optional<double> epoch = sides->forward->epoch();
    if (epoch) text += common::format(" at epoch %g", *epoch);
    return text;
}

std::shared_ptr<const engine::Grid> engineGrid(const grid::GridState& state) {
    if (!state.gridTable || !state.gridFile) return nullptr;
    const bool isBinary = state.gridFormat == grid::kFormatBinary;
    const bool padded = isBinary && grid::probeGridLayout(*state.gridFile);
    return engine::wrapGrid(state.handles(), state.fullName(), state.gridOverview,
                            grid::readGridVersion(*state.gridFile, isBinary, padded));
}

std::shared_ptr<const engine::Grid> engineGrid(const grid::GridHandles& handles) {
    if (!handles.table) return nullptr;
    return engine::wrapGrid(handles, "", grid::GridOverview{}, "");
}

void makeGridSides(TransformContext& context) {
    context.gridSidesTable = context.grid.table.get();
    if (!context.grid.table) {
        context.gridSides.reset();
        return;
    }
    SidesSetup setup;
    // The grid itself says which AGD it serves; the programs name none.
    setup.engine.checkGridDatum = false;
    setup.engine.agdGrid = engineGrid(context.grid);
    std::string error;
    context.gridSides = makeDatumSides(setup, error);
}

}  // namespace tesserant
