// The setup dialog's real controls: its layout, which controls show in each state, and what
// Yes, Go!, Done, Start, No and the close box do.
#include "Win32WindowReading.h"

#include "common/SpecialFolderPath.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32SetupDialog.h"
#include "support/RecordingUserOutput.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr const char* kProgramFiles = "C:\\Program Files\\";
// The two backslashes in a row after "Program Files" matter: the folder path ends in one and the
// rest of the path brings its own. RecordingShell compares whole strings, so the client counts as
// installed only when the dialog asks for exactly this spelling.
constexpr const char* kClient = "C:\\Program Files\\\\MANSION\\Villa\\Mansion.exe";
constexpr const char* kSignUp = "http://signup.example/?trackid=7";
constexpr const char* kWebSite = "http://www.dorvane.com/";

// A shell with files the test puts there, recording what it is asked to start and open.
class RecordingShell : public IShell {
public:
    std::string ProgramFiles = kProgramFiles;
    std::set<std::string> Files;
    std::vector<std::string> Started;
    std::vector<std::string> Opened;

    // Any folder other than Program Files comes back as an empty string. A test can replace
    // ProgramFiles, but must do so before it opens the dialog that is to see the change.
    std::string shellFolderPath(int folderId) override {
        return folderId == kFolderProgramFiles ? ProgramFiles : std::string();
    }
    bool fileExists(const std::string& path) override { return Files.count(path) > 0; }
    void startProgram(const std::string& path) override { Started.push_back(path); }
    std::string openWebPage(const std::string& address) override {
        Opened.push_back(address);
        return {};
    }
};

// Only the controls that come and go with the dialog's state are listed. The note, the links, the
// "Mansion Poker" choice and the practice button are left out, so the sets below say nothing about
// them. The names are there to make a failed comparison readable.
const std::map<int, const char*> kControls = {
    {IDC_SETUP_MEMO1, "Memo1"},     {IDC_SETUP_RADIOGROUP1, "RadioGroup1"},
    {IDC_SETUP_BUTTON1, "Button1"}, {IDC_SETUP_BUTTON2, "Button2"},
    {IDC_SETUP_BUTTON3, "Button3"}, {IDC_SETUP_BUTTON4, "Button4"},
    {IDC_SETUP_BUTTON5, "Button5"},
};
// These sets are compared whole, so a control that should have been hidden fails a test just as a
// missing one does.
const std::set<std::string> kClientFound = {"RadioGroup1", "Button5"};
const std::set<std::string> kInstallQuestion = {"Memo1", "Button1", "Button2"};
const std::set<std::string> kInstallHelp = {"Memo1", "Button3", "Button4"};

struct SetupFixture : testing::Test {
    // The callbacks are in place before show(), so nothing reported while the dialog opens is
    // lost. They capture the fixture, and the dialog goes on using Shell and Messages, so the
    // dialog must not outlive the test body that holds it.
    std::unique_ptr<Win32SetupDialog> open() {
        auto dialog = std::make_unique<Win32SetupDialog>(Shell, Messages, kSignUp, kWebSite);
        dialog->ShowMainWindow = [this] { ++MainWindowShown; };
        dialog->ClosedByUser = [this] { ++Closed; };
        dialog->show();
        return dialog;
    }

    // Reads the control's own WS_VISIBLE bit instead of calling IsWindowVisible, which would also
    // need the dialog itself to be visible. The result therefore depends on the state the dialog
    // has chosen for its controls and not on whether the dialog is on screen.
    static std::set<std::string> shownControls(const Win32SetupDialog& dialog) {
        std::set<std::string> shown;
        for (const auto& [id, name] : kControls) {
            if ((GetWindowLongPtrA(GetDlgItem(dialog.window(), id), GWL_STYLE) & WS_VISIBLE) != 0) {
                shown.insert(name);
            }
        }
        return shown;
    }
    // SendMessage returns only after the button has notified the dialog and the dialog has acted,
    // so a test can check the outcome on the next line without running a message loop.
    static void click(const Win32SetupDialog& dialog, int id) {
        SendMessageA(GetDlgItem(dialog.window(), id), BM_CLICK, 0, 0);
    }

    RecordingShell Shell;
    RecordingMessageBox Messages;
    int MainWindowShown = 0;
    int Closed = 0;
};

} // namespace

TEST_F(SetupFixture, LaysOutTheDesignedTextsAndPlaces) {
    Shell.Files.insert(kClient);
    const auto dialog = open();
    EXPECT_EQ(WindowText(dialog->window()), "Select Poker Site");
    // A client rectangle starts at 0,0, so right and bottom are the width and height of the area
    // inside the frame.
    RECT client;
    GetClientRect(dialog->window(), &client);
    EXPECT_EQ(client.right, 226);
    EXPECT_EQ(client.bottom, 173);
    struct Case {
        int Id;
        const char* Text;
        RECT Place;
    };
    // Yes and Go! share one place, as do No and Done. That works because the install question
    // shows only the first of each pair and the install help only the second. Hidden controls keep
    // their text and place, so all of them can be checked in one state.
    const std::vector<Case> cases = {
        {IDC_SETUP_BUTTON1, "Yes", {8, 114, 83, 139}},
        {IDC_SETUP_BUTTON2, "No", {142, 114, 217, 139}},
        {IDC_SETUP_BUTTON3, "Go!", {8, 114, 83, 139}},
        {IDC_SETUP_BUTTON4, "Done", {142, 114, 217, 139}},
        {IDC_SETUP_BUTTON5, "Start", {75, 114, 150, 139}},
        {IDC_SETUP_RADIOGROUP1, "Select Poker Site", {8, 8, 217, 107}},
        {IDC_SETUP_MANSION, "Mansion Poker", {20, 28, 205, 45}},
        {IDC_SETUP_NOTE, "Note:", {8, 143, 38, 157}},
        {IDC_SETUP_NEXT_RELEASE,
         "let us know what to add in the next release!",
         {8, 157, 220, 171}},
    };
    for (const Case& c : cases) {
        // GetDlgItem looks among direct children only, so "Mansion Poker" has to be a child of the
        // dialog and not of the group box around it. Its place is counted from the dialog's corner
        // too.
        HWND control = GetDlgItem(dialog->window(), c.Id);
        EXPECT_EQ(WindowText(control), c.Text) << c.Id;
        const RECT place = placeInParent(control);
        EXPECT_EQ(place.left, c.Place.left) << c.Text;
        EXPECT_EQ(place.top, c.Place.top) << c.Text;
        EXPECT_EQ(place.right, c.Place.right) << c.Text;
        EXPECT_EQ(place.bottom, c.Place.bottom) << c.Text;
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog->window(), IDC_SETUP_MANSION), BST_CHECKED);
    EXPECT_NE(GetWindowLongPtrA(GetDlgItem(dialog->window(), IDC_SETUP_MEMO1), GWL_STYLE) &
                  ES_READONLY,
              0);
}

TEST_F(SetupFixture, ClientPresentOffersStartWhichShowsTheMainWindowHidesAndStartsTheClient) {
    Shell.Files.insert(kClient);
    const auto dialog = open();
    EXPECT_EQ(shownControls(*dialog), kClientFound);
    click(*dialog, IDC_SETUP_BUTTON5);
    EXPECT_EQ(MainWindowShown, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Shell.Started, std::vector<std::string>{kClient});
    // Start hides the dialog without reporting it as closed by the user; that report would end the
    // program just as the main window appears.
    EXPECT_EQ(Closed, 0);
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(SetupFixture, WithoutTheClientYesLeadsToGoAndDone) {
    const auto dialog = open();
    EXPECT_EQ(shownControls(*dialog), kInstallQuestion);
    // The text makes four lines, the third of them empty. The practice button's test relies on
    // this count when it looks for the free space below them.
    EXPECT_EQ(WindowText(GetDlgItem(dialog->window(), IDC_SETUP_MEMO1)),
              "You don't have any compatible poker \r\nroom installed.\r\n\r\n"
              "Do you want to install one now?\r\n");
    click(*dialog, IDC_SETUP_BUTTON1);
    EXPECT_EQ(shownControls(*dialog), kInstallHelp);
    EXPECT_EQ(WindowText(GetDlgItem(dialog->window(), IDC_SETUP_MEMO1)),
              "Note: You must install the poker room software in the default (suggested) "
              "directory.\r\n\r\nClick Go to open your browser, and then follow the installation "
              "directions.");
    // Each press of Go! opens the sign-up page anew.
    click(*dialog, IDC_SETUP_BUTTON3);
    click(*dialog, IDC_SETUP_BUTTON3);
    EXPECT_EQ(Shell.Opened, (std::vector<std::string>{kSignUp, kSignUp}));
}

TEST_F(SetupFixture, DoneBeforeTheInstallShowsTheMessageThenProceedsOnceTheClientIsThere) {
    const auto dialog = open();
    click(*dialog, IDC_SETUP_BUTTON1);
    click(*dialog, IDC_SETUP_BUTTON4);
    // Comparing the whole list also proves that the first press of Yes brought up no message and
    // that Done brought up just one.
    EXPECT_EQ(Messages.Messages(),
              std::vector<std::string>{"The poker room software could not be found. Please "
                                       "install it in the Default directory."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shownControls(*dialog), kInstallHelp);
    EXPECT_EQ(MainWindowShown, 0);
    // The client appears while the dialog is already open, so Done has to look for the file again
    // at each press and cannot rely on what was found at the start.
    Shell.Files.insert(kClient);
    click(*dialog, IDC_SETUP_BUTTON4);
    EXPECT_EQ(MainWindowShown, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Shell.Started, std::vector<std::string>{kClient});
}

TEST_F(SetupFixture, NoCloseBoxAndEscapeEndTheProgramButAClosedHiddenDialogDoesNot) {
    struct Case {
        const char* What;
        std::function<void(HWND)> Close;
    };
    const std::vector<Case> cases = {
        {"No",
         [](HWND dialog) { SendMessageA(GetDlgItem(dialog, IDC_SETUP_BUTTON2), BM_CLICK, 0, 0); }},
        {"close box", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
        {"Escape", [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }},
    };
    for (const Case& c : cases) {
        // The three ways out share one fixture, so the count starts again for each; otherwise the
        // second case would find 2.
        Closed = 0;
        const auto dialog = open();
        c.Close(dialog->window());
        EXPECT_EQ(Closed, 1) << c.What;
        EXPECT_FALSE(dialog->isVisible()) << c.What;
    }
    // With the client present the dialog offers Start, which hides it. Closing the hidden dialog
    // afterwards must not count as the user leaving, or the program would report its end twice
    // over.
    Shell.Files.insert(kClient);
    Closed = 0;
    const auto dialog = open();
    click(*dialog, IDC_SETUP_BUTTON5);
    dialog->close(); // the main window's way out
    EXPECT_EQ(Closed, 0);
}

TEST_F(SetupFixture, TheForumsLinkOpensTheWebSiteAndALoneBackslashAsksForAdminRights) {
    const auto dialog = open();
    // Stands in for the notification the link control sends its parent when clicked. The local
    // name hides the fixture's click() for the rest of this test.
    NMHDR click = {GetDlgItem(dialog->window(), IDC_SETUP_FORUMS), IDC_SETUP_FORUMS,
                   static_cast<UINT>(NM_CLICK)};
    SendMessageA(dialog->window(), WM_NOTIFY, IDC_SETUP_FORUMS, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Shell.Opened, std::vector<std::string>{kWebSite});

    // The string is a single backslash. The dialog opened next warns about it and still asks the
    // install question. Exactly one message in the list also shows that the first dialog, with a
    // normal folder, gave none.
    Shell.ProgramFiles = "\\";
    const auto vista = open();
    ASSERT_EQ(Messages.Messages().size(), 1u);
    EXPECT_NE(Messages.Messages()[0].find("Run as administrator"), std::string::npos);
    EXPECT_EQ(shownControls(*vista), kInstallQuestion);
}

namespace {

// Practice tables opened as a program of their own: the dialog closes and the program ends.
class PracticeElsewhere : public IPracticeTables {
public:
    bool Open() override {
        ++Opened;
        return false;
    }
    int Opened = 0;
};

} // namespace

TEST_F(SetupFixture, PracticeTablesShowInTheQuestionsFreeLinesAndEndThisProgramForTheirOwn) {
    PracticeElsewhere practice;
    // Built directly because open() passes no practice tables.
    Win32SetupDialog dialog(Shell, Messages, kSignUp, kWebSite, &practice);
    dialog.ClosedByUser = [this] { ++Closed; };
    dialog.show();
    HWND button = GetDlgItem(dialog.window(), IDC_SETUP_PRACTICE);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_EQ(WindowText(button), "Practice tables");
    EXPECT_EQ(shownControls(dialog), kInstallQuestion);
    // Inside the memo's place, below its four lines of text, and the memo does not paint over
    // it.
    RECT memo;
    RECT place;
    // Both rectangles are in screen coordinates, so they can be compared directly. Four text lines
    // of 13 pixels mean the button starts at least 52 pixels below the memo's top.
    GetWindowRect(GetDlgItem(dialog.window(), IDC_SETUP_MEMO1), &memo);
    GetWindowRect(button, &place);
    EXPECT_GE(place.left, memo.left);
    EXPECT_LE(place.right, memo.right);
    EXPECT_LE(place.bottom, memo.bottom);
    EXPECT_GE(place.top - memo.top, 4 * 13);
    EXPECT_NE(GetWindowLongPtrA(GetDlgItem(dialog.window(), IDC_SETUP_MEMO1), GWL_STYLE) &
                  WS_CLIPSIBLINGS,
              0);

    // Not in the install help, whose text fills the memo.
    click(dialog, IDC_SETUP_BUTTON1);
    EXPECT_FALSE(IsWindowVisible(button));
    EXPECT_EQ(shownControls(dialog), kInstallHelp);

    // The first dialog has moved on to the install help, where the button is hidden, so a fresh
    // one is needed to press it. Both share the same practice object, so a count of 1 covers them
    // together.
    Win32SetupDialog again(Shell, Messages, kSignUp, kWebSite, &practice);
    again.ClosedByUser = [this] { ++Closed; };
    again.show();
    click(again, IDC_SETUP_PRACTICE);
    EXPECT_EQ(practice.Opened, 1);
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(Shell.Started.empty());

    // Without practice tables there is no such button to be seen.
    const auto plain = open();
    // IsWindowVisible is false for a null handle as well, so this holds whether the button is
    // hidden or was not created at all.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(plain->window(), IDC_SETUP_PRACTICE)));
}
