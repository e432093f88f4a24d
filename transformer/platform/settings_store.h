// SPDX-License-Identifier: MIT
// The per-user settings that the original program kept in the registry under
// its company key and program title: string and integer values by section and
// name. The desktop shell stores them with QSettings ("Section/Name"); tests
// and the batch program use the in-memory store (memory_settings_store.h).
#pragma once

#include <string>

namespace tesserant::platform {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // The stored value, or the default when the value is absent (or, for an
    // integer, when the stored text is not a number).
    virtual std::string readString(const std::string& section, const std::string& name,
                                   const std::string& defaultValue) const = 0;
    virtual int readInt(const std::string& section, const std::string& name,
                        int defaultValue) const = 0;

    // Returns false when the value could not be stored.
    virtual bool writeString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
    virtual bool writeInt(const std::string& section, const std::string& name, int value) = 0;
};

}  // namespace tesserant::platform
