/*
 * Lets the unattended user play on the Qt windows. A timer steps m_user, which decides what to do
 * and calls back into the methods here to look at the dialogs and press their buttons. Widgets are
 * found by object name; a missing one is skipped without an error.
 */
#include "UserScript.h"

#include "AutoplaySwitch.h"

#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/nickname/NicknameDialog.h"
#include "gui/setup/SetupDialog.h"
#include "platform/SystemBackend.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// InstallText and RoomChoice are not push buttons and have no name here. They are listed instead
// of left to a default, so that a compiler checking enum switches can point out a newly added
// control.
const char* setupButtonName(SetupControl button) {
    switch (button) {
    case SetupControl::YesButton:
        return "Button1";
    case SetupControl::NoButton:
        return "Button2";
    case SetupControl::GoButton:
        return "Button3";
    case SetupControl::DoneButton:
        return "Button4";
    case SetupControl::StartButton:
        return "Button5";
    case SetupControl::PracticeButton:
        return "PracticeTables";
    case SetupControl::InstallText:
    case SetupControl::RoomChoice:
        break;
    }
    return "";
}

} // namespace

UserScript::UserScript(DorvaneProgram& program, PokerRoom& room, IShell& shell)
    : m_program(program),
      m_user(program.Core().discovery(), room, shell, *this, [] { return processCpuSeconds(); }) {
    connect(&m_timer, &QTimer::timeout, this, [this] { m_user.Step(); });
    m_timer.start(UnattendedUser::kStepMs);
}

bool UserScript::setupDialogShowing() {
    return m_program.setupDialog().isVisible();
}

bool UserScript::setupButtonShowing(SetupControl button) {
    auto* found = m_program.setupDialog().findChild<QPushButton*>(setupButtonName(button));
    // Qt counts a child as visible only while its parents are, so this is also false when the
    // dialog is closed.
    return found != nullptr && found->isVisible();
}

void UserScript::pressSetupButton(SetupControl button) {
    if (auto* found = m_program.setupDialog().findChild<QPushButton*>(setupButtonName(button))) {
        found->click();
    }
}

bool UserScript::nicknamePromptShowing() {
    return m_program.nicknameDialog().isVisible();
}

void UserScript::answerNicknamePrompt(const std::string& nickname) {
    NicknameDialog& prompt = m_program.nicknameDialog();
    if (auto* edit = prompt.findChild<QLineEdit*>("Edit1")) {
        edit->setText(QString::fromStdString(nickname));
    }
    // The text has to be in the field before this click. If the field is missing, the button is
    // pressed all the same.
    if (auto* save = prompt.findChild<QPushButton*>("Button1")) {
        save->click();
    }
}

// The member hides the free function of the same name, hence the leading :: in the call. Capturing
// accept by reference is enough, as the panels are gone through before the call returns.
void UserScript::switchAutoplayOnNewPanels(
    const std::function<bool(const std::string& title)>& accept) {
    ::switchAutoplayOnNewPanels(m_program.mainWindow().Tables(), [&accept](const QString& title) {
        return accept(title.toStdString());
    });
}

void UserScript::takeExit() {
    m_program.mainWindow().exitAction()->trigger();
}
