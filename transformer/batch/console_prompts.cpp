// SPDX-License-Identifier: MIT
#include "transformer/batch/console_prompts.h"

namespace tesserant::batch {

using tesserant::platform::MessageIcon;

void ConsolePrompts::writeLine(const std::string& prefix, const std::string& text) {
    clearProgress();
    // Texts made for a box may carry their own line ends; a console line
    // gets exactly one.
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    err_ << prefix << line << '\n';
    err_.flush();
}

void ConsolePrompts::showProgress(const std::string& text) {
    err_ << '\r' << text;
    err_.flush();
    progressShown_ = true;
}

void ConsolePrompts::clearProgress() {
    if (!progressShown_) return;
    err_ << "\r\033[K";
    err_.flush();
    progressShown_ = false;
}

void ConsolePrompts::showMessage(const std::string& text, MessageIcon icon) {
    const char* prefix = "";
    if (icon == MessageIcon::Stop) {
        prefix = "Error: ";
        problemShown = true;
    } else if (icon == MessageIcon::Exclamation) {
        prefix = exclamationEndsRun ? "Error: " : "Warning: ";
        problemShown = true;
    } else if (holdInformation) {
        heldInformation_.push_back(text);
        return;
    }
    writeLine(prefix, text);
}

void ConsolePrompts::showHeldInformation() {
    for (const std::string& text : heldInformation_) writeLine("", text);
    heldInformation_.clear();
}

bool ConsolePrompts::askYesNo(const std::string& question) {
    writeLine("Warning: ",
              question + (answerYes ? " -- answered Yes (give --refuse-obsolete to answer No)"
                                    : " -- answered No"));
    return answerYes;
}

std::optional<std::string> ConsolePrompts::chooseOpenFile(const tesserant::platform::FileChoice&) {
    return std::nullopt;
}

std::optional<std::string> ConsolePrompts::chooseSaveFile(const tesserant::platform::FileChoice&) {
    return saveFileAnswer;
}

}  // namespace tesserant::batch
