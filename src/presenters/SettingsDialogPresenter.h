// The settings dialog's controls and the live store, once for both front ends: a change of
// any control puts the dialog's values in force and sets which dependent controls can be
// used; values shown by the dialog itself (at start, after "Default Settings" or a save)
// change the controls one by one, and only the finished picture counts as a change.
#pragma once

#include "platform/MessageBox.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsValues.h"

// The dialog's controls as the presenter drives them.
class ISettingsControls {
public:
    virtual ~ISettingsControls() = default;

    // What the controls hold now.
    virtual SettingsValues shownValues() const = 0;
    // Sets every control to the values; the controls may report each change as they go.
    virtual void putValues(const SettingsValues& values) = 0;
    virtual void enableControls(const SettingsEnabling& enabling) = 0;
    // The values in force changed (the keep chart, while open, shows the kept hands anew).
    virtual void valuesChanged() = 0;
};

class SettingsDialogPresenter {
public:
    // messages: where a refused save is told.
    SettingsDialogPresenter(SettingsDialogModel& model, ISettingsControls& controls,
                            IMessageBox& messages);

    // A control's value changed (the user's doing, or a control's own report while values are
    // being shown, which waits for the end of the showing).
    void controlChanged();
    // The controls take the values, then the change counts once.
    void showValues(const SettingsValues& values);

    // "Save / Close": the model saves (SettingsDialogModel::saveAndClose) and the controls
    // show the values as saved. True when the dialog may close; on a refused write the
    // message is told, and the values stay in force with the dialog open for another try.
    bool saveAndClose();
    // "Default Settings": the controls show the defaults, in force at once; the file waits
    // for "Save / Close".
    void defaultSettings();

private:
    SettingsDialogModel& m_model;
    ISettingsControls& m_controls;
    IMessageBox& m_messages;
    bool m_showingValues = false;
};
