// SPDX-License-Identifier: MIT
#include "transformer/shell/gated_prompts.h"

namespace tesserant::shell {

void GatedPrompts::showMessage(const std::string& text, tesserant::platform::MessageIcon icon) {
    if (holding_) {
        held_.emplace_back(text, icon);
        return;
    }
    ++shown_;
    screen_.showMessage(text, icon);
}

bool GatedPrompts::askYesNo(const std::string& question) {
    showHeld();
    ++shown_;
    return screen_.askYesNo(question);
}

std::optional<std::string> GatedPrompts::chooseOpenFile(
    const tesserant::platform::FileChoice& choice) {
    showHeld();
    return screen_.chooseOpenFile(choice);
}

std::optional<std::string> GatedPrompts::chooseSaveFile(
    const tesserant::platform::FileChoice& choice) {
    showHeld();
    return screen_.chooseSaveFile(choice);
}

void GatedPrompts::showHeld() {
    // A box may be held again while one is up; each is shown once, in order.
    while (!held_.empty()) {
        auto [text, icon] = std::move(held_.front());
        held_.erase(held_.begin());
        ++shown_;
        screen_.showMessage(text, icon);
    }
}

void GatedPrompts::release() {
    holding_ = false;
    showHeld();
}

}  // namespace tesserant::shell
