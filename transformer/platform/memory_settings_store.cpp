// SPDX-License-Identifier: MIT
#include "transformer/platform/memory_settings_store.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tesserant::platform {

// A stored empty string is returned as is; the default applies only to a name never written.
std::string MemorySettingsStore::readString(const std::string& section, const std::string& name,
                                            const std::string& defaultValue) const {
    auto found = values_.find({section, name});
    return found == values_.end() ? defaultValue : found->second;
}

// Falls back to the default on an empty value, trailing characters, a range error or a value
// outside int; leading blanks are accepted by strtol, e.g. " 12" gives 12, while "12x" and
// "99999999999" give the default.
int MemorySettingsStore::readInt(const std::string& section, const std::string& name,
                                 int defaultValue) const {
    auto found = values_.find({section, name});
    if (found == values_.end() || found->second.empty()) return defaultValue;
    const char* text = found->second.c_str();
    char* end = nullptr;
    // errno is cleared first because strtol sets it only on failure.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

// Always succeeds, and each write counts, even one storing the value already there.
bool MemorySettingsStore::writeString(const std::string& section, const std::string& name,
                                      const std::string& value) {
    values_[{section, name}] = value;
    ++writeCount_;
    return true;
}

// Kept as decimal text, so readString of the same name returns e.g. "-3".
bool MemorySettingsStore::writeInt(const std::string& section, const std::string& name, int value) {
    values_[{section, name}] = std::to_string(value);
    ++writeCount_;
    return true;
}

bool MemorySettingsStore::contains(const std::string& section, const std::string& name) const {
    return values_.count({section, name}) != 0;
}

}  // namespace tesserant::platform
