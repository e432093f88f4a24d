// SPDX-License-Identifier: MIT
#include "transformer/platform/stream_prompts.h"

namespace tesserant::platform {

std::string messageLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        line += c == '\n' ? ' ' : c;
    }
    auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    auto last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

void StreamPrompts::showMessage(const std::string& text, MessageIcon icon) {
    const char* kind = icon == MessageIcon::Stop          ? "error"
                       : icon == MessageIcon::Exclamation ? "warning"
                                                          : "note";
    out_ << kind << ": " << messageLine(text) << '\n';
    out_.flush();
}

bool StreamPrompts::askYesNo(const std::string& question) {
    out_ << "question: " << messageLine(question) << (answer_ ? " Yes" : " No") << '\n';
    out_.flush();
    return answer_;
}

std::optional<std::string> StreamPrompts::chooseOpenFile(const FileChoice&) {
    return std::nullopt;
}

std::optional<std::string> StreamPrompts::chooseSaveFile(const FileChoice&) {
    return std::nullopt;
}

}  // namespace tesserant::platform
