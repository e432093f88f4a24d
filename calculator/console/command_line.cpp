// SPDX-License-Identifier: MIT
#include "calculator/console/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "calculator/console/screen.h"
#include "common/text_format.h"
#include "common/version.h"

namespace zonark::console {

bool parseCommandLine(const std::vector<std::string>& args, ProgramAction& action,
                      std::string& error) {
    action = ProgramAction::Run;
    CLI::App app("zonark", "zonark");
    app.set_help_flag("-h,--help");
    bool version = false;
    app.add_flag("--version", version);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        action = ProgramAction::Help;
        return true;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    if (version) action = ProgramAction::Version;
    return true;
}

std::string helpText() {
    return R"(zonark - the AMG and MGA coordinate calculator

Usage:
  zonark                    the full-screen calculator, in a terminal of at
                            least 80 columns and 25 rows
  zonark < COMMANDS         a command file: the options and answers as they
                            would be typed, one a line; results go to the
                            file its F line names
  zonark --version | --help

Options:
  --version    print the program's version and end
  -h, --help   print this text and end

In the calculator, ? shows the help pages. While an answer is typed, Left,
Right, Home, End, Delete and Backspace correct it, and Up and Down bring back
the lines typed earlier in the run.

Exit status: 0 when the run ends, 1 when the terminal is smaller than 80 x 25,
2 for an argument that is not one of the above.
)";
}

std::string versionText() {
    return std::string("zonark ") + common::kProjectVersion + "\n";
}

bool holdsScreen(int rows, int columns) {
    return rows >= kScreenRows && columns >= kScreenColumns;
}

std::string smallTerminalText(int rows, int columns) {
    return common::format(
        "zonark: the terminal is %d columns by %d rows; the calculator needs at least %d by %d.\n"
        "Make the window larger and start zonark again.\n",
        columns, rows, kScreenColumns, kScreenRows);
}

}  // namespace zonark::console
