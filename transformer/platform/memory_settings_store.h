// SPDX-License-Identifier: MIT
// A settings store that keeps its values in memory for the life of the
// object: the store of the tests and of the batch program, which keeps no
// settings between runs.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "transformer/platform/settings_store.h"

namespace tesserant::platform {

class MemorySettingsStore : public SettingsStore {
  public:
    std::string readString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const override;
    int readInt(const std::string& section, const std::string& name,
                int defaultValue) const override;
    bool writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;
    bool writeInt(const std::string& section, const std::string& name, int value) override;

    // Whether a value is stored, and how many writes were made (tests check
    // that a setting was left alone).
    bool contains(const std::string& section, const std::string& name) const;
    int writeCount() const { return writeCount_; }

  private:
    // Integers are kept as their decimal text, as the registry's profile
    // functions did; a string read of an integer value gives that text.
    std::map<std::pair<std::string, std::string>, std::string> values_;
    int writeCount_ = 0;
};

}  // namespace tesserant::platform
