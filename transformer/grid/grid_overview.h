// SPDX-License-Identifier: MIT
// What the overview header of a grid says about its datums: SYSTEM_F and
// SYSTEM_T, and the semi-axes of the "from" and "to" ellipsoids. The
// interpolation needs none of it; it tells an AGD -> GDA94 grid from a
// GDA94 -> GDA2020 grid, whose two ellipsoids are both GRS80.
#pragma once

#include <string>
#include <string_view>

#include "transformer/grid/grid_file.h"

namespace tesserant::grid {

struct GridOverview {
    std::string systemFrom;  // SYSTEM_F, trailing blanks removed
    std::string systemTo;    // SYSTEM_T
    double majorFrom = 0.0;  // metres
    double minorFrom = 0.0;
    double majorTo = 0.0;
    double minorTo = 0.0;

    // Both ellipsoids are GRS80 (to the millimetre): a grid between two
    // GDA realisations, GDA94 -> GDA2020 in practice.
    bool betweenGrs80Datums() const;
    // A record speaks of heights: the file is a geoid model, whose values
    // are heights, not shifts.
    bool namesHeights() const;
};

// Whether a datum record speaks of heights: a height datum (AHD, AVWS, the
// AGQG), a geoid or a height surface (EGM2008, "AUSGEOID"); case and
// punctuation aside.
bool systemNamesHeights(std::string_view system);

// "GRS80", "ANS" or the two semi-axes in metres.
std::string ellipsoidName(double major, double minor);

// Reads the overview of an opened grid with positioned reads only (the read
// position is neither used nor moved). Values that are not in the file are
// left empty or zero.
GridOverview readGridOverview(const GridFile& file, bool isBinary, bool padded);

}  // namespace tesserant::grid
