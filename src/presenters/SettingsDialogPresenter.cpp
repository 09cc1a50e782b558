#include "presenters/SettingsDialogPresenter.h"

SettingsDialogPresenter::SettingsDialogPresenter(SettingsDialogModel& model,
                                                 ISettingsControls& controls, IMessageBox& messages)
    : m_model(model), m_controls(controls), m_messages(messages) {}

void SettingsDialogPresenter::ControlChanged() {
    if (m_showingValues) {
        return;
    }
    const SettingsValues shown = m_controls.ShownValues();
    m_controls.EnableControls(EnabledControls(shown));
    m_model.SetValues(shown);
    m_controls.ValuesChanged();
}

void SettingsDialogPresenter::ShowValues(const SettingsValues& values) {
    m_showingValues = true;
    m_controls.PutValues(values);
    m_showingValues = false;
    ControlChanged();
}

bool SettingsDialogPresenter::SaveAndClose() {
    const std::string refused = m_model.SaveAndClose();
    // The number fields as saved: bounds applied, an emptied one the value in force.
    ShowValues(m_model.Values());
    if (!refused.empty()) {
        m_messages.ShowMessage(refused);
        return false;
    }
    return true;
}

void SettingsDialogPresenter::DefaultSettings() {
    m_model.ResetToDefaults();
    ShowValues(m_model.Values());
}
