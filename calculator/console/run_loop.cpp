// SPDX-License-Identifier: MIT
#include "calculator/console/run_loop.h"

#include <cctype>
#include <cstdlib>

#include "calculator/console/calculator.h"
#include "calculator/console/help.h"
#include "calculator/console/letter_options.h"
#include "calculator/console/options.h"
#include "calculator/console/output_file.h"
#include "common/text_format.h"

namespace zonark::console {
namespace {

const char* const kTitle =
    "ZONARK  AMG/MGA coordinate calculator   v3.2 (June 2010)   Corvane Spatial";

struct MenuRow {
    const char* left;
    const char* middle;
    const char* right;
};

const char* const kBlankCell = "                        ";

const MenuRow kAmgMenu[9] = {
    {" 1   AMG to geogs       ", " F   file for output    ", "10   VicGrid to geogs   "},
    {" 2   Geogs to AMG       ", " L   print coord lists  ", "11   Geogs to VicGrid   "},
    {" 3   AMG Zone to Zone   ", " P   print every result ", "12   VicGrid to AMG     "},
    {" 4   Brg/dist from AMG  ", " -   print a result     ", "13   AMG to VicGrid     "},
    {" 5   AMG from brg/dist  ", " Z   set AMG zone  [??] ", "14   Ordinex to geogs   "},
    {" 6   Az/dist from geogs ", "         ISG zone [??.?]", "15   Geogs to Ordinex   "},
    {" 7   Geogs from az/dist ", " H   set height   [????]", "16   Ordinex to AMG     "},
    {" 8   Factors from AMG   ", " ** A = AMG   M = MGA **", "17   AMG to Ordinex     "},
    {" 9   Factors from geogs ", "       Enter  finish    ", "       ?   help         "},
};

const MenuRow kMgaMenu[9] = {
    {" 1   MGA to geogs       ", " F   file for output    ", "10   VicGrid94 to geogs "},
    {" 2   Geogs to MGA       ", " L   print coord lists  ", "11   Geogs to VicGrid94 "},
    {" 3   MGA Zone to Zone   ", " P   print every result ", "12   VicGrid94 to MGA   "},
    {" 4   Brg/dist from MGA  ", " -   print a result     ", "13   MGA to VicGrid94   "},
    {" 5   MGA from brg/dist  ", " Z   set MGA zone  [??] ", kBlankCell},
    {" 6   Az/dist from geogs ", kBlankCell, kBlankCell},
    {" 7   Geogs from az/dist ", " H   set height   [????]", kBlankCell},
    {" 8   Factors from MGA   ", " ** A = AMG   M = MGA **", kBlankCell},
    {" 9   Factors from geogs ", "       Enter  finish    ", "       ?   help         "},
};

void showOpeningScreen(Calculator& calc) {
    calc.screen.clearScreen();
    calc.screen.setCursor(4, 0);
    calc.out << "\t\t      ZONARK - AMG and MGA coordinate calculator\n"
             << "\t\t              Corvane Spatial\n"
             << "\t     Computations are offered in good faith; check every\n"
             << "\t     result that matters against an independent source.\n"
             << "\t     No setting and no saved point is kept after the run.";
    calc.screen.setCursor(10, 0);
    calc.out << "\n\tThis program performs calculations on the GDA94 spheroid (MGA),"
             << "\n\tand the AGD66 spheroid (AMG)."
             << "\n\n\tIt DOES NOT convert coordinates between AGD66 and GDA94."
             << "\n\t- you need to use the Tesserant program for this conversion."
             << "\n\n\tTo select MGA (the default), press M at the Select Option prompt.  "
             << "\n\tTo select AMG, press A at the Select Option prompt.  "
             << "\n\n\t           Press any key to continue -   ";
    calc.out.flush();
    calc.screen.waitForKey();
    calc.screen.clearScreen();
}

// Shows the last result below the option prompt and prints it when every
// result is to be printed.
void showResult(Calculator& calc) {
    calc.screen.clearFrom(15, 0);
    for (int i = 0; i <= calc.result.last; ++i) {
        calc.out << common::format("%s \n", calc.result.lines[static_cast<size_t>(i)].c_str());
    }
    if (calc.store.refusedSave()) {
        calc.store.clearRefusedSave();
        // Row 23, below the eighth result line.
        calc.screen.setCursor(23, 0);
        calc.out << "Saved point table full - new points are not saved (number 0)";
    }
    if (calc.settings.autoPrint) printResult(calc);
}

// The closing question; false when the user chose to continue the run.
bool finish(Calculator& calc) {
    if (calc.settings.unlisted) {
        calc.screen.clearFrom(15, 0);
        calc.out << "There are saved coordinates you have not listed"
                 << "\nDo you want a listing? (y/n, c to continue)  [y]  -  ";
        std::string& line = calc.input.line;
        bool read;
        do {
            read = readRawLine(calc);
        } while (read && !line.empty() && line[0] == '"');
        char answer = read && !line.empty() ? line[0] : 'Y';
        if (answer == 'C' || answer == 'c') return false;
        if (answer == 'Y' || answer == 'y') printList(calc);
    }
    calc.screen.clearFrom(13, 0);
    if (calc.settings.outputFile.is_open()) calc.settings.outputFile.close();
    calc.out.flush();
    return true;
}

}  // namespace

std::tm systemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void setMode(Calculator& calc, Mode mode) {
    calc.settings.mode = mode;
    geodesy::selectDatum(calc.settings.datumCode());
}

void writeMenuValues(Calculator& calc) {
    const CalculatorSettings& s = calc.settings;
    calc.screen.setCursor(5, 47);
    calc.out << common::format("%2d", s.defaultZone());
    if (s.isAmg()) {
        calc.screen.setCursor(6, 46);
        calc.out << common::format("%4.1f", s.defaultIsgZone);
    }
    calc.screen.setCursor(7, 46);
    calc.out << common::format("%4d", s.defaultHeight);
}

void writeStatusLine(Calculator& calc, bool listing) {
    const CalculatorSettings& s = calc.settings;
    calc.screen.setCursor(11, 0);
    calc.screen.clearToEndOfLine();
    calc.out << (s.isAmg() ? "** AMG on AGD66 **" : "** MGA on GDA94 **");
    // A name that could not be opened stays in the settings for the F prompt
    // to show, but results go nowhere until a file is open.
    const std::string& name = s.hasOutputFile() ? s.outputName : kNoOutputName;
    calc.screen.setCursor(11, (54 - static_cast<int>(name.size())) / 2);
    calc.out << common::format(
        listing ? "Listing all results to - %s" : "Current output file is - %s", name.c_str());
}

void drawMenu(Calculator& calc) {
    calc.screen.clearScreen();
    calc.out << kTitle;
    const MenuRow* menu = calc.settings.isAmg() ? kAmgMenu : kMgaMenu;
    for (int r = 0; r < 9; ++r) {
        calc.out << common::format("\n%s | %s | %s", menu[r].left, menu[r].middle, menu[r].right);
    }
    writeMenuValues(calc);
    writeStatusLine(calc, false);
}

int subNumber(int option) {
    if (option >= 14) return option - 13;
    if (option >= 10) return option - 9;
    if (option >= 8) return option - 7;
    if (option >= 4) return option - 3;
    return option;
}

int readOption(Calculator& calc) {
    std::string& line = calc.input.line;
    CalculatorSettings& s = calc.settings;
    for (;;) {
        line.clear();
        calc.screen.setCursor(13, 0);
        if (s.inputIsConsole) calc.out << "Select option -  ";
        calc.screen.clearToEndOfLine();
        readRawLine(calc);
        calc.input.handedOver = false;
        if (!line.empty() && line[0] == '"') continue;
        bool digitFirst = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
        // An option number followed by blanks ("12 ") is still that option,
        // not data for the remembered one.
        size_t typed = line.find_last_not_of(' ') + 1;
        if ((typed >= 3 && digitFirst) || (line.size() >= 2 && line[0] == '*')) {
            if (s.lastOption == -1) continue;
            calc.input.handedOver = true;
            return s.lastOption;
        }
        char letter = line.empty() ? '\0' : line[0];
        switch (letter) {
            case '-':
                printResult(calc);
                continue;
            case 'F':
            case 'f':
                setOutputFile(calc);
                continue;
            case 'H':
            case 'h':
                setDefaultHeight(calc);
                continue;
            case 'L':
            case 'l':
                printList(calc);
                continue;
            case 'P':
            case 'p':
                toggleAutoPrint(calc);
                continue;
            case 'Z':
            case 'z':
                setDefaultZone(calc);
                continue;
            case '?':
                showHelp(calc);
                drawMenu(calc);
                continue;
            case 'M':
            case 'm':
                setMode(calc, Mode::Mga);
                drawMenu(calc);
                break;
            case 'A':
            case 'a':
                setMode(calc, Mode::Amg);
                drawMenu(calc);
                break;
            default:
                break;
        }
        calc.screen.clearToEndOfScreen();
        long n = std::strtol(line.c_str(), nullptr, 10);
        if (line.empty()) {
            s.lastOption = 0;
            return 0;
        }
        if (digitFirst && n >= 0 && n <= 17) {
            s.lastOption = static_cast<int>(n);
            return s.lastOption;
        }
    }
}

int runCalculator(Calculator& calc) {
    setMode(calc, Mode::Mga);
    calc.settings.inputIsConsole = calc.screen.inputIsConsole();
    if (calc.settings.inputIsConsole) showOpeningScreen(calc);
    drawMenu(calc);
    for (;;) {
        calc.screen.setCursor(13, 0);
        calc.screen.clearToEndOfScreen();
        for (int option = readOption(calc); option != 0; option = readOption(calc)) {
            calc.result.clear();
            runOption(calc, option, subNumber(option));
            showResult(calc);
        }
        if (finish(calc)) return 0;
    }
}

}  // namespace zonark::console
