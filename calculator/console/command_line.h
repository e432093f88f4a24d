// SPDX-License-Identifier: MIT
// zonark's command line: no arguments to run the calculator, or --help or
// --version to print and end without touching the terminal.
#pragma once

#include <string>
#include <vector>

namespace zonark::console {

enum class ProgramAction { Run, Help, Version };

// The exit status for a command line that cannot be used.
inline constexpr int kExitUsage = 2;
// The exit status when the terminal is too small for the screen.
inline constexpr int kExitSmallTerminal = 1;

// Reads the arguments (without the program name). False, with `error` set,
// for anything but --help, -h or --version.
bool parseCommandLine(const std::vector<std::string>& args, ProgramAction& action,
                      std::string& error);

std::string helpText();
// "zonark 2.1.0" and a newline.
std::string versionText();

// Whether a terminal of this size holds the 25 x 80 screen.
bool holdsScreen(int rows, int columns);
// What the program says instead of drawing on a smaller terminal.
std::string smallTerminalText(int rows, int columns);

}  // namespace zonark::console
