// SPDX-License-Identifier: MIT
// A log kept in a string, for tests and for callers that collect the log
// text before writing it: appendToLog and reportAndLog behave as the log
// file's do (reportAndLog shows its box through the given prompts first).
#pragma once

#include <string>

#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"

namespace tesserant::platform {

class MemoryLog : public LogSink {
  public:
    explicit MemoryLog(Prompts& prompts) : prompts_(prompts) {}

    void appendToLog(const std::string& text) override { text_ += text; }
    void reportAndLog(const std::string& text, MessageIcon icon) override {
        prompts_.showMessage(text, icon);
        text_ += "\n## " + text + "\n\n";
    }

    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

  private:
    Prompts& prompts_;
    std::string text_;
};

}  // namespace tesserant::platform
