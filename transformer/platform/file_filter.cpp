// SPDX-License-Identifier: MIT
#include "transformer/platform/file_filter.h"

namespace tesserant::platform {

namespace {

// Always returns at least one part: an empty text gives one empty part, and "a;;b" gives "a", "",
// "b".
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

// Fields are taken in pairs and an odd last field is ignored, e.g. "A|*.a;*.b|B||" gives fields A,
// *.a;*.b, B, "", "" and one entry, A with two patterns; B is dropped for its empty list.
std::vector<FileFilterEntry> parseFileFilter(const std::string& filter) {
    std::vector<FileFilterEntry> entries;
    auto fields = splitAt(filter, '|');
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty()) break;
        FileFilterEntry entry;
        entry.description = fields[i];
        for (auto& pattern : splitAt(fields[i + 1], ';')) {
            // Empty patterns from doubled or trailing ';' are skipped.
            if (!pattern.empty()) entry.patterns.push_back(pattern);
        }
        if (!entry.patterns.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace tesserant::platform
