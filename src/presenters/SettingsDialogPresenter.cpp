#include "presenters/SettingsDialogPresenter.h"

SettingsDialogPresenter::SettingsDialogPresenter(SettingsDialogModel& model,
                                                 ISettingsControls& controls)
    : m_model(model), m_controls(controls) {}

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
