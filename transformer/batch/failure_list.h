// SPDX-License-Identifier: MIT
// The points that failed, told on standard error: the first twenty in full
// (a long list scrolls the counts away), then how many more there were.
#pragma once

#include <cstdint>

#include "transformer/batch/console_prompts.h"

namespace tesserant::batch {

class FailureList {
  public:
    static constexpr std::int64_t kListed = 20;

    // `logged`: a --log file lists every failure.
    explicit FailureList(bool logged) : logged_(logged) {}

    // Counts one more failure; true while it is one to show.
    bool listed() { return ++count_ <= kListed; }
    // At the end of the run: how many were not shown, when some were not.
    void showMore(ConsolePrompts& prompts) const;

  private:
    bool logged_;
    std::int64_t count_ = 0;
};

}  // namespace tesserant::batch
