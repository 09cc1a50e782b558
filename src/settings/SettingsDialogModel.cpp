#include "settings/SettingsDialogModel.h"

#include "monitor/PlaySettings.h"
#include "settings/SettingsFile.h"

SettingsDialogModel::SettingsDialogModel(IniFile& settingsFile, NumberFormat format)
    : m_file(settingsFile), m_format(format), m_values(LoadSettings(settingsFile, format)),
      m_inForce(PlaySettingsFromValues(DefaultSettingsValues(format), format)) {}

void SettingsDialogModel::ResetToDefaults() {
    m_values = DefaultSettingsValues(m_format);
}

void SettingsDialogModel::Save() {
    SaveSettings(m_file, m_values);
}

std::string SettingsDialogModel::SaveAndClose() {
    try {
        Save();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}

void SettingsDialogModel::RefreshPlaySettings() {
    m_inForce = PlaySettingsFromValues(m_values, m_format, m_inForce);
    ReplacePlaySettings(m_inForce);
}
