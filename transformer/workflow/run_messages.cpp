// SPDX-License-Identifier: MIT
#include "transformer/workflow/run_messages.h"

namespace tesserant {

void RunMessages::showMessage(const std::string& text, tesserant::platform::MessageIcon icon) {
    if (!boxShown_) {
        boxShown_ = true;
        prompts_.showMessage(text, icon);
    }
    log_.appendToLog("\n## " + text + "\n\n");
}

void RunMessages::reportAndLog(const std::string& text, tesserant::platform::MessageIcon icon) {
    showMessage(text, icon);
}

}  // namespace tesserant
