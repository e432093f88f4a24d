// SPDX-License-Identifier: MIT
#include "transformer/formats/transform_choice.h"

namespace tesserant::formats {

namespace {

engine::Crs withHeights(engine::Crs crs, const engine::Crs& of) {
    if (std::optional<engine::HeightSystem> heights = of.heightSystem()) {
        return engine::Crs::compound(crs, *heights);
    }
    return crs;
}

}  // namespace

std::optional<engine::Crs> sourceFor(const TransformChoice& c, bool mapGrid, std::string& error) {
    if (c.fromIsName) {
        const engine::Crs kind =
            mapGrid ? engine::Crs::mapGrid(c.from.datum()) : engine::Crs(c.from.datum());
        return withHeights(kind, c.from);
    }
    if (c.from.isMapGrid() != mapGrid) {
        error = c.from.label() + " (--from " + c.from.name() + ") is " +
                (c.from.isMapGrid() ? "a map grid (easting, northing)" : "latitude and longitude") +
                ", but the data are " +
                (mapGrid ? "easting, northing and zone" : "latitude and longitude");
        return std::nullopt;
    }
    return c.from;
}

engine::Crs targetFor(const TransformChoice& c, const engine::Crs& source) {
    if (!c.toIsName) return c.to;
    const engine::Crs kind = source.isMapGrid() ? engine::Crs::mapGrid(c.to.datum(), source.zone())
                                                : engine::Crs(c.to.datum());
    return withHeights(kind, c.to);
}

engine::Made transformerFor(const TransformChoice& c, const engine::Crs& source) {
    return transformerBetween(c, source, targetFor(c, source));
}

engine::Made transformerBetween(const TransformChoice& c, const engine::Crs& source,
                                const engine::Crs& target) {
    engine::TransformSetup setup = c.base;
    setup.from = source;
    setup.to = target;
    engine::Made made = engine::Transformer::create(setup);
    switch (made.error) {
        case engine::SetupError::GridNeeded:
            made.message += " Give it with --grid FILE.";
            break;
        case engine::SetupError::EpochNeeded:
            made.message += " Give it with --epoch YYYY.Y.";
            break;
        case engine::SetupError::GeoidNeeded:
            made.message += " Give it with --geoid FILE.";
            break;
        default:
            break;
    }
    return made;
}

bool movesHeights(const engine::Transformer& t) {
    return t.ellipsoidalHeights();
}

}  // namespace tesserant::formats
