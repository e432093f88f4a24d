// SPDX-License-Identifier: MIT
// The program's settings in the per-user store of the desktop, under the
// organisation "Corvane Spatial" and the application "Tesserant"; a value
// named N of the section S is the key "S/N".
#pragma once

#include <QSettings>

#include "transformer/platform/settings_store.h"

namespace tesserant::shell {

class QtSettingsStore : public tesserant::platform::SettingsStore {
  public:
    QtSettingsStore();

    std::string readString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const override;
    int readInt(const std::string& section, const std::string& name,
                int defaultValue) const override;
    bool writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;
    bool writeInt(const std::string& section, const std::string& name, int value) override;

  private:
    mutable QSettings settings_;
};

}  // namespace tesserant::shell
