#include "UserScript.h"

#include "AutoplaySwitch.h"

#include "common/SpecialFolderPath.h"
#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/nickname/NicknameDialog.h"
#include "gui/setup/SetupDialog.h"
#include "monitor/MansionSite.h"
#include "platform/Shell.h"
#include "platform/SystemBackend.h"
#include "sim/PokerRoom.h"
#include "sim/RunSummary.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kStepMs = 100;

QPushButton* button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}
} // namespace

UserScript::UserScript(DorvaneProgram& program, PokerRoom& room, IShell& shell)
    : m_program(program), m_room(room), m_shell(shell),
      m_wallStart(std::chrono::steady_clock::now()), m_cpuStart(ProcessCpuSeconds()) {
    TableDiscovery& discovery = m_program.Core().Discovery();
    discovery.MonitorStarted = [this](TableMonitor& monitor) {
        ++m_monitorsStarted;
        if (dynamic_cast<MansionSite*>(&monitor) != nullptr) {
            m_mansionTitles.insert(monitor.TableTitle);
        }
    };
    discovery.MonitorEnded = [this](TableMonitor&) { ++m_monitorsEnded; };
    connect(&m_timer, &QTimer::timeout, this, &UserScript::step);
    m_timer.start(kStepMs);
}

void UserScript::step() {
    setupDialogStep();
    answerNicknamePrompt();
    pressNewPanels();
    if (!m_exitTaken && m_room.ClientRunning() && m_room.Finished()) {
        m_exitTaken = true;
        m_program.mainWindow().ExitAction()->trigger();
    }
}

void UserScript::setupDialogStep() {
    SetupDialog& setup = m_program.setupDialog();
    if (!setup.isVisible()) {
        return;
    }
    if (QPushButton* start = button(setup, "Button5"); start != nullptr && start->isVisible()) {
        start->click();
        return;
    }
    // The install path: Yes, Go! (the room's sign-up page), and Done once the client is there.
    if (QPushButton* yes = button(setup, "Button1"); yes != nullptr && yes->isVisible()) {
        yes->click();
        return;
    }
    if (!m_installing) {
        if (QPushButton* go = button(setup, "Button3"); go != nullptr && go->isVisible()) {
            go->click();
            m_installing = true;
        }
        return;
    }
    const std::string client =
        SpecialFolderPath(m_shell, kFolderProgramFiles) + "\\MANSION\\Villa\\Mansion.exe";
    if (m_shell.FileExists(client)) {
        if (QPushButton* done = button(setup, "Button4"); done != nullptr) {
            done->click();
        }
    }
}

void UserScript::answerNicknamePrompt() {
    NicknameDialog& prompt = m_program.nicknameDialog();
    if (!prompt.isVisible()) {
        return;
    }
    if (auto* edit = prompt.findChild<QLineEdit*>("Edit1")) {
        edit->setText("hero");
    }
    if (QPushButton* save = button(prompt, "Button1")) {
        save->click();
    }
}

void UserScript::pressNewPanels() {
    SwitchAutoplayOnNewPanels(m_program.mainWindow().Tables(), [this](const QString& title) {
        return m_mansionTitles.count(title.toStdString()) > 0;
    });
}

nlohmann::json UserScript::Summary() const {
    return RunSummaryJson(
        m_room.Counts(),
        {m_monitorsStarted, m_monitorsEnded, m_program.Core().Discovery().MonitorCount()},
        ProcessCpuSeconds() - m_cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count());
}
