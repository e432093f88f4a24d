// SPDX-License-Identifier: MIT
#include "calculator/console/point_store.h"

#include <cmath>

#include "calculator/console/calculator.h"
#include "calculator/geodesy/angles.h"
#include "common/text_format.h"

namespace zonark::console {
namespace {

constexpr double kGridTolerance = 0.001;             // metres
constexpr double kGeographicTolerance = 0.00000002;  // degrees

// The number of the first matching record, else the number of the new record,
// else kTableFull.
template <typename Record, typename Match>
int save(std::vector<Record>& table, const Record& record, Match matches, bool& refused) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (matches(table[i])) return static_cast<int>(i + 1);
    }
    if (table.size() >= static_cast<size_t>(PointStore::kCapacity)) {
        refused = true;
        return PointStore::kTableFull;
    }
    table.push_back(record);
    return static_cast<int>(table.size());
}

template <typename Record>
const Record* at(const std::vector<Record>& table, int number) {
    if (number < 1 || static_cast<size_t>(number) > table.size()) return nullptr;
    return &table[static_cast<size_t>(number - 1)];
}

bool planeMatches(const PlanePoint& stored, double x, double y) {
    return std::fabs(stored.x - x) < kGridTolerance && std::fabs(stored.y - y) < kGridTolerance;
}

}  // namespace

int PointStore::saveGrid(Mode mode, int zone, double east, double north, PointKind sourceKind,
                         int sourceNumber, int height) {
    GridPoint point{zone, east, north, height, sourceKind, sourceNumber};
    return save(
        grid_[modeIndex(mode)], point,
        [&](const GridPoint& p) {
            return p.zone == zone && std::fabs(p.east - east) < kGridTolerance &&
                   std::fabs(p.north - north) < kGridTolerance;
        },
        refused_);
}

int PointStore::saveGeographic(Mode mode, double latitude, double longitude, PointKind sourceKind,
                               int sourceNumber) {
    GeographicPoint point{latitude, longitude, sourceKind, sourceNumber};
    return save(
        geographic_[modeIndex(mode)], point,
        [&](const GeographicPoint& p) {
            return std::fabs(p.latitude - latitude) < kGeographicTolerance &&
                   std::fabs(p.longitude - longitude) < kGeographicTolerance;
        },
        refused_);
}

int PointStore::saveVicGrid(Mode mode, double x, double y, PointKind sourceKind, int sourceNumber) {
    PlanePoint point{x, y, sourceKind, sourceNumber};
    return save(
        vicGrid_[modeIndex(mode)], point,
        [&](const PlanePoint& p) { return planeMatches(p, x, y); }, refused_);
}

int PointStore::savePseudoAmg(Mode mode, double x, double y, PointKind sourceKind,
                              int sourceNumber) {
    if (mode != Mode::Amg) return kNotStored;
    PlanePoint point{x, y, sourceKind, sourceNumber};
    return save(
        pseudoAmg_, point, [&](const PlanePoint& p) { return planeMatches(p, x, y); }, refused_);
}

int PointStore::count(PointKind kind, Mode mode) const {
    switch (kind) {
        case PointKind::Grid:
            return static_cast<int>(grid_[modeIndex(mode)].size());
        case PointKind::Geographic:
            return static_cast<int>(geographic_[modeIndex(mode)].size());
        case PointKind::VicGrid:
            return static_cast<int>(vicGrid_[modeIndex(mode)].size());
        case PointKind::PseudoAmg:
            return mode == Mode::Amg ? static_cast<int>(pseudoAmg_.size()) : 0;
        case PointKind::Entered:
            break;
    }
    return 0;
}

const GridPoint* PointStore::grid(Mode mode, int number) const {
    return at(grid_[modeIndex(mode)], number);
}

const GeographicPoint* PointStore::geographic(Mode mode, int number) const {
    return at(geographic_[modeIndex(mode)], number);
}

const PlanePoint* PointStore::vicGrid(Mode mode, int number) const {
    return at(vicGrid_[modeIndex(mode)], number);
}

const PlanePoint* PointStore::pseudoAmg(int number) const {
    return at(pseudoAmg_, number);
}

const PlanePoint* PointStore::plane(PointKind kind, Mode mode, int number) const {
    if (kind == PointKind::VicGrid) return vicGrid(mode, number);
    if (kind == PointKind::PseudoAmg && mode == Mode::Amg) return pseudoAmg(number);
    return nullptr;
}

PointKind recallTable(RecallForm form) {
    switch (form) {
        case RecallForm::GridWithZone:
        case RecallForm::GridWithHeight:
            return PointKind::Grid;
        case RecallForm::Geographic:
            return PointKind::Geographic;
        case RecallForm::PseudoAmg:
            return PointKind::PseudoAmg;
        case RecallForm::VicGrid:
            return PointKind::VicGrid;
        case RecallForm::None:
            break;
    }
    return PointKind::Entered;
}

std::string recallText(const PointStore& store, Mode mode, RecallForm form, int number) {
    switch (form) {
        case RecallForm::GridWithZone:
            if (const GridPoint* p = store.grid(mode, number)) {
                return common::format("%13.3lf %13.3lf %2d   [%3d]", p->east, p->north, p->zone,
                                      number);
            }
            break;
        case RecallForm::GridWithHeight:
            if (const GridPoint* p = store.grid(mode, number)) {
                if (p->height >= 0) {
                    return common::format("%13.3lf %13.3lf %4d [%3d]", p->east, p->north, p->height,
                                          number);
                }
                return common::format("%13.3lf %13.3lf      [%3d]", p->east, p->north, number);
            }
            break;
        case RecallForm::Geographic:
            if (const GeographicPoint* p = store.geographic(mode, number)) {
                return common::format("%12.8lf %12.8lf     [%3d]",
                                      geodesy::degreesToPacked(p->latitude),
                                      geodesy::degreesToPacked(p->longitude), number);
            }
            break;
        case RecallForm::PseudoAmg:
        case RecallForm::VicGrid:
            if (const PlanePoint* p = store.plane(recallTable(form), mode, number)) {
                return common::format("%13.3lf %13.3lf    [%3d]", p->x, p->y, number);
            }
            break;
        case RecallForm::None:
            break;
    }
    return {};
}

int saveGridPoint(Calculator& calc, int zone, double east, double north, PointKind sourceKind,
                  int sourceNumber, int height) {
    calc.settings.unlisted = true;
    return calc.store.saveGrid(calc.settings.mode, zone, east, north, sourceKind, sourceNumber,
                               height);
}

int saveGeographicPoint(Calculator& calc, double latitude, double longitude, PointKind sourceKind,
                        int sourceNumber) {
    calc.settings.unlisted = true;
    return calc.store.saveGeographic(calc.settings.mode, latitude, longitude, sourceKind,
                                     sourceNumber);
}

int saveVicGridPoint(Calculator& calc, double x, double y, PointKind sourceKind, int sourceNumber) {
    calc.settings.unlisted = true;
    return calc.store.saveVicGrid(calc.settings.mode, x, y, sourceKind, sourceNumber);
}

int savePseudoAmgPoint(Calculator& calc, double x, double y, PointKind sourceKind,
                       int sourceNumber) {
    calc.settings.unlisted = true;
    return calc.store.savePseudoAmg(calc.settings.mode, x, y, sourceKind, sourceNumber);
}

}  // namespace zonark::console
