/*
 * Plays the user on the real windows: a thread timer steps the scripted user, which asks this
 * class what is showing and has it press buttons. Everything runs on the thread that made the
 * object, and only while that thread dispatches messages. The timer callback finds the script
 * through one global pointer, set before the timer starts and cleared after it is killed.
 */
#include "UserScript.h"

#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32TablePanel.h"
#include "platform/SystemBackend.h"

namespace {

// The mark on an on/off button that the script has pressed once.
constexpr const char* kPressedMark = "DorvaneScriptPressed";
// The timer callback has no context of its own; one script runs per program.
UserScript* g_script = nullptr;

bool isShowing(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

// Returns only after the click has been handled. If that handling runs a message loop of its own,
// the timer can fire again inside the current step.
void click(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
}

int setupButtonId(SetupControl button) {
    switch (button) {
    case SetupControl::YesButton:
        return IDC_SETUP_BUTTON1;
    case SetupControl::NoButton:
        return IDC_SETUP_BUTTON2;
    case SetupControl::GoButton:
        return IDC_SETUP_BUTTON3;
    case SetupControl::DoneButton:
        return IDC_SETUP_BUTTON4;
    case SetupControl::StartButton:
        return IDC_SETUP_BUTTON5;
    case SetupControl::PracticeButton:
        return IDC_SETUP_PRACTICE;
    case SetupControl::InstallText:
    case SetupControl::RoomChoice:
        break;
    }
    // Reached for the two controls that are not buttons.
    return 0;
}

} // namespace

// m_user receives a reference to this object while it is still being built; its steps begin with
// the timer.
UserScript::UserScript(Win32DorvaneProgram& program, PokerRoom& room, IShell& shell)
    : m_program(program),
      m_user(program.Core().discovery(), room, shell, *this, [] { return processCpuSeconds(); }) {
    g_script = this;
    m_timer = SetTimer(nullptr, 0, UnattendedUser::kStepMs, onTimer);
}

UserScript::~UserScript() {
    KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK UserScript::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_script != nullptr) {
        g_script->m_user.Step();
    }
}

bool UserScript::setupDialogShowing() {
    return isShowing(m_program.setupDialog().window());
}

// A button counts as showing only if the dialog around it is visible too, since IsWindowVisible
// also looks at the parents.
bool UserScript::setupButtonShowing(SetupControl button) {
    return isShowing(GetDlgItem(m_program.setupDialog().window(), setupButtonId(button)));
}

void UserScript::pressSetupButton(SetupControl button) {
    click(GetDlgItem(m_program.setupDialog().window(), setupButtonId(button)));
}

bool UserScript::nicknamePromptShowing() {
    return isShowing(m_program.nicknameDialog().window());
}

void UserScript::answerNicknamePrompt(const std::string& nickname) {
    HWND prompt = m_program.nicknameDialog().window();
    SetDlgItemTextA(prompt, IDC_NICK_EDIT1, nickname.c_str());
    click(GetDlgItem(prompt, IDC_NICK_BUTTON1));
}

void UserScript::switchAutoplayOnNewPanels(
    const std::function<bool(const std::string& title)>& accept) {
    for (Win32TablePanel* panel : m_program.mainWindow().panels().panels()) {
        // A panel whose title is not accepted stays unmarked and is asked about again on the next
        // call.
        HWND button = panel->onOffButton();
        // The mark sits on the button itself: a new panel may reuse a removed one's handle.
        if (GetPropA(button, kPressedMark) != nullptr || !accept(panel->title())) {
            continue;
        }
        // Marked before the click, so a step that runs during the click does not press the button
        // a second time and switch it off again.
        SetPropA(button, kPressedMark, reinterpret_cast<HANDLE>(1));
        click(button);
    }
}

void UserScript::takeExit() {
    SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
}
