// SPDX-License-Identifier: MIT
// Shows a text file with the desktop's default handler for it. The path is
// handed over as a file URL, one argument: no shell, no command line built
// from it.
#pragma once

#include "transformer/platform/text_viewer.h"

namespace tesserant::shell {

class QtTextViewer : public tesserant::platform::TextViewer {
  public:
    bool showFile(const std::string& path) override;
};

}  // namespace tesserant::shell
