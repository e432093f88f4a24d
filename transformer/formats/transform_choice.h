// SPDX-License-Identifier: MIT
// The transformation of a table, stream or GIS run as the command line
// chose it, and the engine's Transformer made from it once the data say
// what they are: a table's columns (latitude and longitude, or easting,
// northing and zone), a stream's words, a GIS layer's CRS.
//
// A datum name ("gda94", "gda2020+ahd") leaves the kind of coordinates to
// the data: map grid data are map grid of the datum, each point in its own
// zone, and the target takes the source's kind. An EPSG code or a map grid
// name ("mga2020") fixes the kind (and a code the zone) of its side.
#pragma once

#include <optional>
#include <string>

#include "tesserant/transform.h"

namespace tesserant::formats {

struct TransformChoice {
    // Grids, epoch, geoid and heights: every field of the setup but its ends.
    engine::TransformSetup base;
    // --from, or for the grid's own pair the side the points start on.
    engine::Crs from;
    bool fromGiven = false;
    bool fromIsName = true;
    engine::Crs to;
    bool toIsName = true;
    // The grid's own pair (--to gda94 or agd, no datum named): a GIS
    // layer's CRS may decide the direction.
    bool gridPair = false;
};

// The source CRS of data that are map grid (or not): the choice's `from`,
// or `layer` when a GIS layer names its own. Empty with `error` set when
// they contradict the choice.
std::optional<engine::Crs> sourceFor(const TransformChoice& choice, bool mapGrid,
                                     std::string& error);

// The target for a source: the choice's `to` as it is, or for a datum name
// the source's kind (map grid in the source's zone, or geographic).
engine::Crs targetFor(const TransformChoice& choice, const engine::Crs& source);

// The Transformer from the source to its target. A refusal says which
// option of the command line gives what is missing.
engine::Made transformerFor(const TransformChoice& choice, const engine::Crs& source);
engine::Made transformerBetween(const TransformChoice& choice, const engine::Crs& source,
                                const engine::Crs& target);

// Whether the Transformer moves heights (ellipsoidal, or through a geoid),
// so that a height column is written with the new values.
bool movesHeights(const engine::Transformer& transformer);

}  // namespace tesserant::formats
