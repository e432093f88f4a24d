// SPDX-License-Identifier: MIT
// The program's current grid: which file, in which format, whether it is
// usable, the open file and its header table; choosing another file, the
// stored settings ("Grid" section) and the summary in the log.
//
// Everything the grid state reports goes through three services given to it
// when it is made: the prompts (boxes, questions, file dialogs, wait cursor),
// the settings store, and the log sink (appendToLog / reportAndLog, see
// transformer/platform/log_sink.h), which the workflow's log file implements.
#pragma once

#include <string>

#include "transformer/grid/grid_file.h"
#include "transformer/grid/grid_overview.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/grid/sub_grid_header.h"
#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"
#include "transformer/platform/settings_store.h"

namespace tesserant::grid {

inline constexpr int kFormatBinary = 1;  // NTv2 binary (.gsb)
inline constexpr int kFormatAscii = 2;   // NTv2 ASCII (.asc)

inline constexpr int kGridNotOpened = -1;
inline constexpr int kGridOpened = 1;   // opened, and valid after the header read
inline constexpr int kGridMissing = 2;  // missing, not openable or refused by the user
inline constexpr int kGridInvalid = 3;  // opened but bad headers or no sub-grids

// Splits a path into its folder (up to and including the last '/' or '\\')
// and its file name. No separator: empty folder, the whole path as the name.
void splitGridPath(const std::string& path, std::string& folder, std::string& name);

// What the grid is chosen for. The AGD role is the program's own; a
// GDA94 -> GDA2020 grid is refused there, and only such a grid is taken in
// the other role.
enum class GridRole { AgdToGda94, Gda94ToGda2020 };

class GridState {
  public:
    GridState(platform::Prompts& prompts, platform::SettingsStore& settings,
              platform::LogSink& log);
    GridState(const GridState&) = delete;
    GridState& operator=(const GridState&) = delete;

    int gridFormat = kFormatBinary;
    int gridState = kGridNotOpened;
    int gridCount = 0;
    std::string gridPath;      // folder of the grid file, ending in '/' (or '\\'); may be empty
    std::string gridFileName;  // file name without folder
    // Where the file dialog opens while no grid folder is known (an installed
    // program's demo grids); empty for the dialog's own choice.
    std::string startFolder;
    SharedGridFile gridFile;       // the open file, or none
    SharedSubGridTable gridTable;  // the header table, or none (no usable grid)
    GridOverview gridOverview;     // the datum records of the last headers read
    GridRole role = GridRole::AgdToGda94;

    // gridPath followed directly by gridFileName.
    std::string fullName() const { return gridPath + gridFileName; }
    // The copy the transformation takes of the current grid.
    GridHandles handles() const;

    // Reads "GridPath", "GridFile" and "Format" of the "Grid" section.
    void loadGridSettings();
    // Closes the current file, opens the named one and logs what it found
    // (asking about the obsolete unpadded layout).
    void openGridFile();
    // Reads the headers of the open file into the table and logs the summary
    // or the reason of the failure.
    void readGridHeaders();
    // Lets the user choose a grid file; true when a valid grid is current.
    bool selectGridFile(bool askFirst);
    // Stores path, name and format, asking first when askFirst is true.
    void saveGridSettings(bool askFirst);
    // Appends the summary of the table to the log.
    void writeGridSummary();
    // The Export Grid File command: the current grid in the other layout.
    void exportGridFile();

  private:
    platform::Prompts& prompts_;
    platform::SettingsStore& settings_;
    platform::LogSink& log_;
};

}  // namespace tesserant::grid
