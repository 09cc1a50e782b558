// Everything a table monitor reaches, faked for tests and wired together: the desktop, the
// clock, sound, messages, shell, panels, the shared locks and a main window with its
// settings and nickname store (in a settings file of its own temporary folder). The test's
// own thread is the main thread: hand-offs either go through a real Dispatcher that the test
// pumps, or run inline for tests that drive a monitor without its thread.
#pragma once

#include "app/MainWindowState.h"
#include "common/IniFile.h"
#include "common/SharedLocks.h"
#include "monitor/MonitorEnvironment.h"
#include "monitor/TableMonitor.h"
#include "platform/Dispatcher.h"
#include "platform/NullPorts.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeNicknamePrompt.h"
#include "support/FakeShell.h"
#include "support/RecordingDecisions.h"
#include "support/RecordingPanel.h"
#include "support/RecordingUserOutput.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

enum class HandOff { Inline, Dispatcher };

// A folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class MonitorTestEnvironment {
public:
    // Construct on the thread that is to be the main thread. The play settings are reset
    // to the settings dialog's defaults; the shell knows the common application-data folder.
    explicit MonitorTestEnvironment(HandOff handOff = HandOff::Dispatcher);

    // Runs main-thread work until done() holds or the real-time limit has passed; whether
    // it holds.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));

    // With sleeps held: pumps until a monitor has slept `sleeps` times in all (one sleep
    // ends each pass of its loop) and waits in its latest sleep; whether that happened.
    bool waitForHeldSleep(std::size_t sleeps);

    // A monitor ready to be driven without its thread (Inline hand-offs): panel built
    // (autoplay on, as it is whenever a running monitor makes a pass), rank rows, "." as decimal
    // separator, the shared image folder pattern, and a first resetHand, as the thread does before
    // its loop. Gives the panel's record.
    std::shared_ptr<PanelRecord> prepareForDirectUse(TableMonitor& monitor);
    // For a monitor driven without its thread: the page as its pass has just read it from
    // the chat window, which shows the same page to any later read.
    void showPage(TableMonitor& monitor, WindowHandle chatWindow, const std::string& html);

    FakeClock Clock;
    FakeDesktop Desktop{Clock};
    Dispatcher MainThread; // the constructing thread is its main thread
    InlineMainThread Inline;
    RecordingSound Sound;
    RecordingMessageBox Messages;
    FakeShell Shell;
    RecordingPanelHost Panels;
    SharedLocks Locks;
    TemporaryFolder Folder;
    IniFile SettingsFile;
    SettingsDialogModel Settings;
    NicknameStore Nicknames;
    FakeNicknamePrompt Prompt;
    MainWindowState MainWindow;
    RecordingDecisions Decisions;
    MonitorEnvironment Env;
    std::uint32_t MansionProcess;
    std::uint32_t CDPokerProcess;
};

// A monitor running on its own thread, started with an end notification that records
// when and on which thread it ran. Destroying it stops the monitor: held sleeps are let go,
// the monitor is asked to terminate and the main thread is pumped until it has ended.
class RunningMonitor {
public:
    RunningMonitor(MonitorTestEnvironment& env, std::unique_ptr<TableMonitor> monitor);
    ~RunningMonitor();
    RunningMonitor(const RunningMonitor&) = delete;
    RunningMonitor& operator=(const RunningMonitor&) = delete;

    // The monitor's fields belong to its thread while it runs: read them only after it has
    // ended or from main-thread work that it waits for.
    TableMonitor& Monitor() { return *m_monitor; }
    // Main thread: whether the end notification has run, and where.
    bool Ended() const { return m_ended; }
    std::thread::id endedOn() const { return m_endedOn; }
    // Pumps until the end notification has run; whether it did.
    bool waitUntilEnded();

private:
    MonitorTestEnvironment& m_env;
    std::unique_ptr<TableMonitor> m_monitor;
    bool m_ended = false; // main thread only
    std::thread::id m_endedOn;
};
