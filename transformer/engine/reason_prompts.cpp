// SPDX-License-Identifier: MIT
#include "transformer/engine/reason_prompts.h"

namespace tesserant::engine {

void ReasonPrompts::showMessage(const std::string& text, platform::MessageIcon) {
    if (first_.empty()) first_ = text;
}

bool ReasonPrompts::askYesNo(const std::string&) {
    return true;
}

std::optional<std::string> ReasonPrompts::chooseOpenFile(const platform::FileChoice&) {
    return std::nullopt;
}

std::optional<std::string> ReasonPrompts::chooseSaveFile(const platform::FileChoice&) {
    return std::nullopt;
}

std::string_view outsideReason(const ReasonPrompts& reported) {
    if (reported.any()) return "two sub-grids hold the point alike: the grid file is corrupt";
    return "the point is outside all sub-grids of the grid file";
}

std::string_view failedReason(const ReasonPrompts& reported) {
    if (reported.first().find("Could not seek") != std::string::npos) {
        return "a node record of the point's cell could not be read from the grid file";
    }
    if (reported.any()) return "the grid's shifts at the point are not numbers";
    return "the point's grid cell could not be found: the sub-grid header is corrupt";
}

}  // namespace tesserant::engine
