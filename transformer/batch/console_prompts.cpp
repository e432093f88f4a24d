#include "transformer/batch/console_prompts.h"

namespace tesserant::batch {

using zt::platform::MessageIcon;

namespace {

void writeLine(std::ostream& err, const std::string& prefix, const std::string& text) {
    // Texts made for a box may carry their own line ends; a console line
    // gets exactly one.
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    err << prefix << line << '\n';
    err.flush();
}

}  // namespace

void ConsolePrompts::showMessage(const std::string& text, MessageIcon icon) {
    const char* prefix = "";
    if (icon == MessageIcon::Stop) {
        prefix = "Error: ";
        problemShown = true;
    } else if (icon == MessageIcon::Exclamation) {
        prefix = "Warning: ";
        problemShown = true;
    }
    writeLine(err_, prefix, text);
}

bool ConsolePrompts::askYesNo(const std::string& question) {
    writeLine(err_, "Warning: ",
              question + (answerYes ? " -- answered Yes (give --refuse-obsolete to answer No)"
                                    : " -- answered No"));
    return answerYes;
}

std::optional<std::string> ConsolePrompts::chooseOpenFile(const zt::platform::FileChoice&) {
    return std::nullopt;
}

std::optional<std::string> ConsolePrompts::chooseSaveFile(const zt::platform::FileChoice&) {
    return saveFileAnswer;
}

}  // namespace tesserant::batch
