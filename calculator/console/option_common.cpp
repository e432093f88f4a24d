// SPDX-License-Identifier: MIT
#include "calculator/console/option_common.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "calculator/console/calculator.h"
#include "calculator/console/line_reader.h"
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
