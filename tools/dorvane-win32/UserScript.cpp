#include "UserScript.h"

#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32TablePanel.h"
#include "monitor/MansionSite.h"
#include "platform/SystemBackend.h"
#include "sim/PokerRoom.h"
#include "sim/RunSummary.h"

namespace {

constexpr UINT kStepMs = 100;
// The mark on an on/off button that the script has pressed once.
constexpr const char* kPressedMark = "DorvaneScriptPressed";
// The timer callback has no context of its own; one script runs per program.
UserScript* g_script = nullptr;

bool isShowing(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

void click(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
}

} // namespace

UserScript::UserScript(Win32DorvaneProgram& program, PokerRoom& room)
    : m_program(program), m_room(room), m_wallStart(std::chrono::steady_clock::now()),
      m_cpuStart(ProcessCpuSeconds()) {
    TableDiscovery& discovery = m_program.Core().Discovery();
    discovery.MonitorStarted = [this](TableMonitor& monitor) {
        ++m_monitorsStarted;
        if (dynamic_cast<MansionSite*>(&monitor) != nullptr) {
            m_mansionTitles.insert(monitor.TableTitle);
        }
    };
    discovery.MonitorEnded = [this](TableMonitor&) { ++m_monitorsEnded; };
    g_script = this;
    m_timer = SetTimer(nullptr, 0, kStepMs, onTimer);
}

UserScript::~UserScript() {
    KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK UserScript::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_script != nullptr) {
        g_script->step();
    }
}

void UserScript::step() {
    setupDialogStep();
    answerNicknamePrompt();
    pressNewPanels();
    if (!m_exitTaken && m_room.ClientRunning() && m_room.Finished()) {
        m_exitTaken = true;
        SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
    }
}

void UserScript::setupDialogStep() {
    HWND setup = m_program.setupDialog().window();
    if (!isShowing(setup)) {
        return;
    }
    if (HWND start = GetDlgItem(setup, IDC_SETUP_BUTTON5); isShowing(start)) {
        click(start);
    }
}

void UserScript::answerNicknamePrompt() {
    HWND prompt = m_program.nicknameDialog().window();
    if (!isShowing(prompt)) {
        return;
    }
    SetDlgItemTextA(prompt, IDC_NICK_EDIT1, "hero");
    click(GetDlgItem(prompt, IDC_NICK_BUTTON1));
}

void UserScript::pressNewPanels() {
    for (Win32TablePanel* panel : m_program.mainWindow().panels().panels()) {
        HWND button = panel->onOffButton();
        // The mark sits on the button itself: a new panel may reuse a removed one's handle.
        if (GetPropA(button, kPressedMark) != nullptr ||
            m_mansionTitles.count(panel->title()) == 0) {
            continue;
        }
        SetPropA(button, kPressedMark, reinterpret_cast<HANDLE>(1));
        click(button);
    }
}

nlohmann::json UserScript::Summary() const {
    return RunSummaryJson(
        m_room.Counts(),
        {m_monitorsStarted, m_monitorsEnded, m_program.Core().Discovery().MonitorCount()},
        ProcessCpuSeconds() - m_cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count());
}
