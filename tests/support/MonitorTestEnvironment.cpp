// Wiring of the faked monitor environment.
#include "support/MonitorTestEnvironment.h"

#include "common/SpecialFolderPath.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/PlaySettings.h"
#include "settings/SettingsValues.h"
#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Wires the fakes into one environment and drives monitors in it, either directly on the test's
// thread or on a thread of their own. In the threaded case the test's thread must keep pumping
// MainThread, because a monitor may be waiting for work handed to it; PumpUntil does this, and the
// other waits are built on it. RunningMonitor ties a monitor's thread to a scope and ends it on
// destruction. The number format below is shared by the settings, the environment and directly
// driven monitors.
constexpr NumberFormat kPointFormat{'.'};

std::filesystem::path newTemporaryFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running at the same time apart, and the counter keeps
    // folders within one process apart: process 812 gets dorvane-test-812-0, then
    // dorvane-test-812-1.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("dorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

TemporaryFolder::TemporaryFolder() : m_path(newTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(m_path, ignored);
}

// Members are initialised in the order the class declares them, whatever the order here. Folder
// must stay declared before SettingsFile, and Env after all it refers to.
MonitorTestEnvironment::MonitorTestEnvironment(HandOff handOff)
    : SettingsFile(Folder.Path() / "dorvane.ini"), Settings(SettingsFile, kPointFormat),
      Nicknames(SettingsFile),
      MainWindow(Settings, Nicknames, Prompt, Clock), Env{Desktop,
                                                          Desktop,
                                                          handOff == HandOff::Inline
                                                              ? static_cast<IMainThread&>(Inline)
                                                              : static_cast<IMainThread&>(
                                                                    MainThread),
                                                          Clock,
                                                          Sound,
                                                          Messages,
                                                          Shell,
                                                          Panels,
                                                          MainWindow,
                                                          Locks,
                                                          kPointFormat,
                                                          Decisions},
      MansionProcess(Desktop.addProcess(kMansionProgramPath)),
      CDPokerProcess(Desktop.addProcess(kCDPokerProgramPath)) {
    // The play settings are not a member of the environment, so values left by an earlier test are
    // replaced here.
    replacePlaySettings(playSettingsFromValues(defaultSettingsValues(kPointFormat), kPointFormat));
    Shell.setFolder(kFolderCommonAppData, kTestCommonAppData);
}

bool MonitorTestEnvironment::PumpUntil(const std::function<bool()>& done,
                                       std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Work runs and done() is tested before the limit is looked at, so even a zero limit gives
        // one try. The limit is real time, not the fake Clock's.
        MainThread.runPending();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MainThread.runFor(std::chrono::milliseconds(1));
    }
}

bool MonitorTestEnvironment::waitForHeldSleep(std::size_t sleeps) {
    // Both conditions are needed: the count is a running total that stays reached after a sleep is
    // let go, and a held sleeper alone could still be in an earlier sleep.
    return PumpUntil(
        [&] { return Clock.workerSleeps().size() >= sleeps && Clock.heldSleepers() >= 1; });
}

std::shared_ptr<PanelRecord> MonitorTestEnvironment::prepareForDirectUse(TableMonitor& monitor) {
    // The panel is created under TableWindow and looked up by it below, so the caller must set
    // TableWindow first.
    monitor.Panel = Panels.createPanel(monitor.TableTitle, monitor.TableWindow);
    buildRankTable(monitor.Odds.Ranks);
    monitor.Format = kPointFormat;
    setImagePathPattern(buildImagePathPattern(specialFolderPath(Shell, kFolderCommonAppData)));
    monitor.resetHand();
    // A running monitor only makes passes while autoplay is on.
    auto panel = Panels.panelOf(monitor.TableWindow);
    panel->setAutoplay(true);
    return panel;
}

void MonitorTestEnvironment::showPage(TableMonitor& monitor, WindowHandle chatWindow,
                                      const std::string& html) {
    // Only "innerHTML" is set; pages are stored per window and property, so "innerText" is
    // unaffected.
    Desktop.setPage(chatWindow, "innerHTML", html);
    monitor.Info.ChatWindow = chatWindow;
    monitor.Info.DocumentText = html;
}

RunningMonitor::RunningMonitor(MonitorTestEnvironment& env, std::unique_ptr<TableMonitor> monitor)
    : m_env(env), m_monitor(std::move(monitor)) {
    // The callback captures this, so the object must stay in place until the monitor has ended.
    // m_ended has no lock and relies on the callback running on the thread that pumps.
    m_monitor->Start([this](TableMonitor&) {
        m_ended = true;
        m_endedOn = std::this_thread::get_id();
    });
}

bool RunningMonitor::waitUntilEnded() {
    return m_env.PumpUntil([this] { return m_ended; });
}

RunningMonitor::~RunningMonitor() {
    // Termination is requested before the sleeps are let go, so a monitor that wakes finds the
    // request already made instead of starting another pass.
    m_monitor->terminate();
    m_env.Clock.releaseHeldSleeps();
    if (!waitUntilEnded()) {
        // Joining now would wait for ever on a monitor that waits for the main thread.
        std::fputs("RunningMonitor: the monitor did not end; giving up\n", stderr);
        std::abort();
    }
    // The notification having run does not mean the thread has finished, so it is joined before
    // m_monitor is destroyed.
    m_monitor->Join();
}
