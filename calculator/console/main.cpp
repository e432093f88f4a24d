// SPDX-License-Identifier: MIT
// zonark: the console calculator for AMG and MGA coordinates.
#include <iostream>
#include <string>
#include <vector>

#include "calculator/console/calculator.h"
#include "calculator/console/command_line.h"

int main(int argc, char** argv) {
    using namespace zonark::console;
    ProgramAction action = ProgramAction::Run;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), action, error)) {
        std::cerr << "zonark: error: " << error << "\n"
                  << "Try 'zonark --help' for how to use it.\n";
        return kExitUsage;
    }
    if (action == ProgramAction::Help) {
        std::cout << helpText();
        return 0;
    }
    if (action == ProgramAction::Version) {
        std::cout << versionText();
        return 0;
    }
    TerminalScreen screen(std::cout);
    // Typed at a terminal too small for the screen, the run would only draw
    // rows over one another; a command file's run does not depend on it.
    if (screen.inputIsConsole()) {
        if (auto size = screen.size(); size && !holdsScreen(size->rows, size->columns)) {
            std::cerr << smallTerminalText(size->rows, size->columns);
            return kExitSmallTerminal;
        }
    }
    Calculator calc(screen, std::cin, screen.stream());
    int status = runCalculator(calc);
    calc.out.flush();
    return status;
}
