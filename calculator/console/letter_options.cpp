// SPDX-License-Identifier: MIT
#include "calculator/console/letter_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calculator/console/calculator.h"
#include "calculator/console/run_loop.h"
#include "common/text_format.h"

namespace zonark::console {
namespace {

// Reads an integer as a "%d" conversion does, moving `p` past it; false (and
// `p` unmoved) when there is none. Values beyond int are clamped.
bool scanInteger(const char*& p, int& value) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    if (v > 2147483647L) v = 2147483647L;
    if (v < -2147483647L) v = -2147483647L;
    value = static_cast<int>(v);
    p = end;
    return true;
}

// Reads a real as a "%lf" conversion does.
bool scanReal(const char*& p, double& value) {
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) return false;
    value = v;
    p = end;
    return true;
}

// The answer of a letter option: the rest of the option line the first time
// when there was one, else a line read at the prompt. False when the option
// is cancelled (Enter alone or end of input).
bool getAnswer(Calculator& calc, bool& useArgument, bool name = false) {
    if (useArgument) {
        useArgument = false;
        return true;
    }
    bool read = name ? readNameLine(calc) : readDataLine(calc, RecallForm::None);
    return read && calc.input.line != " ";
}

}  // namespace

void toggleAutoPrint(Calculator& calc) {
    calc.settings.autoPrint = !calc.settings.autoPrint;
    writeStatusLine(calc, calc.settings.autoPrint);
}

void setDefaultZone(Calculator& calc) {
    bool useArgument = takeOptionArgument(calc);
    CalculatorSettings& s = calc.settings;
    calc.screen.clearToEndOfScreen();
    for (;;) {
        calc.screen.setCursor(15, 0);
        if (s.isAmg()) {
            calc.out << "Setting default AMG zone  -"
                     << "\nEnter  AMG zone [,ISG zone] -   ";
        } else {
            calc.out << "Setting default MGA zone  -"
                     << "\nEnter  MGA zone  -   ";
        }
        if (!getAnswer(calc, useArgument)) return;
        int zone = -1;
        double isg = -1.0;
        const char* p = calc.input.line.c_str();
        if (scanInteger(p, zone)) scanReal(p, isg);
        if (!s.isAmg()) isg = -1.0;
        bool bad = zone != 0 && (zone < 49 || zone > 56);
        if (isg != -1.0) {
            // The range first, so that only a number in it is split into tenths.
            if (!(isg >= 54.0 && isg <= 56.3)) {
                bad = true;
            } else {
                int tenths = static_cast<int>(std::fmod(isg * 10.0 + 0.1, 10.0));
                if (tenths < 1 || tenths > 3) bad = true;
            }
        }
        if (bad) {
            reportBadEntry(calc);
            continue;
        }
        calc.screen.clearFrom(15, 0);
        if (s.isAmg()) {
            s.defaultAmgZone = zone;
            s.defaultIsgZone = isg == -1.0 ? zone + 0.2 : isg;
            calc.out << "Setting default AMG zone \n";
            if (zone == 0) {
                calc.out << "No default zone for AMG";
            } else {
                calc.out << common::format(
                    "\nIf no AMG zone is entered, zone %2d   will be assumed", zone);
            }
            if (s.defaultIsgZone == 0.0) {
                calc.out << "No default zone for ISG";
            } else {
                calc.out << common::format(
                    "\nIf no ISG zone is entered, zone %4.1lf will be assumed", s.defaultIsgZone);
            }
        } else {
            s.defaultMgaZone = zone;
            calc.out << "Setting default MGA zone \n";
            if (zone == 0) {
                calc.out << "No default zone for MGA";
            } else {
                calc.out << common::format(
                    "\nIf no MGA zone is entered, zone %2d   will be assumed", zone);
            }
        }
        writeMenuValues(calc);
        return;
    }
}

void setDefaultHeight(Calculator& calc) {
    bool useArgument = takeOptionArgument(calc);
    calc.screen.clearToEndOfScreen();
    for (;;) {
        calc.screen.setCursor(15, 0);
        calc.out << "Setting default elevation  -"
                 << "\nEnter  RL   -   ";
        if (!getAnswer(calc, useArgument)) return;
        int height = -1;
        const char* p = calc.input.line.c_str();
        scanInteger(p, height);
        if (height < 0 || height > 2500) {
            reportBadEntry(calc);
            continue;
        }
        calc.settings.defaultHeight = height;
        calc.screen.clearFrom(15, 0);
        calc.out << "Setting default elevation \n"
                 << common::format("\nIf no height is entered, a value of %4d will be assumed",
                                   height);
        writeMenuValues(calc);
        return;
    }
}

void setOutputFile(Calculator& calc) {
    CalculatorSettings& s = calc.settings;
    bool useArgument = takeOptionArgument(calc);
    bool changed = false;
    for (;;) {
        calc.screen.clearToEndOfScreen();
        calc.screen.setCursor(15, 0);
        calc.out << "Setting up file for output  - "
                 << common::format("\nCurrent file is -  %s", s.outputName.c_str())
                 << "\nEnter name of file (* for printer) - ";
        if (!getAnswer(calc, useArgument, true)) break;
        if (s.outputFile.is_open()) s.outputFile.close();
        changed = true;
        const std::string name = calc.input.line;
        if (name[0] == '*') {
            // There is no printer: output is switched off.
            s.outputName = kNoOutputName;
            continue;
        }
        s.outputName = name.substr(0, kOutputNameMax);
        // A name longer than the setting holds is refused rather than cut, so
        // that no file other than the one named is ever written.
        if (name.size() <= kOutputNameMax) {
            s.outputFile.clear();
            s.outputFile.open(name, std::ios::out | std::ios::app);
        }
        if (!s.outputFile.is_open()) {
            calc.out << common::format("\n\nCannot open file - %s", name.c_str());
            continue;
        }
        calc.screen.clearFrom(15, 0);
        break;
    }
    if (changed) writeStatusLine(calc, s.autoPrint);
}

}  // namespace zonark::console
