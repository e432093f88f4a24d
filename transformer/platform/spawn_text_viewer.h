// SPDX-License-Identifier: MIT
// Shows a text file with the desktop's handler for it: the opener program
// (xdg-open unless another is given) is started directly, without a shell,
// with the path as its one argument, and is not waited for.
#pragma once

#include <string>

#include "transformer/platform/text_viewer.h"

namespace tesserant::platform {

class SpawnTextViewer : public TextViewer {
  public:
    explicit SpawnTextViewer(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

    // False for an empty path or when the opener could not be started.
    bool showFile(const std::string& path) override;

  private:
    std::string opener_;
};

}  // namespace tesserant::platform
