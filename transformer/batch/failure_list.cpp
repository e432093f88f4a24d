// SPDX-License-Identifier: MIT
#include "transformer/batch/failure_list.h"

#include "common/text_format.h"

namespace tesserant::batch {

void FailureList::showMore(ConsolePrompts& prompts) const {
    if (count_ <= kListed) return;
    prompts.showMessage(
        common::format("\u2026 and %lld more (%s)", static_cast<long long>(count_ - kListed),
                       logged_ ? "the log lists them all" : "use --log FILE for all"),
        tesserant::platform::MessageIcon::Information);
}

}  // namespace tesserant::batch
