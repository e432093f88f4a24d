// SPDX-License-Identifier: MIT
#include "transformer/shell/qt_settings_store.h"

namespace tesserant::shell {

namespace {

QString key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section + "/" + name);
}

}  // namespace

QtSettingsStore::QtSettingsStore() : settings_("Corvane Spatial", "Tesserant") {}

std::string QtSettingsStore::readString(const std::string& section, const std::string& name,
                                        const std::string& defaultValue) const {
    const QVariant value = settings_.value(key(section, name));
    if (!value.isValid()) return defaultValue;
    return value.toString().toStdString();
}

int QtSettingsStore::readInt(const std::string& section, const std::string& name,
                             int defaultValue) const {
    const QVariant value = settings_.value(key(section, name));
    if (!value.isValid()) return defaultValue;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool QtSettingsStore::writeString(const std::string& section, const std::string& name,
                                  const std::string& value) {
    settings_.setValue(key(section, name), QString::fromStdString(value));
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

bool QtSettingsStore::writeInt(const std::string& section, const std::string& name, int value) {
    settings_.setValue(key(section, name), value);
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

}  // namespace tesserant::shell
