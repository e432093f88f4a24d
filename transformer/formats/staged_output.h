// SPDX-License-Identifier: MIT
// An output that appears under its name only when it is complete: it is
// written in a hidden folder beside the final name (same file system, so
// the move at the end is a rename), and a run that fails or is stopped
// leaves nothing under the name. Several files (a Shapefile's .shp, .shx,
// .dbf, .prj) move together, the named file last.
#pragma once

#include <string>

namespace tesserant::formats {

class StagedOutput {
  public:
    StagedOutput() = default;
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Makes the hidden folder beside `finalPath`. False with `error` set.
    bool begin(const std::string& finalPath, std::string& error);
    // Where to write: the hidden folder and the final file name.
    const std::string& stagedPath() const { return stagedPath_; }
    // Moves every file written in the folder beside the final name.
    bool commit(std::string& error);
    // Removes the folder and what is in it (also done on destruction).
    void discard();

  private:
    std::string folder_;
    std::string finalFolder_;
    std::string fileName_;
    std::string stagedPath_;
};

}  // namespace tesserant::formats
