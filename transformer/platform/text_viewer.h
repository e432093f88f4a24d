// SPDX-License-Identifier: MIT
// Showing one of the program's text files (the log, an output file) in the
// desktop's text viewer. The path is passed to the viewer as one argument;
// no command line is ever built from it.
#pragma once

#include <string>

namespace tesserant::platform {

class TextViewer {
  public:
    virtual ~TextViewer() = default;

    // Starts the viewer on the file and does not wait for it. Returns false
    // when the viewer could not be started (callers report nothing then).
    virtual bool showFile(const std::string& path) = 0;
};

}  // namespace tesserant::platform
