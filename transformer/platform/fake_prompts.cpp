// SPDX-License-Identifier: MIT
#include "transformer/platform/fake_prompts.h"

namespace tesserant::platform {

// Only records the box; nothing is shown.
void FakePrompts::showMessage(const std::string& text, MessageIcon icon) {
    PromptEvent event;
    event.kind = PromptEvent::Message;
    event.text = text;
    event.icon = icon;
    events.push_back(std::move(event));
}

// The question is recorded before its answer is taken; queued answers are used once each, in
// order, then defaultAnswer for every later question.
bool FakePrompts::askYesNo(const std::string& question) {
    PromptEvent event;
    event.kind = PromptEvent::Question;
    event.text = question;
    events.push_back(std::move(event));
    if (answers_.empty()) return defaultAnswer;
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::optional<std::string> FakePrompts::chooseOpenFile(const FileChoice& choice) {
    return recordFileChoice(PromptEvent::OpenFile, choice);
}

std::optional<std::string> FakePrompts::chooseSaveFile(const FileChoice& choice) {
    return recordFileChoice(PromptEvent::SaveFile, choice);
}

// Both file dialogs are recorded alike and answered from the same queue.
std::optional<std::string> FakePrompts::recordFileChoice(PromptEvent::Kind kind,
                                                         const FileChoice& choice) {
    // A queued std::nullopt is returned as a cancel and still uses up its place; with the queue
    // empty every dialog is cancelled.
    PromptEvent event;
    event.kind = kind;
    // The event text is the dialog's title, and the whole FileChoice is kept as well.
    event.text = choice.title;
    event.choice = choice;
    events.push_back(std::move(event));
    if (files_.empty()) return std::nullopt;
    auto path = files_.front();
    files_.pop_front();
    return path;
}

// Questions and dialogs are left out; clear() empties the events this reads.
std::vector<std::string> FakePrompts::messages() const {
    std::vector<std::string> texts;
    for (const auto& event : events) {
        if (event.kind == PromptEvent::Message) texts.push_back(event.text);
    }
    return texts;
}

}  // namespace tesserant::platform
