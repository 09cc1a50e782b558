#include "presenters/SetupPresenter.h"

#include "common/SpecialFolderPath.h"

#include <array>
#include <utility>

namespace {

// The client's program file below Program Files. The folder already ends in a backslash;
// the doubled one that results is accepted by the file system.
constexpr const char* kClientBelowProgramFiles = "\\MANSION\\Villa\\Mansion.exe";

constexpr std::array kAllControls = {
    SetupControl::InstallText, SetupControl::RoomChoice,     SetupControl::YesButton,
    SetupControl::NoButton,    SetupControl::GoButton,       SetupControl::DoneButton,
    SetupControl::StartButton, SetupControl::PracticeButton,
};

std::string clientPathIn(const std::string& programFiles) {
    return programFiles + kClientBelowProgramFiles;
}

} // namespace

std::string ClientProgramPath(IShell& shell) {
    return clientPathIn(SpecialFolderPath(shell, kFolderProgramFiles));
}

bool IsShownIn(SetupState state, SetupControl control) {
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

std::string SetupPresenter::ClientPath() const {
    return ClientProgramPath(m_shell);
}

void SetupPresenter::ChooseOpeningState() {
    enter(SetupState::InstallQuestion);
    const std::string programFiles = SpecialFolderPath(m_shell, kFolderProgramFiles);
    // A lone backslash was what Windows Vista gave a program without admin rights.
    if (programFiles == "\\") {
        m_messages.ShowMessage(kSetupAdminNeeded);
        return;
    }
    if (m_shell.FileExists(clientPathIn(programFiles))) {
        enter(SetupState::ClientFound);
    }
}

void SetupPresenter::YesClicked() {
    enter(SetupState::InstallHelp);
}

void SetupPresenter::NoClicked() {
    m_view.Close();
}

void SetupPresenter::GoClicked() {
    openWebPage(m_addresses.SignUpPage);
}

void SetupPresenter::StartClicked() {
    const std::string client = ClientPath();
    if (!m_shell.FileExists(client)) {
        m_messages.ShowMessage(kSetupClientNotFound);
        return;
    }
    m_view.OpenMainWindow();
    m_view.HideForGood();
    m_shell.StartProgram(client);
}

void SetupPresenter::ForumsClicked() {
    openWebPage(m_addresses.WebSite);
}

void SetupPresenter::PracticeClicked() {
    if (m_practice == nullptr) {
        return;
    }
    if (m_practice->Open()) {
        StartClicked();
    } else {
        m_view.Close();
    }
}

void SetupPresenter::enter(SetupState state) {
    m_state = state;
    for (const SetupControl control : kAllControls) {
        const bool offered = control != SetupControl::PracticeButton || m_practice != nullptr;
        m_view.ShowControl(control, offered && IsShownIn(state, control));
    }
    if (state == SetupState::InstallQuestion) {
        m_view.SetInstallText(kSetupInstallQuestion);
    } else if (state == SetupState::InstallHelp) {
        m_view.SetInstallText(kSetupInstallHelp);
    }
}

void SetupPresenter::openWebPage(const std::string& address) {
    const std::string error = m_shell.OpenWebPage(address);
    if (!error.empty()) {
        m_messages.ShowMessage(error);
    }
}
