// SPDX-License-Identifier: MIT
// The prompts the engine hands to the grid readers: no box is ever shown;
// the first message is kept so that the caller can tell why a grid could not
// be opened or a point could not be shifted, and every question about the
// obsolete binary layout is answered yes (a library accepts what the
// programs accept after asking).
#pragma once

#include <string>
#include <string_view>

#include "transformer/platform/prompts.h"

namespace tesserant::engine {

class ReasonPrompts final : public platform::Prompts {
  public:
    void showMessage(const std::string& text, platform::MessageIcon icon) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(const platform::FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(const platform::FileChoice& choice) override;

    bool any() const { return !first_.empty(); }
    // Forgets what was reported, for the next point.
    void clear() { first_.clear(); }
    const std::string& first() const { return first_; }

  private:
    std::string first_;
};

// The fixed texts of a point's status, chosen from what the grid reported.
std::string_view outsideReason(const ReasonPrompts& reported);
std::string_view failedReason(const ReasonPrompts& reported);

}  // namespace tesserant::engine
