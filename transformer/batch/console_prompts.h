// SPDX-License-Identifier: MIT
// Message boxes and questions for the command line: every box becomes one
// line on standard error, questions are answered by the command's options,
// and the export's save dialog is answered with the path given.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "transformer/platform/prompts.h"

namespace tesserant::batch {

class ConsolePrompts : public tesserant::platform::Prompts {
  public:
    explicit ConsolePrompts(std::ostream& err) : err_(err) {}

    void showMessage(const std::string& text, tesserant::platform::MessageIcon icon) override;
    // Answers `answerYes`; the question and the answer are shown as a warning.
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(
        const tesserant::platform::FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(
        const tesserant::platform::FileChoice& choice) override;

    // A progress text kept on one line of the terminal ("\r" before it); the
    // next message clears it first. clearProgress() clears it at the end.
    void showProgress(const std::string& text);
    void clearProgress();

    bool answerYes = true;
    std::optional<std::string> saveFileAnswer;

    // While set, an exclamation box means the run cannot go on, and its line
    // says "Error:" rather than "Warning:".
    bool exclamationEndsRun = false;

    // While set, information boxes (the counts) are kept back until
    // showHeldInformation().
    bool holdInformation = false;
    void showHeldInformation();

    // A stop or exclamation box was shown since the last reset.
    bool problemShown = false;

  private:
    void writeLine(const std::string& prefix, const std::string& text);

    std::ostream& err_;
    bool progressShown_ = false;
    std::vector<std::string> heldInformation_;
};

}  // namespace tesserant::batch
