// SPDX-License-Identifier: MIT
// A scripted stand-in for the message boxes and file dialogs: every box,
// question and dialog is recorded in order, questions take their answers from
// a queue (then the default answer), dialogs take theirs from a queue (then
// "cancelled").
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "transformer/platform/prompts.h"

namespace tesserant::platform {

struct PromptEvent {
    enum Kind { Message, Question, OpenFile, SaveFile };
    Kind kind = Message;
    std::string text;                             // message or question text, or the dialog's title
    MessageIcon icon = MessageIcon::Information;  // messages only
    FileChoice choice;                            // dialogs only
};

class FakePrompts : public Prompts {
  public:
    void showMessage(const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;
    void beginWait() override {
        ++waitDepth;
        ++waitCount;
    }
    void endWait() override { --waitDepth; }

    // Script.
    void answer(bool yes) { answers_.push_back(yes); }
    void chooseFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    bool defaultAnswer = false;

    // Record.
    std::vector<PromptEvent> events;
    int waitDepth = 0;
    int waitCount = 0;

    // The texts of the message boxes only, in order.
    std::vector<std::string> messages() const;
    void clear() { events.clear(); }

  private:
    std::optional<std::string> recordFileChoice(PromptEvent::Kind kind, const FileChoice& choice);

    std::deque<bool> answers_;
    std::deque<std::optional<std::string>> files_;
};

}  // namespace tesserant::platform
