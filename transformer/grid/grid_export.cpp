// SPDX-License-Identifier: MIT
// The Export Grid File command.
#include <sys/stat.h>

#include <fstream>

#include "transformer/grid/grid_conversion.h"
#include "transformer/grid/grid_state.h"

namespace tesserant::grid {

namespace {

// Whether the two paths name the same existing file.
bool sameFile(const std::string& first, const std::string& second) {
    struct stat a;
    struct stat b;
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void GridState::exportGridFile() {
    // Nothing to export without an open grid (the command is not offered then).
    if (!gridFile) return;
    const bool isBinary = gridFormat == kFormatBinary;
    platform::FileChoice choice;
    choice.title = "Select Grid Output File";
    if (isBinary) {
        choice.filter = "NTv2 ascii grid (*.asc)|*.asc||";
        choice.defaultExtension = "asc";
    } else {
        choice.filter = "NTv2 binary grid (*.gsb)|*.gsb||";
        choice.defaultExtension = "gsb";
    }
    choice.initialPath = gridPath;
    choice.confirmReplace = true;
    std::optional<std::string> chosen = prompts_.chooseSaveFile(choice);
    if (!chosen) return;

    // Replacing the grid being read would destroy it while it is converted.
    std::ofstream out;
    if (!sameFile(*chosen, fullName())) {
        out.open(*chosen, std::ios::out | std::ios::trunc | std::ios::binary);
    }
    if (!out.is_open()) {
        log_.reportAndLog("Could not open output file.", platform::MessageIcon::Exclamation);
        return;
    }
    std::string message;
    int converted = 0;
    {
        platform::WaitCursor wait(prompts_);
        converted = isBinary ? binaryGridToAscii(*gridFile, out, message)
                             : asciiGridToBinary(*gridFile, out, true, message);
    }
    if (converted < 1) {
        log_.reportAndLog("File conversion failed.", platform::MessageIcon::Exclamation);
        log_.appendToLog(message);
    }
    out.close();
}

}  // namespace tesserant::grid
