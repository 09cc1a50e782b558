#include "settings/SettingsDialogModel.h"

#include "monitor/PlaySettings.h"
#include "settings/SettingsFile.h"

SettingsDialogModel::SettingsDialogModel(IniFile& settingsFile, NumberFormat format)
    : m_file(settingsFile), m_format(format), m_values(LoadSettings(settingsFile, format)),
      m_inForce(PlaySettingsFromValues(
          m_values, format, PlaySettingsFromValues(DefaultSettingsValues(format), format))) {}

void SettingsDialogModel::SetValues(const SettingsValues& values) {
    m_values = values;
    m_inForce = PlaySettingsFromValues(m_values, m_format, m_inForce);
    m_revision.fetch_add(1);
}

void SettingsDialogModel::ResetToDefaults() {
    SetValues(DefaultSettingsValues(m_format));
}

void SettingsDialogModel::Save() {
    SaveSettings(m_file, m_values);
}

void SettingsDialogModel::settleNumberFields() {
    // "Save / Close" may come with Enter in a field, before the field has been left.
    const PlaySettings inForce = PlaySettingsFromValues(m_values, m_format, m_inForce);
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
        std::string settled = NumberFieldText(field.Text, field.Bounds, m_format);
        try {
            ParseDecimal(settled, m_format);
        } catch (const std::exception&) {
            settled =
                NumberFieldText(FormatOneDecimal(field.InForce, m_format), field.Bounds, m_format);
        }
        field.Text = settled;
    }
    m_revision.fetch_add(1);
}

std::string SettingsDialogModel::SaveAndClose() {
    settleNumberFields();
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
