// SPDX-License-Identifier: MIT
// The text of the program's help (topic 101, the main form, is the whole
// of it), as HTML with a contents list of anchors.
#pragma once

namespace tesserant::shell {

extern const char* const kHelpText;

}  // namespace tesserant::shell
