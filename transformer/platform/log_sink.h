// SPDX-License-Identifier: MIT
// The two ways the transformer reports, as the engine sees them. The
// workflow's log file implements this interface; the grid state writes every
// line of its log through it, so the engine never opens the log itself.
//
//   appendToLog(text)        appends the text exactly as passed (callers put
//                            their own "\n"); dropped while the log is in an
//                            error state.
//   reportAndLog(text, icon) shows the message box with the text and icon,
//                            then appends "\n## " + text + "\n\n".
#pragma once

#include <string>

#include "transformer/platform/prompts.h"

namespace tesserant::platform {

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void appendToLog(const std::string& text) = 0;
    virtual void reportAndLog(const std::string& text, MessageIcon icon) = 0;
};

}  // namespace tesserant::platform
