// The settings dialog's controls and the live store, once for both front ends: a change of
// any control puts the dialog's values in force and sets which dependent controls can be
// used; values shown by the dialog itself (at start, after "Default Settings" or a save)
// change the controls one by one, and only the finished picture counts as a change.
#pragma once

#include "settings/SettingsDialogModel.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsValues.h"

// The dialog's controls as the presenter drives them.
class ISettingsControls {
public:
    virtual ~ISettingsControls() = default;

    // What the controls hold now.
    virtual SettingsValues ShownValues() const = 0;
    // Sets every control to the values; the controls may report each change as they go.
    virtual void PutValues(const SettingsValues& values) = 0;
    virtual void EnableControls(const SettingsEnabling& enabling) = 0;
    // The values in force changed (the keep chart, while open, shows the kept hands anew).
    virtual void ValuesChanged() = 0;
};

class SettingsDialogPresenter {
public:
    SettingsDialogPresenter(SettingsDialogModel& model, ISettingsControls& controls);

    // A control's value changed (the user's doing, or a control's own report while values are
    // being shown, which waits for the end of the showing).
    void ControlChanged();
    // The controls take the values, then the change counts once.
    void ShowValues(const SettingsValues& values);

private:
    SettingsDialogModel& m_model;
    ISettingsControls& m_controls;
    bool m_showingValues = false;
};
