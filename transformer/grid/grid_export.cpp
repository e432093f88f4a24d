// SPDX-License-Identifier: MIT
// The Export Grid File command.
#include <sys/stat.h>

#include <fstream>

#include "common/file_extension.h"
#include "common/text_format.h"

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
    // The export always writes the other layout; a name that promises this
    // grid's own layout would hold a file its readers cannot read.
    std::string folder;
    std::string name;
    splitGridPath(*chosen, folder, name);
    const std::string extension = common::lowerExtension(name);
    if (extension == (isBinary ? "gsb" : "asc") && !sameFile(*chosen, fullName())) {
        log_.reportAndLog(
            common::format(isBinary
                               ? "A binary grid is exported as an NTv2 ASCII grid: the output "
                                 "file name must end in .asc, not .gsb (%s)."
                               : "An ASCII grid is exported as an NTv2 binary grid: the output "
                                 "file name must end in .gsb, not .asc (%s).",
                           chosen->c_str()),
            platform::MessageIcon::Stop);
        return;
    }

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
    // A full disk or a failing device shows only when the buffered bytes are
    // written out.
    out.close();
    if (out.fail()) {
        log_.reportAndLog(
            common::format("Could not write the output grid file %s: it is not complete.",
                           chosen->c_str()),
            platform::MessageIcon::Stop);
    }
}

}  // namespace tesserant::grid
