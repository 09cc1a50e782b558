/*
 * Passes values between the dialog's controls and the live model: a user's change flows from the
 * controls to the model, a save or a reset from the model back through showValues.
 */
#include "presenters/SettingsDialogPresenter.h"

SettingsDialogPresenter::SettingsDialogPresenter(SettingsDialogModel& model,
                                                 ISettingsControls& controls, IMessageBox& messages)
    : m_model(model), m_controls(controls), m_messages(messages) {}

void SettingsDialogPresenter::controlChanged() {
    if (m_showingValues) {
        return;
    }
    const SettingsValues shown = m_controls.shownValues();
    m_controls.enableControls(enabledControls(shown));
    m_model.setValues(shown);
    m_controls.valuesChanged();
}

void SettingsDialogPresenter::showValues(const SettingsValues& values) {
    // Raised before putValues, as the controls may call controlChanged for each value; without it
    // a half-filled dialog would go into the model.
    m_showingValues = true;
    m_controls.putValues(values);
    m_showingValues = false;
    controlChanged();
}

bool SettingsDialogPresenter::saveAndClose() {
    const std::string refused = m_model.saveAndClose();
    // The number fields as saved: bounds applied, an emptied one the value in force.
    showValues(m_model.values());
    if (!refused.empty()) {
        m_messages.showMessage(refused);
        return false;
    }
    return true;
}

void SettingsDialogPresenter::defaultSettings() {
    m_model.resetToDefaults();
    showValues(m_model.values());
}
