/*
 * Drives the setup dialog as a small state machine. chooseOpeningState looks for the client's
 * program file and enters the question or the ready state, and the Yes button leads from the
 * question to the help. enter() is the one place that changes the state, and with it the visible
 * controls and the text. Start looks for the file again before it opens the main window, hides the
 * dialog and runs the client.
 */
#include "presenters/SetupPresenter.h"

#include "common/SpecialFolderPath.h"

#include <array>
#include <utility>

namespace {

// The client's program file below Program Files. The folder already ends in a backslash;
// the doubled one that results is accepted by the file system.
constexpr const char* kClientBelowProgramFiles = "\\MANSION\\Villa\\Mansion.exe";

// enter() sets the visibility of just these, so a control left out would keep what it had in the
// state before.
constexpr std::array kAllControls = {
    SetupControl::InstallText, SetupControl::RoomChoice,     SetupControl::YesButton,
    SetupControl::NoButton,    SetupControl::GoButton,       SetupControl::DoneButton,
    SetupControl::StartButton, SetupControl::PracticeButton,
};

std::string clientPathIn(const std::string& programFiles) {
    return programFiles + kClientBelowProgramFiles;
}

} // namespace

std::string clientProgramPath(IShell& shell) {
    return clientPathIn(specialFolderPath(shell, kFolderProgramFiles));
}

bool isShownIn(SetupState state, SetupControl control) {
    switch (state) {
    case SetupState::InstallQuestion:
        // The practice tables sit in the question's free lines: the install help fills them.
        return control == SetupControl::InstallText || control == SetupControl::YesButton ||
               control == SetupControl::NoButton || control == SetupControl::PracticeButton;
    case SetupState::InstallHelp:
        return control == SetupControl::InstallText || control == SetupControl::GoButton ||
               control == SetupControl::DoneButton;
    case SetupState::ClientFound:
        return control == SetupControl::RoomChoice || control == SetupControl::StartButton;
    }
    return false;
}

SetupPresenter::SetupPresenter(IShell& shell, IMessageBox& messages, SetupAddresses addresses,
                               ISetupView& view, IPracticeTables* practice)
    : m_shell(shell), m_messages(messages), m_addresses(std::move(addresses)), m_view(view),
      m_practice(practice) {}

std::string SetupPresenter::clientPath() const {
    return clientProgramPath(m_shell);
}

void SetupPresenter::chooseOpeningState() {
    // The question is entered first, so it stays as the state when the folder is refused or the
    // file is not there.
    enter(SetupState::InstallQuestion);
    const std::string programFiles = specialFolderPath(m_shell, kFolderProgramFiles);
    // A lone backslash was what Windows Vista gave a program without admin rights.
    if (programFiles == "\\") {
        m_messages.showMessage(kSetupAdminNeeded);
        return;
    }
    if (m_shell.fileExists(clientPathIn(programFiles))) {
        enter(SetupState::ClientFound);
    }
}

void SetupPresenter::yesClicked() {
    enter(SetupState::InstallHelp);
}

void SetupPresenter::noClicked() {
    m_view.Close();
}

void SetupPresenter::goClicked() {
    openWebPage(m_addresses.SignUpPage);
}

void SetupPresenter::startClicked() {
    // The path is looked up anew, as the client may have been installed since the dialog opened.
    // When the file is missing only the message shows, and the user can click again.
    const std::string client = clientPath();
    if (!m_shell.fileExists(client)) {
        m_messages.showMessage(kSetupClientNotFound);
        return;
    }
    m_view.openMainWindow();
    m_view.hideForGood();
    m_shell.startProgram(client);
}

void SetupPresenter::forumsClicked() {
    openWebPage(m_addresses.WebSite);
}

void SetupPresenter::practiceClicked() {
    if (m_practice == nullptr) {
        return;
    }
    // True leads into the same file check as Start, so a client that is not found leaves the
    // dialog open with a message.
    if (m_practice->Open()) {
        startClicked();
    } else {
        m_view.Close();
    }
}

void SetupPresenter::enter(SetupState state) {
    m_state = state;
    for (const SetupControl control : kAllControls) {
        // isShownIn does not know whether there are practice tables: without them the question
        // shows three controls, with them four.
        const bool offered = control != SetupControl::PracticeButton || m_practice != nullptr;
        m_view.ShowControl(control, offered && isShownIn(state, control));
    }
    // ClientFound sets no text, as the memo is hidden in it.
    if (state == SetupState::InstallQuestion) {
        m_view.setInstallText(kSetupInstallQuestion);
    } else if (state == SetupState::InstallHelp) {
        m_view.setInstallText(kSetupInstallHelp);
    }
}

void SetupPresenter::openWebPage(const std::string& address) {
    const std::string error = m_shell.openWebPage(address);
    if (!error.empty()) {
        m_messages.showMessage(error);
    }
}
