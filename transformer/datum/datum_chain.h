// SPDX-License-Identifier: MIT
// Chains of transformations between the Australian datums, along the one
// line they lie on:
//
//   AGD66 or AGD84 --(AGD grid)-- GDA94 --(EPSG:8048 or a GDA2020 grid)--
//   GDA2020 --(EPSG:9459 at an epoch)-- ATRF2014
//
// A chain walks that line from one datum to the other, each step forwards
// or backwards. Heights: in 2D (the default) every step works at the point's
// horizontal position (the similarity transformations at height 0, as a 2D
// geographic CRS has it) and the height is carried unchanged, because the
// heights of point files are usually AHD; in 3D the height is ellipsoidal
// and goes through the similarity transformations with the point. Grid
// steps always carry the height.
//
// The accuracy of a chain is the root sum of squares of the grid steps'
// interpolated accuracies and the similarity steps' stated accuracies, in
// metres, per axis.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "transformer/convert/ellipsoid.h"
#include "transformer/datum/datum_id.h"
#include "transformer/datum/geocentric.h"
#include "transformer/datum/helmert.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/prompts.h"

namespace tesserant::datum {

struct ChainSettings {
    DatumId from = DatumId::Gda94;
    DatumId to = DatumId::Gda2020;
    // Decimal year of the ATRF2014 coordinates, when either end is ATRF2014.
    double epoch = 0.0;
    // AGD66/AGD84 -> GDA94 grid; needed when one end is AGD (table set).
    grid::GridHandles agdGrid;
    // GDA94 -> GDA2020 grid; without one, EPSG:8048's 7 parameters.
    grid::GridHandles gda2020Grid;
    bool ellipsoidalHeight = false;
};

enum class ChainStatus { Ok, OutsideGrid, Failed };

struct ChainResult {
    ChainStatus status = ChainStatus::Failed;
    GeodeticPoint point;
    // Metres; negative when a grid gave no accuracy.
    double latAccuracy = -1.0;
    double longAccuracy = -1.0;
};

class DatumChain {
  public:
    // The chain from settings.from to settings.to, or a message naming what
    // is missing (the AGD grid, a valid epoch) or why there is none.
    static std::variant<DatumChain, std::string> make(const ChainSettings& settings);

    // `in`: latitude and longitude in radians (east positive) on the "from"
    // datum. Grid failures show their boxes through `prompts`, as the grid
    // engine does.
    ChainResult transform(const GeodeticPoint& in, platform::Prompts& prompts) const;

    bool empty() const { return steps_.empty(); }

  private:
    enum class Kind { AgdGrid, Gda2020Grid, Similarity };
    struct Step {
        Kind kind;
        bool forward;           // grid steps: in the grid's own direction
        Helmert helmert;        // similarity steps, already in the chain's direction
        double statedAccuracy;  // similarity steps, metres
        bool toAgd;             // the step ends on AGD (ANS)
    };

    std::vector<Step> steps_;
    grid::GridHandles agdGrid_;
    grid::GridHandles gda2020Grid_;
    bool ellipsoidalHeight_ = false;
    Ellipsoid ans_ = ansEllipsoid();
    Ellipsoid grs80_ = grs80Ellipsoid();
};

}  // namespace tesserant::datum
