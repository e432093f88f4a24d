// SPDX-License-Identifier: MIT
// Options 4 to 7: grid bearing and distance between two map grid points and
// the second point from a bearing and distance (4, 5), and the same on the
// spheroid with geographicals and azimuths (6, 7).
//
// A grid point may carry a reduced level (RL): distances are measured at the
// RL and reduced to the spheroid with the height factor. Without an RL the
// default height of the settings is used in the computations, but the point
// is saved and shown without one.
#include "calculator/console/calculator.h"
#include "calculator/console/option_common.h"
#include "calculator/console/options.h"
#include "calculator/console/shorthand.h"
#include "calculator/geodesy/factors.h"
#include "calculator/geodesy/geodesic.h"
#include "calculator/geodesy/grid_line.h"
#include "common/text_format.h"

namespace zonark::console {
namespace {

// A grid point as typed: east, north and an optional RL (-1 means none).
struct GridEntry {
    double east = -1.0;
    double north = -1.0;
    double rl = -1.0;

    bool hasRl() const { return rl != -1.0; }
    // The RL saved with the point and shown in its line: whole metres,
    // truncated toward zero.
    int height() const { return hasRl() ? static_cast<int>(rl) : -1; }
    // The RL the computations use.
    double rlOr(int defaultHeight) const { return hasRl() ? rl : defaultHeight; }
};

AnswerCheck gridEntryCheck(GridEntry& entry) {
    return [&entry](const std::string& line) {
        entry = GridEntry{};
        LineScanner(line).real(entry.east).real(entry.north).real(entry.rl);
        expandGridShorthand(entry.east, entry.north);
        return isGridEast(entry.east) && isNorth(entry.north) && fromTo(entry.rl, -1.0, 2500.0);
    };
}

// A latitude and longitude as typed (ddd.mmss), with the longitude's lower
// limit; they are converted to decimal degrees once they pass.
struct GeoEntry {
    double latitude = -1.0;
    double longitude = -1.0;
};

AnswerCheck geoEntryCheck(GeoEntry& entry, double lowestLongitude) {
    return [&entry, lowestLongitude](const std::string& line) {
        entry = GeoEntry{};
        LineScanner(line).real(entry.latitude).real(entry.longitude);
        if (!aboveUpTo(entry.latitude, 0.0, 70.0) ||
            !aboveUpTo(entry.longitude, lowestLongitude, 160.0)) {
            return false;
        }
        entry.latitude = packedToDegrees(entry.latitude);
        entry.longitude = packedToDegrees(entry.longitude);
        return true;
    };
}

// One real at a later prompt, accepted when `accept` says so.
AnswerCheck realCheck(double& value, bool (*accept)(double)) {
    return [&value, accept](const std::string& line) {
        value = -1.0;
        LineScanner(line).real(value);
        return accept(value);
    };
}

bool isDirection(double value) {
    return fromTo(value, 0.0, 360.0);
}
bool isDistance(double value) {
    return aboveUpTo(value, 0.0, 2000000.0);
}

// The height factor at a grid point for an RL.
double heightFactor(double east, double north, double rl) {
    double factor = 1.0;
    geodesy::gridFactors(east, north, rl, nullptr, &factor, nullptr, nullptr);
    return factor;
}

// "Point n  - ..." of options 4 and 5; option 5 leaves two more blanks before
// the number.
std::string gridPointLine(int which, const GridEntry& p, int number, bool wide) {
    if (p.hasRl()) {
        return common::format(wide ? "Point %d  - %17.3lf %13.3lf %4d   [%3d]"
                                   : "Point %d  - %17.3lf %13.3lf %4d [%3d]",
                              which, p.east, p.north, p.height(), number);
    }
    return common::format(wide ? "Point %d  - %17.3lf %13.3lf        [%3d]"
                               : "Point %d  - %17.3lf %13.3lf      [%3d]",
                          which, p.east, p.north, number);
}

std::string geoPointLine(int which, const GeoEntry& p, int number) {
    return common::format("Point %d  - %s     [%3d]", which,
                          geodesy::formatLatLong(p.latitude, p.longitude).c_str(), number);
}

bool gridBearingAndDistance(Calculator& calc) {
    bool amg = calc.settings.isAmg();
    std::string heading =
        amg ? "Grid bearing and distance from AMG -" : "Grid bearing and distance from MGA -";
    const std::string note = "Both points must be in the same zone";
    const std::string prompt1 = "Enter  east, north [,rl] for point 1 -   ";
    GridEntry p1;
    GridEntry p2;
    if (!askFirst(calc, {heading, note, prompt1}, RecallForm::GridWithHeight, gridEntryCheck(p1))) {
        return false;
    }
    // A screen rebuilt after a selection page shows the first answer too.
    std::string answered = prompt1 + calc.input.line;
    if (!askLater(calc, {heading, note, answered, "Enter  east, north [,rl] for point 2 -   "}, 18,
                  RecallForm::GridWithHeight, gridEntryCheck(p2))) {
        return false;
    }
    int defaultHeight = calc.settings.defaultHeight;
    double meanRl = (p1.rlOr(defaultHeight) + p2.rlOr(defaultHeight)) / 2;
    geodesy::LineResult line = geodesy::gridBearingDistance(p1.east, p1.north, p2.east, p2.north);
    double h = heightFactor((p1.east + p2.east) / 2, (p1.north + p2.north) / 2, meanRl);

    int zone = calc.settings.defaultZone();
    int n1 = saveGridPoint(calc, zone, p1.east, p1.north, PointKind::Entered, 0, p1.height());
    int n2 = saveGridPoint(calc, zone, p2.east, p2.north, PointKind::Entered, 0, p2.height());
    calc.result.begin(amg ? "Grid bearing and distance from AMG "
                          : "Grid bearing and distance from MGA ");
    calc.result.add(gridPointLine(1, p1, n1, false));
    calc.result.add(gridPointLine(2, p2, n2, false));
    calc.result.add(directionLine("Brg 1-2 ", geodesy::degreesToDms(line.forward)));
    calc.result.add(directionLine("Brg 2-1 ", geodesy::degreesToDms(line.reverse)));
    if (meanRl != 0.0) {
        calc.result.add(common::format("Distance - %17.3lf  (at MSL)  %17.3lf  (at RL %d)",
                                       line.distance, line.distance / h, static_cast<int>(meanRl)));
    } else {
        calc.result.add(common::format("Distance - %17.3lf  (at MSL)", line.distance));
    }
    return true;
}

bool gridFromBearingAndDistance(Calculator& calc) {
    bool amg = calc.settings.isAmg();
    std::string heading = amg ? "Calculating AMG from grid bearing and distance -"
                              : "Calculating MGA from grid bearing and distance -";
    const std::string prompt1 = "Enter  east, north [,rl] for point 1 -   ";
    const std::string bearingPrompt = "Enter  bearing   to point 2    -   ";
    GridEntry p1;
    double bearing = -1.0;
    double distance = -1.0;
    if (!askFirst(calc, {heading, prompt1}, RecallForm::GridWithHeight, gridEntryCheck(p1))) {
        return false;
    }
    if (!askLater(calc, {heading, prompt1, bearingPrompt}, 17, RecallForm::None,
                  realCheck(bearing, isDirection))) {
        return false;
    }
    if (!askLater(calc, {heading, prompt1, bearingPrompt, "Enter  distance  to point 2    -   "},
                  18, RecallForm::None, realCheck(distance, isDistance))) {
        return false;
    }
    double rl = p1.rlOr(calc.settings.defaultHeight);
    // The distance was measured at the RL; the line on the spheroid is
    // shorter by the height factor.
    double reduced = distance * heightFactor(p1.east, p1.north, rl);
    geodesy::GridLineEnd end =
        geodesy::gridFromBearingDistance(p1.east, p1.north, packedToDegrees(bearing), reduced);
    GridEntry p2{end.easting, end.northing, p1.rl};

    int zone = calc.settings.defaultZone();
    int n1 = saveGridPoint(calc, zone, p1.east, p1.north, PointKind::Entered, 0, p1.height());
    int n2 = saveGridPoint(calc, zone, p2.east, p2.north, PointKind::Entered, 0, p1.height());
    calc.result.begin(amg ? "AMG from grid bearing and distance "
                          : "MGA from grid bearing and distance ");
    calc.result.add(gridPointLine(1, p1, n1, true));
    calc.result.add(directionLine("Brg 1-2 ", geodesy::packedToDms(bearing)));
    if (rl != 0.0) {
        calc.result.add(common::format("Distance - %17.3lf  (at RL %d)  %17.3lf  (at MSL)",
                                       distance, static_cast<int>(rl), reduced));
    } else {
        calc.result.add(common::format("Distance - %17.3lf  (at MSL)", reduced));
    }
    calc.result.add(gridPointLine(2, p2, n2, true));
    calc.result.add(directionLine("Brg 2-1 ", geodesy::degreesToDms(end.reverse)));
    return true;
}

bool azimuthAndDistance(Calculator& calc) {
    bool amg = calc.settings.isAmg();
    std::string heading = amg ? "Azimuth and distance from lat and long (AGD66) -"
                              : "Azimuth and distance from lat and long (GDA94) -";
    const std::string prompt1 = "Enter  lat, long for point 1 -   ";
    GeoEntry p1;
    GeoEntry p2;
    if (!askFirst(calc, {heading, prompt1}, RecallForm::Geographic, geoEntryCheck(p1, 110.0))) {
        return false;
    }
    std::string answered = prompt1 + calc.input.line;
    if (!askLater(calc, {heading, answered, "Enter  lat, long for point 2 -   "}, 17,
                  RecallForm::Geographic, geoEntryCheck(p2, 120.0))) {
        return false;
    }
    geodesy::LineResult line =
        geodesy::geodeticInverse(p1.latitude, p1.longitude, p2.latitude, p2.longitude);
    int n1 = saveGeographicPoint(calc, p1.latitude, p1.longitude, PointKind::Entered, 0);
    int n2 = saveGeographicPoint(calc, p2.latitude, p2.longitude, PointKind::Entered, 0);
    calc.result.begin("Azimuth and distance from geographicals ");
    calc.result.add(geoPointLine(1, p1, n1));
    calc.result.add(geoPointLine(2, p2, n2));
    calc.result.add(directionLine("Az 1-2  ", geodesy::degreesToDms(line.forward)));
    calc.result.add(directionLine("Az 2-1  ", geodesy::degreesToDms(line.reverse)));
    calc.result.add(common::format("Distance - %17.3lf", line.distance));
    return true;
}

bool geographicalsFromAzimuth(Calculator& calc) {
    bool amg = calc.settings.isAmg();
    std::string heading = amg ? "Lat and long (AGD66) from azimuth and distance -"
                              : "Lat and long (GDA94) from azimuth and distance -";
    const std::string prompt1 = "Enter  lat, long for point 1 -   ";
    const std::string azimuthPrompt = "Enter  azimuth    to point 2 -   ";
    GeoEntry p1;
    double azimuth = -1.0;
    double distance = -1.0;
    if (!askFirst(calc, {heading, prompt1}, RecallForm::Geographic, geoEntryCheck(p1, 120.0))) {
        return false;
    }
    if (!askLater(calc, {heading, prompt1, azimuthPrompt}, 17, RecallForm::None,
                  realCheck(azimuth, isDirection))) {
        return false;
    }
    if (!askLater(calc, {heading, prompt1, azimuthPrompt, "Enter  distance   to point 2 -   "}, 18,
                  RecallForm::None, realCheck(distance, isDistance))) {
        return false;
    }
    double forward = packedToDegrees(azimuth);
    geodesy::GeoLineEnd end = geodesy::geodeticDirect(p1.latitude, p1.longitude, forward, distance);
    GeoEntry p2{end.latitude, end.longitude};
    int n1 = saveGeographicPoint(calc, p1.latitude, p1.longitude, PointKind::Entered, 0);
    int n2 = saveGeographicPoint(calc, p2.latitude, p2.longitude, PointKind::Entered, 0);
    calc.result.begin(amg ? "Geographicals (AGD66) from azimuth and distance "
                          : "Geographicals (GDA94) from azimuth and distance ");
    calc.result.add(geoPointLine(1, p1, n1));
    calc.result.add(directionLine("Az 1-2  ", geodesy::degreesToDms(forward)));
    calc.result.add(common::format("Distance - %17.3lf", distance));
    calc.result.add(geoPointLine(2, p2, n2));
    calc.result.add(directionLine("Az 2-1  ", geodesy::degreesToDms(end.reverse)));
    return true;
}

}  // namespace

bool runBearingOption(Calculator& calc, int subNumber) {
    switch (subNumber) {
        case 1:
            return gridBearingAndDistance(calc);
        case 2:
            return gridFromBearingAndDistance(calc);
        case 3:
            return azimuthAndDistance(calc);
        case 4:
            return geographicalsFromAzimuth(calc);
        default:
            return false;
    }
}

}  // namespace zonark::console
