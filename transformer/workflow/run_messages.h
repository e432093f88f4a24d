// SPDX-License-Identifier: MIT
// The boxes of a point-file run. A grid that fails while a file is run would
// otherwise show its boxes for every point (a read error, "Error getting
// grid shifts", "Interpolation function failed." ...): the run shows the
// first box only and writes every message, the first included, to the log.
#pragma once

#include "transformer/platform/log_sink.h"
#include "transformer/platform/prompts.h"

namespace tesserant {

class RunMessages : public tesserant::platform::Prompts, public tesserant::platform::LogSink {
  public:
    RunMessages(tesserant::platform::Prompts& prompts, tesserant::platform::LogSink& log)
        : prompts_(prompts), log_(log) {}

    void showMessage(const std::string& text, tesserant::platform::MessageIcon icon) override;
    bool askYesNo(const std::string& question) override { return prompts_.askYesNo(question); }
    std::optional<std::string> chooseOpenFile(
        const tesserant::platform::FileChoice& choice) override {
        return prompts_.chooseOpenFile(choice);
    }
    std::optional<std::string> chooseSaveFile(
        const tesserant::platform::FileChoice& choice) override {
        return prompts_.chooseSaveFile(choice);
    }

    void appendToLog(const std::string& text) override { log_.appendToLog(text); }
    void reportAndLog(const std::string& text, tesserant::platform::MessageIcon icon) override;

  private:
    tesserant::platform::Prompts& prompts_;
    tesserant::platform::LogSink& log_;
    bool boxShown_ = false;
};

}  // namespace tesserant
