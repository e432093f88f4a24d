// SPDX-License-Identifier: MIT
// A text viewer that only records the paths it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "transformer/platform/text_viewer.h"

namespace tesserant::platform {

class FakeTextViewer : public TextViewer {
  public:
    bool showFile(const std::string& path) override {
        shown.push_back(path);
        return succeed;
    }

    std::vector<std::string> shown;
    bool succeed = true;
};

}  // namespace tesserant::platform
