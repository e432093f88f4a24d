// SPDX-License-Identifier: MIT
// Prompts for a program without windows (tesserant-batch): every message is
// one line on the given stream (standard error), questions are answered with
// a fixed answer and the answer is written after the question, and no file
// can be chosen (the dialogs answer "cancelled").
#pragma once

#include <ostream>

#include "transformer/platform/prompts.h"

namespace tesserant::platform {

class StreamPrompts : public Prompts {
  public:
    // `answer` is the reply to every Yes/No question.
    StreamPrompts(std::ostream& out, bool answer) : out_(out), answer_(answer) {}

    void showMessage(const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;

    void setAnswer(bool answer) { answer_ = answer; }

  private:
    std::ostream& out_;
    bool answer_;
};

// The text of a message as one line: its line ends become blanks and
// leading and trailing blanks go ("Input Error: ... \nFile is probably
// corrupt.\n" reads as one line).
std::string messageLine(const std::string& text);

}  // namespace tesserant::platform
