#include "settings/SettingsDialogModel.h"

#include "monitor/PlaySettings.h"
#include "settings/SettingsFile.h"

SettingsDialogModel::SettingsDialogModel(IniFile& settingsFile, NumberFormat format)
    : m_file(settingsFile), m_format(format), m_values(loadSettings(settingsFile, format)),
      m_inForce(playSettingsFromValues(defaultSettingsValues(format), format)) {}

void SettingsDialogModel::resetToDefaults() {
    m_values = defaultSettingsValues(m_format);
}

void SettingsDialogModel::save() {
    saveSettings(m_file, m_values);
}

std::string SettingsDialogModel::saveAndClose() {
    try {
        save();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}

void SettingsDialogModel::refreshPlaySettings() {
    m_inForce = playSettingsFromValues(m_values, m_format, m_inForce);
    replacePlaySettings(m_inForce);
}
