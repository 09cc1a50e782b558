// The setup dialog's states and transitions, over a recording view and shell: which
// controls show in each state, the texts, Start and Done with and without the client, the
// web pages and a lone backslash for Program Files.
#include "presenters/SetupPresenter.h"

#include "support/RecordingUserOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kProgramFiles = "C:\\Program Files\\";
// The two backslashes before MANSION belong to the expected path: the folder above ends in one and
// the rest of the path begins with another. RecordingShell compares whole strings, so a path with
// a single backslash there would not be found.
constexpr const char* kClient = "C:\\Program Files\\\\MANSION\\Villa\\Mansion.exe";
constexpr const char* kSignUp = "http://signup.example/?trackid=7";
constexpr const char* kWebSite = "http://www.dorvane.com/";

class RecordingShell : public IShell {
public:
    std::string ProgramFiles = kProgramFiles;
    // Paths that exist, matched exactly. It is empty at first, so a test starts without the client
    // until it inserts kClient.
    std::set<std::string> Files;
    // What openWebPage returns. Empty stands for a page that opened; any other text is the reason
    // it did not, which the presenter is expected to show in a message box.
    std::string OpenError;
    // Not owned. It must point to a log before startProgram or openWebPage is called, as both
    // write through it without a check.
    std::vector<std::string>* Log = nullptr;

    std::string shellFolderPath(int folderId) override {
        return folderId == kFolderProgramFiles ? ProgramFiles : std::string();
    }
    bool fileExists(const std::string& path) override { return Files.count(path) > 0; }
    void startProgram(const std::string& path) override { Log->push_back("start " + path); }
    // The address is logged even when OpenError is set, so the log records attempts and not
    // successes.
    std::string openWebPage(const std::string& address) override {
        Log->push_back("open " + address);
        return OpenError;
    }
};

// The view as the user would see it: the controls showing, the memo text, and the order of
// what happened to the dialog.
class RecordingView : public ISetupView {
public:
    // A control has an entry only once the presenter has set it, and a hidden one stays in the map
    // as false. So size() counts the controls that were set, while showing() gives those that are
    // visible.
    std::map<SetupControl, bool> Shown;
    std::string InstallText;
    // The tests point this at the same vector as the shell's log. That is what lets one
    // ElementsAre check the order between dialog events and program starts.
    std::vector<std::string>* Log = nullptr;

    void ShowControl(SetupControl control, bool visible) override { Shown[control] = visible; }
    void setInstallText(const std::string& text) override { InstallText = text; }
    void openMainWindow() override { Log->push_back("main window"); }
    void hideForGood() override { Log->push_back("hide"); }
    void Close() override { Log->push_back("close"); }

    // Reduces the map to the visible controls, so that a test can compare it with one of the sets
    // below. Hidden controls and controls never set look the same here.
    std::set<SetupControl> showing() const {
        std::set<SetupControl> showing;
        for (const auto& [control, visible] : Shown) {
            if (visible) {
                showing.insert(control);
            }
        }
        return showing;
    }
};

// The practice button is left out because it shows only when the presenter was given practice
// tables; the test that passes them adds it to a copy of this set.
const std::set<SetupControl> kQuestionControls = {SetupControl::InstallText,
                                                  SetupControl::YesButton, SetupControl::NoButton};
const std::set<SetupControl> kHelpControls = {SetupControl::InstallText, SetupControl::GoButton,
                                              SetupControl::DoneButton};
const std::set<SetupControl> kClientFoundControls = {SetupControl::RoomChoice,
                                                     SetupControl::StartButton};

class SetupPresenterTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the presenter's constructor sees both Log
    // pointers still null. It may therefore neither start a program, open a page nor act on the
    // dialog.
    SetupPresenterTest() {
        m_shell.Log = &m_log;
        m_view.Log = &m_log;
    }

    RecordingShell m_shell;
    RecordingView m_view;
    RecordingMessageBox m_messages;
    std::vector<std::string> m_log;
    // Declared last because it is built from the members above and goes on using them: tests
    // change m_shell afterwards and expect the next click to see it. No practice tables are passed
    // here.
    SetupPresenter m_presenter{m_shell, m_messages, SetupAddresses{kSignUp, kWebSite}, m_view};
};

// Checks the rule isShownIn alone, without a presenter: three states by seven controls, 21 pairs.
// The practice button is not among them, since the state alone does not decide whether it shows.
TEST_F(SetupPresenterTest, EachStateShowsItsControlsAndHidesTheRest) {
    struct Case {
        SetupState State;
        std::set<SetupControl> Shown;
    };
    for (const Case& c : {Case{SetupState::InstallQuestion, kQuestionControls},
                          Case{SetupState::InstallHelp, kHelpControls},
                          Case{SetupState::ClientFound, kClientFoundControls}}) {
        for (const SetupControl control :
             {SetupControl::InstallText, SetupControl::RoomChoice, SetupControl::YesButton,
              SetupControl::NoButton, SetupControl::GoButton, SetupControl::DoneButton,
              SetupControl::StartButton}) {
            // Comparing both sides as booleans catches a control that shows where it should not as
            // well as one that is missing.
            EXPECT_EQ(isShownIn(c.State, control), c.Shown.count(control) > 0)
                << "state " << static_cast<int>(c.State) << ", control "
                << static_cast<int>(control);
        }
    }
}

TEST_F(SetupPresenterTest, OpensReadyToStartWhenTheClientIsThereAndAsksOtherwise) {
    struct Case {
        bool ClientInstalled;
        SetupState Expected;
        std::set<SetupControl> Shown;
    };
    for (const Case& c : {Case{true, SetupState::ClientFound, kClientFoundControls},
                          Case{false, SetupState::InstallQuestion, kQuestionControls}}) {
        // A new view and shell for each case, so that neither the client file nor the controls set
        // by the first case reach the second. Their logs stay null, which holds because choosing
        // the opening state logs nothing.
        RecordingView view;
        RecordingShell shell;
        if (c.ClientInstalled) {
            shell.Files.insert(kClient);
        }
        SetupPresenter presenter(shell, m_messages, SetupAddresses{kSignUp, kWebSite}, view);
        presenter.chooseOpeningState();
        EXPECT_EQ(presenter.State(), c.Expected);
        // showing() would miss a control that was never set, so the count below is needed too: the
        // seven controls of the test above plus the practice button make 8.
        EXPECT_EQ(view.showing(), c.Shown);
        // Every control is set, so that no state leaves one over from the designed layout.
        EXPECT_EQ(view.Shown.size(), 8u);
    }
    EXPECT_THAT(m_messages.Messages(), IsEmpty());
}

TEST_F(SetupPresenterTest, YesTurnsTheQuestionIntoTheInstallHelpWithGoAndDone) {
    m_presenter.chooseOpeningState();
    EXPECT_EQ(m_view.InstallText, "You don't have any compatible poker \nroom installed.\n\n"
                                  "Do you want to install one now?\n");
    m_presenter.yesClicked();
    EXPECT_EQ(m_presenter.State(), SetupState::InstallHelp);
    EXPECT_EQ(m_view.showing(), kHelpControls);
    EXPECT_EQ(m_view.InstallText,
              "Note: You must install the poker room software in the default (suggested) "
              "directory.\n\nClick Go to open your browser, and then follow the installation "
              "directions.");
    // Yes only changes the dialog. The browser opens on Go and not before.
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(SetupPresenterTest, GoOpensTheSignUpPageAndTheForumsLinkTheWebSite) {
    m_presenter.chooseOpeningState();
    m_presenter.yesClicked();
    m_presenter.goClicked();
    // Go is pressed twice because it may be used again, for instance after the page was closed:
    // each press opens the page anew and the state stays InstallHelp.
    m_presenter.goClicked();
    m_presenter.forumsClicked();
    EXPECT_THAT(m_log, ElementsAre(std::string("open ") + kSignUp, std::string("open ") + kSignUp,
                                   std::string("open ") + kWebSite));
    EXPECT_EQ(m_presenter.State(), SetupState::InstallHelp);
}

TEST_F(SetupPresenterTest, APageThatCannotOpenIsReportedAndChangesNothing) {
    m_shell.OpenError = "No web browser is available on this desktop.";
    m_presenter.chooseOpeningState();
    m_presenter.yesClicked();
    m_presenter.goClicked();
    EXPECT_THAT(m_messages.Messages(), ElementsAre("No web browser is available on this desktop."));
    EXPECT_EQ(m_view.showing(), kHelpControls);
}

TEST_F(SetupPresenterTest, DoneWithoutTheClientShowsTheMessageThenProceedsOnceItIsThere) {
    m_presenter.chooseOpeningState();
    m_presenter.yesClicked();
    // Done in the install help and Start with the client found both lead to startClicked, so this
    // one call stands for either button.
    m_presenter.startClicked();
    EXPECT_THAT(m_messages.Messages(),
                ElementsAre("The poker room software could not be found. Please install it in "
                            "the Default directory."));
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_EQ(m_view.showing(), kHelpControls);

    // The client appears after the opening state was chosen and after a failed try. The second
    // click succeeds only if startClicked looks for the file again and does not rely on an earlier
    // answer.
    m_shell.Files.insert(kClient);
    m_presenter.startClicked();
    EXPECT_THAT(m_log, ElementsAre("main window", "hide", std::string("start ") + kClient));
    // Still the one message from the first click: the successful one adds none.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
}

TEST_F(SetupPresenterTest, StartShowsTheMainWindowThenHidesThenStartsTheClient) {
    m_shell.Files.insert(kClient);
    m_presenter.chooseOpeningState();
    m_presenter.startClicked();
    EXPECT_THAT(m_log, ElementsAre("main window", "hide", std::string("start ") + kClient));
    EXPECT_EQ(m_presenter.clientPath(), kClient);
}

TEST_F(SetupPresenterTest, ClientInAnotherFolderIsNotFound) {
    m_shell.ProgramFiles = "D:\\Programs\\";
    m_shell.Files.insert(kClient);
    m_presenter.chooseOpeningState();
    EXPECT_EQ(m_presenter.State(), SetupState::InstallQuestion);
    m_presenter.yesClicked();
    m_presenter.startClicked();
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(SetupPresenterTest, ALoneBackslashForProgramFilesAsksForAdminRightsAndKeepsAsking) {
    m_shell.ProgramFiles = "\\";
    // Even a client file at the odd path does not count: the folder is not the real one.
    m_shell.Files.insert("\\\\MANSION\\Villa\\Mansion.exe");
    m_presenter.chooseOpeningState();
    EXPECT_THAT(m_messages.Messages(),
                ElementsAre("On Windows Vista, you need to start Dorvane with admin privilegies "
                            "- Right-click on the Dorvane icon and select \"Run as "
                            "administrator\"."));
    EXPECT_EQ(m_presenter.State(), SetupState::InstallQuestion);
    EXPECT_EQ(m_view.showing(), kQuestionControls);
}

// The practice tables: the simulated room, installed into this program (true) or opened as
// a program of its own once this one has ended (false).
class RecordingPractice : public IPracticeTables {
public:
    RecordingPractice(bool here, RecordingShell& shell, std::vector<std::string>& log)
        : m_here(here), m_shell(shell), m_log(log) {}
    // With m_here true the client file is put in place before returning, because the presenter
    // then carries on as for Start and has to find it. With false the shell is left as it was and
    // the presenter closes the dialog.
    bool Open() override {
        m_log.push_back("practice");
        if (m_here) {
            m_shell.Files.insert(kClient);
        }
        return m_here;
    }

private:
    const bool m_here;
    RecordingShell& m_shell;
    std::vector<std::string>& m_log;
};

// Two presenters, one with practice tables and one without, drive the same m_view. Each call to
// chooseOpeningState sets the controls again, so the view shows the result of whichever presenter
// acted last.
TEST_F(SetupPresenterTest, PracticeTablesAreOfferedBesideTheInstallQuestionOnly) {
    RecordingPractice practice(true, m_shell, m_log);
    SetupPresenter presenter(m_shell, m_messages, SetupAddresses{kSignUp, kWebSite}, m_view,
                             &practice);
    presenter.chooseOpeningState();
    std::set<SetupControl> question = kQuestionControls;
    question.insert(SetupControl::PracticeButton);
    EXPECT_EQ(m_view.showing(), question);
    EXPECT_EQ(m_view.InstallText, kSetupInstallQuestion);
    presenter.yesClicked();
    EXPECT_EQ(m_view.showing(), kHelpControls);

    // Without practice tables the button never shows; with the client there it does not either.
    m_presenter.chooseOpeningState();
    EXPECT_EQ(m_view.showing(), kQuestionControls);
    m_shell.Files.insert(kClient);
    presenter.chooseOpeningState();
    EXPECT_EQ(m_view.showing(), kClientFoundControls);
    // The button was offered but not clicked, so Open must not have run: it would have logged
    // "practice".
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(SetupPresenterTest, PracticeTablesCarryOnAsStartOrCloseForTheirOwnProgram) {
    struct Case {
        bool Here;
        std::vector<std::string> Log;
    };
    // Traced for true: Open logs "practice" and adds the client, then the steps of Start follow.
    // For false: "practice", then "close", with neither a main window nor a started client.
    for (const Case& c :
         {Case{true, {"practice", "main window", "hide", std::string("start ") + kClient}},
          Case{false, {"practice", "close"}}}) {
        RecordingShell shell;
        RecordingView view;
        std::vector<std::string> log;
        shell.Log = &log;
        view.Log = &log;
        RecordingPractice practice(c.Here, shell, log);
        SetupPresenter presenter(shell, m_messages, SetupAddresses{kSignUp, kWebSite}, view,
                                 &practice);
        presenter.chooseOpeningState();
        presenter.practiceClicked();
        EXPECT_EQ(log, c.Log) << "here: " << c.Here;
    }
    EXPECT_THAT(m_messages.Messages(), IsEmpty());
}

TEST_F(SetupPresenterTest, NoClosesTheDialog) {
    m_presenter.chooseOpeningState();
    m_presenter.noClicked();
    EXPECT_THAT(m_log, ElementsAre("close"));
}

} // namespace
