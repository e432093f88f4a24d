// SPDX-License-Identifier: MIT
#include "transformer/grid/grid_state.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/file_extension.h"
#include "common/text_format.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"

namespace tesserant::grid {

namespace {

using platform::FileChoice;
using platform::MessageIcon;

// Settings section under which loadGridSettings reads and saveGridSettings writes GridPath,
// GridFile and Format.
constexpr char kSection[] = "Grid";
// Reported by readGridHeaders when there is no open file, no table could be read, or the table
// holds no sub-grids.
constexpr char kInvalidGrid[] = "Grid Shift file is invalid. Coordinates can't be transformed.";

// An empty path is refused before stat is called. stat succeeds for any existing entry, so
// openGridFile still checks that GridFile::open gave a file.
bool fileExists(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

// Splits at the last slash or backslash, and the folder keeps that separator, so folder followed
// by name gives the path back: "C:\grids\a.gsb" gives "C:\grids\" and "a.gsb". With no separator
// the folder is empty and the name is the whole path.
void splitGridPath(const std::string& path, std::string& folder, std::string& name) {
    auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, separator + 1);
    name = path.substr(separator + 1);
}

GridState::GridState(platform::Prompts& prompts, platform::SettingsStore& settings,
                     platform::LogSink& log)
    : prompts_(prompts), settings_(settings), log_(log) {}

// Builds fresh handles on each call, including the sub-grid tree, so a caller should take them
// once per transformation. The count is forced to zero without a table, because gridCount is
// written even for a table that readGridHeaders then rejects.
GridHandles GridState::handles() const {
    GridHandles grid;
    grid.file = gridFile;
    grid.isBinary = gridFormat == kFormatBinary;
    grid.table = gridTable;
    grid.count = gridTable ? gridCount : 0;
    indexSubGrids(grid);
    return grid;
}

// Missing settings leave the path and name empty and the format binary. Nothing is opened here;
// openGridFile does that from these fields.
void GridState::loadGridSettings() {
    gridPath = settings_.readString(kSection, "GridPath", "");
    gridFileName = settings_.readString(kSection, "GridFile", "");
    gridFormat = settings_.readInt(kSection, "Format", kFormatBinary);
}

// The file is dropped and the state reset first, so every early return leaves no open file. After
// that come the existence check, the open, and the format checks, in that order.
void GridState::openGridFile() {
    gridFile.reset();
    gridState = kGridNotOpened;
    const std::string name = fullName();
    if (!fileExists(name)) {
        gridState = kGridMissing;
        log_.appendToLog("* The grid shift file: " + name + " does not exist.\n\n");
        return;
    }
    // Any format other than the two known ones leaves gridFile empty, and the code below reports
    // it as a file that could not be opened.
    if (gridFormat == kFormatBinary || gridFormat == kFormatAscii) gridFile = GridFile::open(name);
    if (!gridFile) {
        gridState = kGridMissing;
        log_.appendToLog("* The grid shift file: " + name +
                         " could not be opened. Shift values can't be interpolated.\n\n");
        return;
    }
    gridState = kGridOpened;
    log_.appendToLog("Opened grid shift file: " + name + ".\n");
    if (gridFormat == kFormatBinary) {
        // probeGridLayout decides between the two binary layouts. The Australian one needs the
        // user's consent, and a refusal clears path and name so the rejected file is not kept as
        // the current choice.
        if (probeGridLayout(*gridFile)) {
            log_.appendToLog("Grid shift file format: NTv2 binary (Canadian)\n");
        } else {
            log_.appendToLog("Grid shift file format: NTv2 binary (Australian)\n");
            if (!prompts_.askYesNo(
                    "This grid shift is in an obsolete file format and should be updated (see "
                    "\"NTv2 Binary Files\" in the Online Help for more information). Do you wish "
                    "to continue?")) {
                log_.appendToLog("User rejected file because it is in obsolete format.\n\n");
                gridState = kGridMissing;
                gridFile.reset();
                gridPath.clear();
                gridFileName.clear();
                return;
            }
        }
    } else {
        log_.appendToLog("Grid shift file format: NTv2 ASCII\n");
    }
    const bool isBinary = gridFormat == kFormatBinary;
    const bool padded = probeGridLayout(*gridFile);
    std::string version = readGridVersion(*gridFile, isBinary, padded);
    log_.appendToLog(common::format("Grid file version     : %s\n\n", version.c_str()));
}

// The table is reset first and set only after every check passes, so any failure leaves no valid
// grid. The wait cursor lasts until the function returns.
void GridState::readGridHeaders() {
    platform::WaitCursor wait(prompts_);
    gridTable.reset();
    if (!gridFile) {
        log_.reportAndLog(kInvalidGrid, MessageIcon::Stop);
        log_.appendToLog("* REASON: Grid file is invalid\n\n");
        return;
    }
    std::optional<SubGridTable> table;
    GridMessages messages;
    if (gridFormat == kFormatBinary) {
        const bool padded = probeGridLayout(*gridFile);
        table = readBinaryGridHeaders(*gridFile, padded, messages);
        gridOverview = readGridOverview(*gridFile, true, padded);
    } else {
        // The ASCII headers are read from the start of the file, whatever position earlier reads
        // left.
        gridFile->rewind();
        table = readAsciiGridHeaders(*gridFile, messages);
        gridOverview = readGridOverview(*gridFile, false, false);
    }
    // Messages are shown even when the table is rejected below.
    showGridMessages(messages, prompts_);
    // Set before the checks; handles() ignores it while gridTable is empty.
    gridCount = table ? static_cast<int>(table->size()) : 0;
    if (!table) {
        log_.reportAndLog(kInvalidGrid, MessageIcon::Stop);
        log_.appendToLog("* REASON: Format of Grid Shift file format is invalid\n\n");
        gridState = kGridInvalid;
        return;
    }
    if (table->empty()) {
        log_.reportAndLog(kInvalidGrid, MessageIcon::Stop);
        log_.appendToLog("* REASON: Grid Shift file contained no grids.\n\n");
        gridState = kGridInvalid;
        return;
    }
    // A geoid model's values are heights of the geoid: read as shifts they
    // would move every point by hundreds of metres.
    if (gridOverview.namesHeights()) {
        log_.reportAndLog(fullName() + " is a geoid model (SYSTEM_F " + gridOverview.systemFrom +
                              ", SYSTEM_T " + gridOverview.systemTo +
                              "), not a grid shift file: its values are heights, not shifts.",
                          MessageIcon::Stop);
        log_.appendToLog("* REASON: Grid Shift file is a geoid model\n\n");
        gridState = kGridInvalid;
        return;
    }
    // A GDA94 -> GDA2020 grid would otherwise run as AGD -> GDA94 and label
    // its points GDA94 without a word; the other role wants the reverse.
    if (gridOverview.betweenGrs80Datums() != (role == GridRole::Gda94ToGda2020)) {
        // The grid's kind must match the role. An AGD grid under the Gda94ToGda2020 role gives
        // false != true and the first reason. A GRS80-to-GRS80 grid under the other role gives
        // true != false and the second reason.
        const std::string reason =
            role == GridRole::Gda94ToGda2020
                ? "is not a GDA94 to GDA2020 grid (its ellipsoids are not both GRS80)."
                : "is a GDA94 to GDA2020 grid (both its ellipsoids are GRS80), not an "
                  "AGD66/AGD84 to GDA94 grid.";
        log_.reportAndLog(fullName() + " " + reason, MessageIcon::Stop);
        log_.appendToLog("* REASON: Grid Shift file joins other datums\n\n");
        gridState = kGridInvalid;
        return;
    }
    // Held as a shared const table, so handles copied from it stay valid after a later load
    // replaces it.
    gridTable = std::make_shared<const SubGridTable>(std::move(*table));
    writeGridSummary();
}

// Returns whether a valid grid is current afterwards. When asked first (a missing file), a
// successful choice is saved without a question; a choice made unasked goes through
// saveGridSettings' confirmation instead.
bool GridState::selectGridFile(bool askFirst) {
    if (askFirst &&
        !prompts_.askYesNo(
            "The Grid Shift file could not be found.  Do you wish to select a new file ?")) {
        return false;
    }
    FileChoice choice;
    choice.title = "Select Grid File";
    choice.filter = "NTv2 binary grid (*.gsb)|*.gsb|NTv2 ASCII grid (*.asc)|*.asc||";
    choice.defaultExtension = "gsb";
    // The chooser opens in the current grid's folder, or in startFolder when none is set.
    choice.initialPath = gridPath.empty() ? startFolder : gridPath;
    choice.confirmReplace = false;
    std::optional<std::string> chosen = prompts_.chooseOpenFile(choice);
    if (!chosen) return false;
    // The current file chosen again: nothing changes. Whether a valid grid
    // is current is answered truthfully (the current file may be invalid).
    if (*chosen == fullName()) return gridTable != nullptr;
    std::string folder;
    std::string name;
    splitGridPath(*chosen, folder, name);
    // Only the extension picks the format. Anything but asc or gsb is refused before any current
    // setting is overwritten.
    const std::string extension = common::lowerExtension(name);
    int format = 0;
    if (extension == "asc") {
        format = kFormatAscii;
    } else if (extension == "gsb") {
        format = kFormatBinary;
    } else {
        log_.reportAndLog("Invalid extension: file format unknown.", MessageIcon::Exclamation);
        return false;
    }
    // Only from here is the current grid replaced. A failed open or header read now leaves no
    // valid grid and returns false without saving.
    gridFormat = format;
    gridPath = folder;
    gridFileName = name;
    openGridFile();
    if (gridState == kGridOpened) {
        readGridHeaders();
    } else {
        gridTable.reset();
    }
    if (!gridTable) return false;
    saveGridSettings(!askFirst);
    return true;
}

// With askFirst set, nothing is written when the stored path and name already match, when no valid
// grid is loaded, or when the user declines.
void GridState::saveGridSettings(bool askFirst) {
    if (askFirst) {
        std::string storedFile = settings_.readString(kSection, "GridFile", "");
        std::string storedPath = settings_.readString(kSection, "GridPath", "");
        if (storedFile == gridFileName && storedPath == gridPath) return;
        if (!gridTable) return;
        if (!prompts_.askYesNo(common::format("Do you wish to make %s%s the default grid file?",
                                              gridPath.c_str(), gridFileName.c_str()))) {
            return;
        }
    }
    settings_.writeString(kSection, "GridPath", gridPath);
    settings_.writeString(kSection, "GridFile", gridFileName);
    settings_.writeInt(kSection, "Format", gridFormat);
    log_.appendToLog("* Grid file settings were updated in Registry.\n");
}

// Limits are stored in arc-seconds and printed in degrees (divided by 3600). Longitudes are west
// positive, so the sign of each limit picks the W or E label.
void GridState::writeGridSummary() {
    std::string text = "\n >> Summary of Grid Shift File <<\n";
    text += common::format("\n%-8s %-8s %-12s %-12s %-12s %-12s %-5s %-5s\n", "Grid", "Parent",
                           "Min Lat", "Max Lat", "Min Long", "Max Long", "Rows", "Cols");
    if (gridTable) {
        for (const SubGridHeader& entry : *gridTable) {
            text += common::format("%8s %8s %12.6f %12.6f", entry.subName, entry.parentName,
                                   entry.southLat / 3600, entry.northLat / 3600);
            // A non-negative eastern limit puts the whole sub-grid west of Greenwich.
            if (entry.eastLong >= 0) {
                text += common::format(" %10.6f W %10.6f W", entry.eastLong / 3600,
                                       entry.westLong / 3600);
            } else if (entry.westLong > 0) {
                // Across Greenwich: the western limit is west, the eastern east.
                text += common::format(" %10.6f W %10.6f E", entry.westLong / 3600,
                                       std::fabs(entry.eastLong) / 3600);
            } else {
                // Both limits are east (zero or negative): printed as positive eastern degrees,
                // western limit first. For example, west -3600 and east -7200 print "1.000000 E
                // 2.000000 E".
                text += common::format(" %10.6f E %10.6f E", std::fabs(entry.westLong) / 3600,
                                       std::fabs(entry.eastLong) / 3600);
            }
            // Cast to long to match %ld, whatever the width of the stored counts.
            text += common::format("%5ld %5ld\n", static_cast<long>(entry.rows),
                                   static_cast<long>(entry.columns));
        }
    }
    // AGD -> GDA94 grids keep the summary as it always was; a grid between
    // the GDA realisations says which datums it joins, since the same
    // program takes both kinds.
    if (gridTable && gridOverview.betweenGrs80Datums()) {
        // Only grids with GRS80 at both ends get this line, naming both datums and ellipsoids.
        text +=
            common::format("From %s (%s) to %s (%s)\n", gridOverview.systemFrom.c_str(),
                           ellipsoidName(gridOverview.majorFrom, gridOverview.minorFrom).c_str(),
                           gridOverview.systemTo.c_str(),
                           ellipsoidName(gridOverview.majorTo, gridOverview.minorTo).c_str());
    }
    // The summary goes to the log in one append, ending with a blank line.
    text += "\n\n";
    log_.appendToLog(text);
}

}  // namespace tesserant::grid
