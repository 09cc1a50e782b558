#include "scripted/UnattendedUser.h"

#include "app/TableDiscovery.h"
#include "monitor/MansionSite.h"
#include "sim/PokerRoom.h"
#include "sim/RunSummary.h"

#include <utility>

UnattendedUser::UnattendedUser(TableDiscovery& discovery, PokerRoom& room, IShell& shell,
                               IScriptedDesktop& desktop, std::function<double()> cpuSeconds)
    : m_discovery(discovery), m_room(room), m_shell(shell), m_desktop(desktop),
      m_cpuSeconds(std::move(cpuSeconds)), m_wallStart(std::chrono::steady_clock::now()),
      m_cpuStart(m_cpuSeconds()) {
    m_discovery.MonitorStarted = [this](TableMonitor& monitor) {
        ++m_monitorsStarted;
        if (dynamic_cast<MansionSite*>(&monitor) != nullptr) {
            m_mansionTitles.insert(monitor.TableTitle);
        }
    };
    m_discovery.MonitorEnded = [this](TableMonitor&) { ++m_monitorsEnded; };
}

UnattendedUser::~UnattendedUser() {
    m_discovery.MonitorStarted = nullptr;
    m_discovery.MonitorEnded = nullptr;
}

void UnattendedUser::Step() {
    setupDialogStep();
    if (m_desktop.nicknamePromptShowing()) {
        m_desktop.answerNicknamePrompt(kNickname);
    }
    m_desktop.switchAutoplayOnNewPanels(
        [this](const std::string& title) { return m_mansionTitles.count(title) > 0; });
    if (!m_exitTaken && m_room.ClientRunning() && m_room.Finished()) {
        m_exitTaken = true;
        m_desktop.takeExit();
    }
}

void UnattendedUser::setupDialogStep() {
    if (!m_desktop.setupDialogShowing()) {
        return;
    }
    const auto pressIfShowing = [this](SetupControl button) {
        if (!m_desktop.setupButtonShowing(button)) {
            return false;
        }
        m_desktop.pressSetupButton(button);
        return true;
    };
    if (pressIfShowing(SetupControl::StartButton) || pressIfShowing(SetupControl::YesButton)) {
        return;
    }
    // The install path: Go! (the room's sign-up page) once, and Done once the client is there.
    if (!m_installing) {
        m_installing = pressIfShowing(SetupControl::GoButton);
        return;
    }
    if (m_shell.fileExists(clientProgramPath(m_shell))) {
        m_desktop.pressSetupButton(SetupControl::DoneButton);
    }
}

nlohmann::json UnattendedUser::Summary() const {
    return runSummaryJson(
        m_room.Counts(), {m_monitorsStarted, m_monitorsEnded, m_discovery.monitorCount()},
        m_cpuSeconds() - m_cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count());
}
