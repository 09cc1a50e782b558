// The settings dialog as the live store of the play settings: the values its controls hold,
// loaded from the settings file once at start and copied into the process-wide play
// settings at every refresh. Main thread only; the GUI dialog and the headless runner share
// it.
#pragma once

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"
#include "settings/SettingsValues.h"

#include <atomic>
#include <cstdint>
#include <string>

class SettingsDialogModel {
public:
    // Reads [Settings] of the file (defaults for what is missing).
    SettingsDialogModel(IniFile& settingsFile, NumberFormat format);

    const SettingsValues& values() const { return m_values; }
    // The controls' values; a number text that can be read is in force from now on.
    void setValues(const SettingsValues& values);
    // What the monitors get at their next refresh: the values, with the number fields that
    // cannot be read (emptied, half typed) at the value last in force.
    const PlaySettings& InForce() const { return m_inForce; }
    // "Default Settings": the controls take their defaults; the file is not touched.
    void resetToDefaults();
    // "Save / Close": writes every [Settings] key. Throws IniWriteError.
    void save();
    // "Save / Close" as the dialog does it: first each number field's text as leaving the
    // field makes it (a value out of bounds becomes the nearer bound) and an emptied or
    // unreadable one the value in force, so that what is saved and then shown (Values()) is
    // what is in force; then the message to show when the file refused the write (the dialog
    // then stays open and the values stay in force), empty once saved.
    std::string saveAndClose();
    // Replaces the play settings as a whole with the controls' values. A number field whose
    // text cannot be read (emptied, or half typed) keeps the value last put in force, the
    // file's value (or the default) at first, until it holds a number again. Never throws.
    void refreshPlaySettings();
    // Counts the changes of the controls' values (any thread may read it), so that the
    // monitors refresh only when there is something new to put in force.
    std::uint64_t revision() const { return m_revision.load(); }

private:
    void settleNumberFields();

    IniFile& m_file;
    NumberFormat m_format;
    SettingsValues m_values;
    PlaySettings m_inForce; // the values with the last readable number of each field
    std::atomic<std::uint64_t> m_revision{0};
};
