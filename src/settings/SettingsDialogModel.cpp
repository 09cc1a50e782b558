#include "settings/SettingsDialogModel.h"

#include "monitor/PlaySettings.h"
#include "settings/SettingsFile.h"

SettingsDialogModel::SettingsDialogModel(IniFile& settingsFile, NumberFormat format)
    : m_file(settingsFile), m_format(format), m_values(loadSettings(settingsFile, format)),
      m_inForce(playSettingsFromValues(
          m_values, format, playSettingsFromValues(defaultSettingsValues(format), format))) {}

void SettingsDialogModel::setValues(const SettingsValues& values) {
    m_values = values;
    m_inForce = playSettingsFromValues(m_values, m_format, m_inForce);
    m_revision.fetch_add(1);
}

void SettingsDialogModel::resetToDefaults() {
    setValues(defaultSettingsValues(m_format));
}

void SettingsDialogModel::save() {
    saveSettings(m_file, m_values);
}

void SettingsDialogModel::settleNumberFields() {
    // "Save / Close" may come with Enter in a field, before the field has been left.
    const PlaySettings inForce = playSettingsFromValues(m_values, m_format, m_inForce);
    const struct {
        std::string& Text;
        NumberFieldBounds Bounds;
        long double InForce;
    } fields[] = {
        {m_values.respmin, kResponseMinBounds, inForce.ResponseMin},
        {m_values.respmax, kResponseMaxBounds, inForce.ResponseMax},
        {m_values.DelayPreFlop, kRefreshDelayBounds, inForce.RefreshPreFlop},
        {m_values.DelayPostFlop, kRefreshDelayBounds, inForce.RefreshPostFlop},
    };
    for (const auto& field : fields) {
        std::string settled = numberFieldText(field.Text, field.Bounds, m_format);
        try {
            parseDecimal(settled, m_format);
        } catch (const std::exception&) {
            settled =
                numberFieldText(formatOneDecimal(field.InForce, m_format), field.Bounds, m_format);
        }
        field.Text = settled;
    }
    m_revision.fetch_add(1);
}

std::string SettingsDialogModel::saveAndClose() {
    settleNumberFields();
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
