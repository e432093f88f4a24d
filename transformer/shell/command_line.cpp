// SPDX-License-Identifier: MIT
#include "transformer/shell/command_line.h"

#include <string_view>

#include "common/version.h"

namespace tesserant::shell {

namespace {

constexpr char kHelp[] =
    "Usage: tesserant [--help | --version] [Qt options]\n"
    "Transforms points between AGD66/AGD84 and GDA94 with an NTv2 grid shift\n"
    "file, one point on a form or whole point files, in a desktop window.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are accepted too.\n"
    "\n"
    "Files:\n"
    "  Tesserant.log, Tesserant.out   the log and the default interactive output,\n"
    "      made afresh at every start in $XDG_DATA_HOME/Tesserant (by default\n"
    "      ~/.local/share/Tesserant), or beside the program in a build tree;\n"
    "      Tesserant.lock beside them names the running copy that owns them, and\n"
    "      a second copy writes its own pair in Tesserant-2/ (up to Tesserant-9/)\n"
    "  ~/.config/Corvane Spatial/Tesserant.conf   the settings\n"
    "\n"
    "The same transformations from the command line: tesserant-batch --help.\n";

}  // namespace

std::optional<int> answerInfoOptions(int argc, const char* const argv[], std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (argument == "--version") {
            out << "tesserant " << common::kProjectVersion << "\n";
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            out << kHelp;
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace tesserant::shell
