// SPDX-License-Identifier: MIT
#include "calculator/console/option_common.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "calculator/console/calculator.h"
#include "calculator/console/line_reader.h"
#include "calculator/console/shorthand.h"
#include "common/text_format.h"

namespace zonark::console {

LineScanner& LineScanner::real(double& value) {
    if (stopped_) return *this;
    char* end = nullptr;
    double converted = std::strtod(pos_, &end);
    if (end == pos_) {
        stopped_ = true;
        return *this;
    }
    value = converted;
    pos_ = end;
    return *this;
}

LineScanner& LineScanner::integer(int& value) {
    if (stopped_) return *this;
    char* end = nullptr;
    errno = 0;
    long converted = std::strtol(pos_, &end, 10);
    if (end == pos_) {
        stopped_ = true;
        return *this;
    }
    // A number too large for an int is kept at the int's limit, which no
    // check accepts.
    if (converted > INT_MAX) converted = INT_MAX;
    if (converted < INT_MIN) converted = INT_MIN;
    value = static_cast<int>(converted);
    pos_ = end;
    return *this;
}

double packedToDegrees(double packed) {
    return geodesy::dmsToDegrees(geodesy::packedToDms(packed));
}

bool isPackedAngle(double packed) {
    if (!std::isfinite(packed) || std::fabs(packed) > 1e6) return false;
    double whole = std::floor(std::fabs(packed));
    // The digits after the point, mmss.ssssss, counted in millionths of a
    // second of arc: rounding there reads a value's binary form as the digits
    // that were typed (37.4560 is 45 minutes and 60 seconds, not 59.999...).
    auto digits = static_cast<long long>(std::llround((std::fabs(packed) - whole) * 1e10));
    long long minutes = digits / 100000000LL;
    long long microseconds = digits % 100000000LL;
    return minutes < 60 && microseconds < 60000000LL;
}

namespace {

RecallForm recalled(const Calculator& calc) {
    return calc.input.recalledForm;
}

}  // namespace

bool takeRecalledGrid(const Calculator& calc, double& east, double& north, int& zone) {
    RecallForm form = recalled(calc);
    if (form != RecallForm::GridWithZone && form != RecallForm::GridWithHeight) return false;
    const GridPoint* p = calc.store.grid(calc.settings.mode, calc.input.recalledNumber);
    if (!p) return false;
    east = p->east;
    north = p->north;
    zone = p->zone;
    return true;
}

bool takeRecalledPlane(const Calculator& calc, double& x, double& y) {
    RecallForm form = recalled(calc);
    if (form != RecallForm::VicGrid && form != RecallForm::PseudoAmg) return false;
    const PlanePoint* p =
        calc.store.plane(recallTable(form), calc.settings.mode, calc.input.recalledNumber);
    if (!p) return false;
    x = p->x;
    y = p->y;
    return true;
}

bool takeRecalledGeographic(const Calculator& calc, double& latitude, double& longitude) {
    if (recalled(calc) != RecallForm::Geographic) return false;
    const GeographicPoint* p = calc.store.geographic(calc.settings.mode, calc.input.recalledNumber);
    if (!p) return false;
    latitude = p->latitude;
    longitude = p->longitude;
    return true;
}

AnswerCheck gridAnswerCheck(const Calculator& calc, GridAnswer& answer, int defaultZone) {
    return [&calc, &answer, defaultZone](const std::string& line) {
        answer = GridAnswer{};
        LineScanner(line).real(answer.east).real(answer.north).integer(answer.zone);
        if (!takeRecalledGrid(calc, answer.east, answer.north, answer.zone)) {
            expandGridShorthand(answer.east, answer.north);
        }
        if (answer.zone == -1) answer.zone = defaultZone;
        return isGridEast(answer.east) && isNorth(answer.north) && isMapZone(answer.zone);
    };
}

AnswerCheck gridEntryCheck(const Calculator& calc, GridEntry& entry) {
    return [&calc, &entry](const std::string& line) {
        entry = GridEntry{};
        LineScanner(line).real(entry.east).real(entry.north).real(entry.rl);
        if (!takeRecalledGrid(calc, entry.east, entry.north, entry.zone)) {
            expandGridShorthand(entry.east, entry.north);
        }
        return isGridEast(entry.east) && isNorth(entry.north) && fromTo(entry.rl, -1.0, 2500.0);
    };
}

LineScanner& readGeoAnswer(const Calculator& calc, LineScanner& scanner, GeoAnswer& answer) {
    answer = GeoAnswer{};
    scanner.real(answer.latitude).real(answer.longitude);
    if (takeRecalledGeographic(calc, answer.latitudeDegrees, answer.longitudeDegrees)) {
        answer.latitudeDms = geodesy::degreesToDms(answer.latitudeDegrees);
        answer.longitudeDms = geodesy::degreesToDms(answer.longitudeDegrees);
    } else if (isPackedAngle(answer.latitude) && isPackedAngle(answer.longitude)) {
        // Only a value that can pass the checks is split: the split of a
        // value beyond an int's degrees is not defined.
        answer.latitudeDms = geodesy::packedToDms(answer.latitude);
        answer.longitudeDms = geodesy::packedToDms(answer.longitude);
        answer.latitudeDegrees = geodesy::dmsToDegrees(answer.latitudeDms);
        answer.longitudeDegrees = geodesy::dmsToDegrees(answer.longitudeDms);
    }
    return scanner;
}

bool hasPackedAngles(const GeoAnswer& answer) {
    return isPackedAngle(answer.latitude) && isPackedAngle(answer.longitude);
}

std::string gridLine(const Calculator& calc, int zone, double east, double north, int number) {
    return common::format("%s      - %2d %14.3lf %15.3lf      [%3d]", calc.settings.gridLabel(),
                          zone, east, north, number);
}

std::string geographicLine(const geodesy::Dms& latitude, const geodesy::Dms& longitude,
                           int number) {
    return common::format("Lat,long - %7d %2.2d %07.4lf %4d %2.2d %07.4lf     [%3d]",
                          latitude.degrees, latitude.minutes, latitude.seconds, longitude.degrees,
                          longitude.minutes, longitude.seconds, number);
}

std::string geographicLine(double latitude, double longitude, int number) {
    return geographicLine(geodesy::degreesToDms(latitude), geodesy::degreesToDms(longitude),
                          number);
}

std::string vicGridLine(double x, double y, int number) {
    return common::format("VicGrid  - %17.3lf %15.3lf      [%3d]", x, y, number);
}

std::string pseudoLine(double x, double y, int number) {
    return common::format("Pseudo   - %17.3lf %15.3lf      [%3d]", x, y, number);
}

std::string directionLine(const char* label, const geodesy::Dms& dms) {
    return common::format("%s - %7d %2.2d %05.2lf", label, dms.degrees, dms.minutes, dms.seconds);
}

bool askFirst(Calculator& calc, const std::vector<std::string>& shown, RecallForm form,
              const AnswerCheck& check, const std::function<void()>& afterError) {
    for (;;) {
        setPrompts(calc, shown, static_cast<int>(shown.size()) - 1);
        calc.screen.setCursor(15, 0);
        for (size_t i = 0; i + 1 < shown.size(); ++i) calc.out << shown[i] << " \n";
        calc.out << shown.back();
        calc.out.flush();
        readDataLine(calc, form);
        // Enter alone cancels; end of input reads as Enter alone.
        if (calc.input.line == " ") return false;
        if (check(calc.input.line)) return true;
        reportBadEntry(calc);
        if (afterError) afterError();
    }
}

bool askLater(Calculator& calc, const std::vector<std::string>& prompts, int row, RecallForm form,
              const AnswerCheck& check) {
    for (;;) {
        setPrompts(calc, prompts, static_cast<int>(prompts.size()) - 1);
        calc.screen.setCursor(row, 0);
        calc.out << prompts.back();
        calc.out.flush();
        // Without more input the answer can never come: the computation ends
        // here instead of asking for ever.
        if (!readDataLine(calc, form)) return false;
        if (check(calc.input.line)) return true;
        reportBadEntry(calc);
    }
}

}  // namespace zonark::console
