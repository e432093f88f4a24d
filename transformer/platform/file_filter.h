// SPDX-License-Identifier: MIT
// The file dialogs' filters are written in the classic "A|*.a|B|*.b||" form:
// pairs of a description and a pattern list (patterns separated by ';'),
// ended by an empty pair. Front ends that need the pairs (the Qt dialog, the
// batch program's extension checks) split them here.
#pragma once

#include <string>
#include <vector>

namespace tesserant::platform {

struct FileFilterEntry {
    std::string description;            // "NTv2 binary grid (*.gsb)"
    std::vector<std::string> patterns;  // {"*.gsb"}
};

// Splits a filter text into its entries, in order. Stops at the first empty
// description (the closing "||"); a description without a pattern list is
// dropped.
std::vector<FileFilterEntry> parseFileFilter(const std::string& filter);

}  // namespace tesserant::platform
