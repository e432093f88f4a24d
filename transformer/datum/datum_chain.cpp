// SPDX-License-Identifier: MIT
// Building and running a chain of datum transformations; see datum_chain.h.
#include "transformer/datum/datum_chain.h"

#include <cmath>

#include "transformer/datum/grid_step.h"

namespace tesserant::datum {

namespace {

// Place of a datum on the line AGD - GDA94 - GDA2020 - ATRF2014.
int place(DatumId d) {
    // AGD66 and AGD84 share place 0, so a chain between them would have no steps; make() turns
    // that pair away before the places are used.
    switch (d) {
        case DatumId::Agd66:
        case DatumId::Agd84:
            return 0;
        case DatumId::Gda94:
            return 1;
        case DatumId::Gda2020:
            return 2;
        case DatumId::Atrf2014:
            return 3;
    }
    return 0;
}

// Adds a metre accuracy to a running sum of squares; a negative accuracy
// (unknown) makes the whole unknown.
void addSquare(double& sum, double metres) {
    // Once the sum is -1 it stays -1 for the rest of the chain. Example: 0.03 then 0.04 give
    // 0.0025, which transform() turns into 0.05.
    if (sum < 0.0 || metres < 0.0) {
        sum = -1.0;
        return;
    }
    sum += metres * metres;
}

}  // namespace

std::variant<DatumChain, std::string> DatumChain::make(const ChainSettings& s) {
    // The same AGD datum at both ends passes this check and gives an empty chain.
    if (isAgd(s.from) && isAgd(s.to) && s.from != s.to) {
        return std::string(
            "AGD66 and AGD84 are not transformed into each other: an AGD grid goes from one of "
            "them to GDA94.");
    }
    // The grid is needed only when exactly one end is AGD.
    const bool needsAgd = isAgd(s.from) != isAgd(s.to);
    if (needsAgd && !s.agdGrid.table) {
        return std::string("An AGD66/AGD84 to GDA94 grid file is needed (--grid FILE) for " +
                           std::string(datumName(s.from)) + " to " + std::string(datumName(s.to)) +
                           ".");
    }
    // An epoch is needed only when exactly one end is ATRF2014. ATRF2014 at both ends gives no
    // steps and needs no epoch.
    const bool needsEpoch = (s.from == DatumId::Atrf2014) != (s.to == DatumId::Atrf2014);
    Helmert atrf;
    if (needsEpoch) {
        auto r = atrf2014ToGda2020(s.epoch);
        if (auto* message = std::get_if<std::string>(&r)) return *message;
        atrf = std::get<Helmert>(r);
    }

    DatumChain chain;
    chain.agdGrid_ = s.agdGrid;
    chain.gda2020Grid_ = s.gda2020Grid;
    chain.ellipsoidalHeight_ = s.ellipsoidalHeight;
    const int from = place(s.from);
    const int to = place(s.to);
    // Example: ATRF2014 (3) to AGD66 (0) walks backwards through links 2, 1 and 0. The last of
    // these is the only step with toAgd set, so its grid result is on ANS.
    const int direction = to > from ? 1 : -1;
    // Step k joins place k and place k + 1.
    for (int at = from; at != to; at += direction) {
        const int link = direction > 0 ? at : at - 1;
        const bool forward = direction > 0;
        Step step{Kind::Similarity, forward, Helmert{}, 0.0, !forward && link == 0};
        if (link == 0) {
            step.kind = Kind::AgdGrid;
        } else if (link == 1) {
            if (s.gda2020Grid.table) {
                step.kind = Kind::Gda2020Grid;
            } else {
                step.helmert = forward ? gda94ToGda2020() : reversed(gda94ToGda2020());
                step.statedAccuracy = kGda94ToGda2020Accuracy;
            }
        } else {
            // The published direction is ATRF2014 -> GDA2020.
            step.helmert = forward ? reversed(atrf) : atrf;
            step.statedAccuracy = kAtrf2014ToGda2020Accuracy;
        }
        chain.steps_.push_back(step);
    }
    return chain;
}

ChainResult DatumChain::transform(const GeodeticPoint& in, platform::Prompts& prompts) const {
    ChainResult result;
    result.point = in;
    double latSquares = 0.0;
    double longSquares = 0.0;
    for (const Step& step : steps_) {
        if (step.kind == Kind::Similarity) {
            GeodeticPoint p = result.point;
            if (!ellipsoidalHeight_) p.height = 0.0;
            GeodeticPoint moved = geocentricToGeodetic(
                grs80_, applyHelmert(step.helmert, geodeticToGeocentric(grs80_, p)));
            if (!ellipsoidalHeight_) moved.height = result.point.height;
            result.point = moved;
            addSquare(latSquares, step.statedAccuracy);
            addSquare(longSquares, step.statedAccuracy);
            continue;
        }
        const grid::GridHandles& g = step.kind == Kind::AgdGrid ? agdGrid_ : gda2020Grid_;
        GridStepResult r =
            gridStep(g, result.point, step.forward, step.toAgd ? ans_ : grs80_, prompts);
        // The first grid step that fails ends the chain. The point keeps the last step's result,
        // and both accuracies stay -1.
        if (r.status != grid::ShiftOk) {
            result.status = r.status == grid::ShiftOutsideGrids ? ChainStatus::OutsideGrid
                                                                : ChainStatus::Failed;
            return result;
        }
        result.point = r.point;
        addSquare(latSquares, r.latAccuracy);
        addSquare(longSquares, r.longAccuracy);
    }
    result.status = ChainStatus::Ok;
    // A root sum of squares per axis, or -1 when any step's accuracy was unknown.
    result.latAccuracy = latSquares < 0.0 ? -1.0 : std::sqrt(latSquares);
    result.longAccuracy = longSquares < 0.0 ? -1.0 : std::sqrt(longSquares);
    return result;
}

}  // namespace tesserant::datum
