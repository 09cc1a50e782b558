// A running Dorvane without its front end: the settings file, the nickname store, the
// settings dialog's live store, the main window's state, the shared locks, and table
// discovery with its monitors. The desktop program and the headless runner each build one
// over their own ports; they differ only in those ports and in their main loop.
#pragma once

#include "app/DecisionLog.h"
#include "app/MainWindowState.h"
#include "app/ProgramVersion.h"
#include "app/SessionStatistics.h"
#include "app/TableDiscovery.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/SharedLocks.h"
#include "monitor/MonitorEnvironment.h"
#include "monitor/TurnLookout.h"
#include "platform/FrontEnd.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"

#include <filesystem>
#include <memory>

// The outside world as the backend shows it.
struct PlatformPorts {
    IWindowSystem& Windows;
    IBrowserDocuments& Browser;
    IShell& Shell;
    ISound& Sound;
    IClock& Clock;
    // The system's decimal separator (the backend's systemDecimalSeparator).
    NumberFormat Format;
};

class DorvaneCore {
public:
    // Loads the settings dialog's values from the settings file and puts them in force as
    // the play settings. Main thread.
    DorvaneCore(const std::filesystem::path& settingsFile, PlatformPorts platform,
                FrontEndPorts frontEnd);
    // Stops every monitor still running and waits for them, serving the hand-offs.
    ~DorvaneCore() = default;

    DorvaneCore(const DorvaneCore&) = delete;
    DorvaneCore& operator=(const DorvaneCore&) = delete;

    IniFile& SettingsFile() { return m_settingsFile; }
    NicknameStore& Nicknames() { return m_nicknames; }
    SettingsDialogModel& Settings() { return m_settings; }
    MainWindowState& mainWindow() { return m_mainWindow; }
    TableDiscovery& discovery() { return m_discovery; }
    MonitorEnvironment& Environment() { return m_environment; }
    // The session's figures and its decision log (in "logs" beside the settings file).
    SessionStatistics& statistics() { return m_statistics; }
    DecisionLog& Decisions() { return m_decisionLog; }
    // One more receiver of the monitors' decisions; before the first monitor starts.
    void addDecisionRecorder(IDecisionRecorder& recorder) { m_recorders.Add(recorder); }

    // [Program] Version = programVersion(). Throws IniWriteError ("Unable to write to <path>",
    // then that settings will not be kept and, when the logs cannot be written either and the
    // log is switched off, that the decision log is off).
    void writeProgramVersion();

private:
    IniFile m_settingsFile;
    NicknameStore m_nicknames;
    SettingsDialogModel m_settings;
    MainWindowState m_mainWindow;
    SharedLocks m_locks;
    SessionStatistics m_statistics;
    DecisionLog m_decisionLog;
    DecisionRecorders m_recorders;
    // The monitors' look at their tables between passes, where the clock can pace it.
    std::unique_ptr<TurnLookout> m_lookout;
    MonitorEnvironment m_environment;
    // Last: destroyed first, so its monitors end while everything they use still exists.
    TableDiscovery m_discovery;
};
