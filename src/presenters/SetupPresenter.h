// The setup dialog's logic, the same for every front end: which controls show in each of
// its states, what Yes, No, Go!, Start (or Done) and the forums link do, and the texts it
// shows. The front end only turns the view's calls into its own controls.
#pragma once

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <string>

// The web addresses the setup dialog opens: where to sign up for the poker room (and
// download its client) and the maker's own web site behind the "forums" link.
struct SetupAddresses {
    // The poker room's sign-up page, carrying the maker's tracking id.
    std::string SignUpPage;
    // The maker's web site.
    std::string WebSite;
};

// The controls that show or hide with the dialog's state.
enum class SetupControl {
    InstallText, // the memo with the install question, later the install help
    RoomChoice,  // the list of poker rooms (just Mansion)
    YesButton,
    NoButton,
    GoButton,
    DoneButton,
    StartButton,
    PracticeButton, // "Practice tables", beside the install question
};

enum class SetupState {
    InstallQuestion, // no client found: "Do you want to install one now?" with Yes and No
    InstallHelp,     // after Yes: the install help with Go! and Done
    ClientFound,     // the client is installed: the room list and Start
};

// The poker client's program file below Program Files, where the dialog looks for it.
std::string clientProgramPath(IShell& shell);

// Whether the control shows in the state, when the program has practice tables to offer.
bool isShownIn(SetupState state, SetupControl control);

// The practice tables that the dialog offers a user without a poker room: the simulated room.
class IPracticeTables {
public:
    virtual ~IPracticeTables() = default;
    // Gets them ready. True: they are this program's own room, whose client is now installed,
    // and the dialog carries on as Start; false: they open as a program of their own once this
    // one has ended, and the dialog closes.
    virtual bool Open() = 0;
};

class ISetupView {
public:
    virtual ~ISetupView() = default;
    virtual void ShowControl(SetupControl control, bool visible) = 0;
    // The memo's text; lines end in "\n".
    virtual void setInstallText(const std::string& text) = 0;
    // Start (or Done) found the client: the main window shows before the dialog hides.
    virtual void openMainWindow() = 0;
    // The dialog hides for good; the program runs on in the main window.
    virtual void hideForGood() = 0;
    // The user's No: the dialog closes as by its close box, which ends the program.
    virtual void Close() = 0;
};

class SetupPresenter {
public:
    // practice: the practice tables offered beside the install question (null: none).
    SetupPresenter(IShell& shell, IMessageBox& messages, SetupAddresses addresses, ISetupView& view,
                   IPracticeTables* practice = nullptr);

    // The client's program file, as the dialog looks for and starts it.
    std::string clientPath() const;
    SetupState State() const { return m_state; }

    // The dialog opens asking whether to install the client, or ready to start it when it
    // is there.
    void chooseOpeningState();
    void yesClicked();
    void noClicked();
    void goClicked();
    // Start and Done alike.
    void startClicked();
    void forumsClicked();
    void practiceClicked();

private:
    void enter(SetupState state);
    void openWebPage(const std::string& address);

    IShell& m_shell;
    IMessageBox& m_messages;
    const SetupAddresses m_addresses;
    ISetupView& m_view;
    IPracticeTables* const m_practice;
    SetupState m_state = SetupState::InstallQuestion;
};

inline constexpr const char* kSetupInstallQuestion = "You don't have any compatible poker \n"
                                                     "room installed.\n"
                                                     "\n"
                                                     "Do you want to install one now?\n";
inline constexpr const char* kSetupPracticeTables = "Practice tables";
inline constexpr const char* kSetupInstallHelp =
    "Note: You must install the poker room software in the default (suggested) directory.\n"
    "\n"
    "Click Go to open your browser, and then follow the installation directions.";
inline constexpr const char* kSetupAdminNeeded =
    "On Windows Vista, you need to start Dorvane with admin privilegies - Right-click on the "
    "Dorvane icon and select \"Run as administrator\".";
inline constexpr const char* kSetupClientNotFound = "The poker room software could not be "
                                                    "found. Please install it in the Default "
                                                    "directory.";
