// The setup dialog over the simulated desktop (a room whose client can be installed and
// started) and over a recording shell where the folders and files are the point: the three
// states, the install help, Start and Done with and without the client, the web pages and
// the ways to close it.
#include "gui/setup/SetupDialog.h"

#include "app/WebAddresses.h"
#include "sim/RoomFolders.h"
#include "sim/RoomHarness.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const kNotFound = "The poker room software could not be found. Please install it "
                              "in the Default directory.";
const char* const kAdminNeeded =
    "On Windows Vista, you need to start Dorvane with admin privilegies - Right-click on the "
    "Dorvane icon and select \"Run as administrator\".";

SetupAddresses addresses() {
    return {std::string(kDefaultSignUpPage), std::string(kDefaultWebSite)};
}

template <typename T> T& child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *found;
}

// The controls that change with the dialog's state, those showing, in this order.
std::vector<std::string> shownControls(QWidget& dialog) {
    std::vector<std::string> shown;
    for (const char* name :
         {"Memo1", "RadioGroup1", "Button1", "Button2", "Button3", "Button4", "Button5"}) {
        if (child<QWidget>(dialog, name).isVisible()) {
            shown.push_back(name);
        }
    }
    return shown;
}

QStringList memoLines(QWidget& dialog) {
    return child<QPlainTextEdit>(dialog, "Memo1").toPlainText().split(QLatin1Char('\n'));
}

void click(QWidget& dialog, const char* button) {
    QTest::mouseClick(&child<QPushButton>(dialog, button), Qt::LeftButton);
}

const std::vector<std::string> kClientFound = {"RadioGroup1", "Button5"};
const std::vector<std::string> kInstallQuestion = {"Memo1", "Button1", "Button2"};
const std::vector<std::string> kInstallHelp = {"Memo1", "Button3", "Button4"};

const QStringList kQuestionLines = {"You don't have any compatible poker ", "room installed.", "",
                                    "Do you want to install one now?", ""};
const QStringList kHelpLines = {
    "Note: You must install the poker room software in the default (suggested) directory.", "",
    "Click Go to open your browser, and then follow the installation directions."};

// The messages shown, in order. (The room's event log and the support library's share a
// name, so the support library's recording message box cannot come along with the room.)
class RecordingMessageBox : public IMessageBox {
public:
    void showMessage(const std::string& text) override { m_messages.push_back(text); }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

// A shell whose Program Files folder and existing files the test sets, recording what the
// dialog asks of it.
class RecordingShell : public IShell {
public:
    std::string shellFolderPath(int folderId) override {
        return folderId == kFolderProgramFiles ? ProgramFiles : std::string();
    }
    bool fileExists(const std::string& path) override {
        Asked.push_back(path);
        return Existing.count(path) != 0;
    }
    void startProgram(const std::string& path) override {
        if (OnStart) {
            OnStart();
        }
        Started.push_back(path);
    }
    std::string openWebPage(const std::string& address) override {
        Opened.push_back(address);
        return PageError;
    }

    std::string ProgramFiles = "C:\\Program Files";
    std::set<std::string> Existing;
    std::string PageError;
    std::function<void()> OnStart;
    std::vector<std::string> Asked;
    std::vector<std::string> Started;
    std::vector<std::string> Opened;
};

const std::string kDefaultClient = "C:\\Program Files\\\\MANSION\\Villa\\Mansion.exe";

// The dialog over a simulated room: the client not installed until its sign-up page has
// been open for RoomTiming::InstallMs, or installed from the start.
class SetupOverRoomTest : public ::testing::Test {
protected:
    static RoomOptions roomOptions(bool installed) {
        RoomOptions options = RoomHarness::smallRoom();
        options.ClientInstalled = installed;
        options.ClientRunning = false;
        return options;
    }

    void open(bool installed, IPracticeTables* practice = nullptr) {
        harness = std::make_unique<RoomHarness>(roomOptions(installed));
        dialog = std::make_unique<SetupDialog>(harness->Platform->Shell, messages, addresses(),
                                               practice);
        dialog->ShowMainWindow = [this] {
            ++mainWindowShown;
            dialogVisibleWhenMainWindowShown = dialog->isVisible();
            clientRunningWhenMainWindowShown = harness->Room->ClientRunning();
        };
        dialog->show();
    }

    std::unique_ptr<RoomHarness> harness;
    RecordingMessageBox messages;
    std::unique_ptr<SetupDialog> dialog;
    int mainWindowShown = 0;
    bool dialogVisibleWhenMainWindowShown = false;
    bool clientRunningWhenMainWindowShown = true;
};

TEST_F(SetupOverRoomTest, LaysOutTheDesignedTexts) {
    open(false);
    EXPECT_EQ(dialog->objectName(), "SelectPokersiteForm");
    EXPECT_EQ(dialog->windowTitle(), "Select Poker Site");
    EXPECT_EQ(dialog->size(), QSize(226, 173));
    const std::pair<const char*, const char*> buttons[] = {
        {"Button1", "Yes"},  {"Button2", "No"},    {"Button3", "Go!"},
        {"Button4", "Done"}, {"Button5", "Start"},
    };
    for (const auto& [name, text] : buttons) {
        EXPECT_EQ(child<QPushButton>(*dialog, name).text(), text) << name;
    }
    EXPECT_EQ(child<QGroupBox>(*dialog, "RadioGroup1").title(), "Select Poker Site");
    EXPECT_EQ(child<QGroupBox>(*dialog, "RadioGroup1").geometry(),
              child<QPlainTextEdit>(*dialog, "Memo1").geometry());
    EXPECT_TRUE(child<QPlainTextEdit>(*dialog, "Memo1").isReadOnly());

    // The note under the buttons shows in every state.
    auto& note = child<QLabel>(*dialog, "LabelNote");
    EXPECT_EQ(note.text(), "Note:");
    EXPECT_TRUE(note.font().bold());
    EXPECT_EQ(child<QLabel>(*dialog, "LabelRegister").text(), "Please register in our");
    EXPECT_TRUE(child<QLabel>(*dialog, "LinkForums").text().contains(">forums</a>"));
    EXPECT_EQ(child<QLabel>(*dialog, "LabelAnd").text(), "and");
    EXPECT_EQ(child<QLabel>(*dialog, "LabelNextRelease").text(),
              "let us know what to add in the next release!");
    for (const char* name :
         {"LabelNote", "LabelRegister", "LinkForums", "LabelAnd", "LabelNextRelease"}) {
        EXPECT_TRUE(child<QLabel>(*dialog, name).isVisible()) << name;
    }
}

TEST_F(SetupOverRoomTest, ClientPresentAtStartOffersStartAndTheRoomList) {
    open(true);
    EXPECT_EQ(shownControls(*dialog), kClientFound);
    auto& room = child<QRadioButton>(*dialog, "MansionPokerItem");
    EXPECT_EQ(room.text(), "Mansion Poker");
    EXPECT_TRUE(room.isChecked());
    EXPECT_TRUE(messages.Messages().empty());
    // Finding the client starts nothing yet.
    EXPECT_FALSE(harness->Room->ClientRunning());
    EXPECT_TRUE(harness->eventsNamed("programStart").empty());
}

// The practice tables of the desktop without the client: the room's client installed at once.
class RoomPractice : public IPracticeTables {
public:
    explicit RoomPractice(std::unique_ptr<RoomHarness>& harness) : m_harness(harness) {}
    bool Open() override {
        m_harness->Room->installClientNow();
        return true;
    }

private:
    std::unique_ptr<RoomHarness>& m_harness;
};

TEST_F(SetupOverRoomTest, PracticeTablesInstallTheRoomsClientAndCarryOnAsStart) {
    RoomPractice practice(harness);
    open(false, &practice);
    auto& button = child<QPushButton>(*dialog, "PracticeTables");
    EXPECT_EQ(button.text(), "Practice tables");
    EXPECT_TRUE(button.isVisible());
    // In the question's free lines, inside the memo's place.
    const QRect memo = child<QPlainTextEdit>(*dialog, "Memo1").geometry();
    EXPECT_TRUE(memo.contains(button.geometry()));
    EXPECT_GE(button.geometry().top() - memo.top(), 4 * 13);
    EXPECT_FALSE(harness->Room->fileExists(kDefaultClient));

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(harness->Room->ClientRunning());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SetupOverRoomTest, WithoutTheClientItAsksWhetherToInstall) {
    open(false);
    EXPECT_EQ(shownControls(*dialog), kInstallQuestion);
    EXPECT_EQ(memoLines(*dialog), kQuestionLines);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SetupOverRoomTest, YesShowsTheInstallHelpWithGoAndDone) {
    open(false);
    click(*dialog, "Button1");
    EXPECT_EQ(shownControls(*dialog), kInstallHelp);
    EXPECT_EQ(memoLines(*dialog), kHelpLines);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SetupOverRoomTest, GoOpensTheSignUpPageEachTimeItIsPressed) {
    open(false);
    click(*dialog, "Button1");
    click(*dialog, "Button3");
    click(*dialog, "Button3");
    const auto pages = harness->eventsNamed("webPage");
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        EXPECT_EQ(page.at("address"), std::string(kDefaultSignUpPage));
    }
    EXPECT_EQ(shownControls(*dialog), kInstallHelp);
    EXPECT_EQ(memoLines(*dialog), kHelpLines);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SetupOverRoomTest, DoneBeforeTheInstallFinishesShowsTheMessageAndChangesNothing) {
    open(false);
    click(*dialog, "Button1");
    click(*dialog, "Button3");
    harness->Clock.Advance(RoomTiming{}.InstallMs - 1);
    click(*dialog, "Button4");

    EXPECT_EQ(messages.Messages(), std::vector<std::string>{kNotFound});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shownControls(*dialog), kInstallHelp);
    EXPECT_EQ(memoLines(*dialog), kHelpLines);
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_TRUE(harness->eventsNamed("programStart").empty());
    EXPECT_FALSE(harness->Room->ClientRunning());
}

TEST_F(SetupOverRoomTest, ClientInstalledWhileOpenDoneProceedsAsStart) {
    open(false);
    click(*dialog, "Button1");
    click(*dialog, "Button3");
    click(*dialog, "Button4"); // too early: only the message
    harness->Clock.Advance(RoomTiming{}.InstallMs);
    click(*dialog, "Button4");

    EXPECT_EQ(messages.Messages(), std::vector<std::string>{kNotFound});
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_TRUE(dialogVisibleWhenMainWindowShown);
    EXPECT_FALSE(clientRunningWhenMainWindowShown);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(harness->Room->ClientRunning());
    const auto starts = harness->eventsNamed("programStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].at("path"), dialog->clientPath());
}

TEST_F(SetupOverRoomTest, StartShowsTheMainWindowHidesForGoodAndStartsTheClient) {
    open(true);
    QSignalSpy closed(dialog.get(), &SetupDialog::closedByUser);
    click(*dialog, "Button5");

    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_TRUE(dialogVisibleWhenMainWindowShown);
    EXPECT_FALSE(clientRunningWhenMainWindowShown);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(harness->Room->ClientRunning());
    EXPECT_EQ(harness->eventsNamed("programStart").size(), 1u);
    EXPECT_TRUE(messages.Messages().empty());
    // Hiding is not closing: the program goes on with the main window.
    EXPECT_EQ(closed.count(), 0);
}

TEST(SetupDialogTest, StartsTheClientAfterHidingTheDialog) {
    RecordingShell shell;
    shell.Existing = {kDefaultClient};
    RecordingMessageBox messages;
    SetupDialog dialog(shell, messages, addresses());
    std::vector<std::string> order;
    dialog.ShowMainWindow = [&] { order.push_back("main window"); };
    shell.OnStart = [&] { order.push_back(dialog.isVisible() ? "start (shown)" : "start"); };
    dialog.show();
    click(dialog, "Button5");
    EXPECT_EQ(order, (std::vector<std::string>{"main window", "start"}));
    EXPECT_EQ(shell.Started, std::vector<std::string>{kDefaultClient});
}

TEST(SetupDialogTest, LooksForTheClientBelowProgramFiles) {
    struct Case {
        std::string ProgramFiles;
        std::vector<std::string> Asked; // the paths tested for the client at creation
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {"C:\\Program Files", {kDefaultClient}, {}},
        {"C:\\Program Files\\", {kDefaultClient}, {}},
        {"D:\\Apps", {"D:\\Apps\\\\MANSION\\Villa\\Mansion.exe"}, {}},
        // The shell does not know the folder.
        {"", {"\\MANSION\\Villa\\Mansion.exe"}, {}},
        // A lone backslash is the sign of missing admin rights: no check, only the advice.
        {"\\", {}, {kAdminNeeded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ProgramFiles);
        RecordingShell shell;
        shell.ProgramFiles = c.ProgramFiles;
        // Present wherever it is looked for.
        shell.Existing = {c.Asked.begin(), c.Asked.end()};
        RecordingMessageBox messages;
        SetupDialog dialog(shell, messages, addresses());
        dialog.show();
        EXPECT_EQ(shell.Asked, c.Asked);
        EXPECT_EQ(messages.Messages(), c.Messages);
        EXPECT_EQ(shownControls(dialog), c.Asked.empty() ? kInstallQuestion : kClientFound);
    }
}

TEST(SetupDialogTest, ClientInAnotherFolderKeepsShowingTheMessage) {
    RecordingShell shell;
    shell.Existing = {"D:\\Games\\MANSION\\Villa\\Mansion.exe"};
    RecordingMessageBox messages;
    SetupDialog dialog(shell, messages, addresses());
    int mainWindowShown = 0;
    dialog.ShowMainWindow = [&] { ++mainWindowShown; };
    dialog.show();
    EXPECT_EQ(shownControls(dialog), kInstallQuestion);

    click(dialog, "Button1");
    for (int press = 0; press < 3; ++press) {
        click(dialog, "Button4");
    }
    EXPECT_EQ(messages.Messages(), std::vector<std::string>(3, kNotFound));
    EXPECT_EQ(shownControls(dialog), kInstallHelp);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_TRUE(shell.Started.empty());
}

TEST(SetupDialogTest, APageThatCannotOpenIsReportedAndChangesNothing) {
    const std::string error = "No web browser is available on this desktop.";
    struct Case {
        const char* What;
        std::function<void(SetupDialog&)> Press;
        std::string Address;
    };
    const Case cases[] = {
        {"Go!", [](SetupDialog& dialog) { click(dialog, "Button3"); },
         std::string(kDefaultSignUpPage)},
        {"forums",
         [](SetupDialog& dialog) {
             auto& link = child<QLabel>(dialog, "LinkForums");
             QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
         },
         std::string(kDefaultWebSite)},
    };
    for (const Case& c : cases) {
        for (const std::string& pageError : {std::string(), error}) {
            SCOPED_TRACE(std::string(c.What) + " / " + pageError);
            RecordingShell shell;
            shell.PageError = pageError;
            RecordingMessageBox messages;
            SetupDialog dialog(shell, messages, addresses());
            dialog.show();
            click(dialog, "Button1");
            c.Press(dialog);
            EXPECT_EQ(shell.Opened, std::vector<std::string>{c.Address});
            EXPECT_EQ(messages.Messages(), pageError.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{error});
            EXPECT_EQ(shownControls(dialog), kInstallHelp);
            EXPECT_EQ(memoLines(dialog), kHelpLines);
        }
    }
}

TEST(SetupDialogTest, NoOrClosingTheDialogEndsTheProgram) {
    struct Case {
        const char* How;
        bool ClientPresent;
        std::function<void(SetupDialog&)> Close;
    };
    const Case cases[] = {
        {"No", false, [](SetupDialog& dialog) { click(dialog, "Button2"); }},
        {"close box, install question", false, [](SetupDialog& dialog) { dialog.close(); }},
        {"close box, client found", true, [](SetupDialog& dialog) { dialog.close(); }},
        {"close box, install help", false,
         [](SetupDialog& dialog) {
             click(dialog, "Button1");
             dialog.close();
         }},
        {"Escape", false, [](SetupDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        RecordingShell shell;
        if (c.ClientPresent) {
            shell.Existing = {kDefaultClient};
        }
        RecordingMessageBox messages;
        SetupDialog dialog(shell, messages, addresses());
        int mainWindowShown = 0;
        dialog.ShowMainWindow = [&] { ++mainWindowShown; };
        QSignalSpy closed(&dialog, &SetupDialog::closedByUser);
        dialog.show();
        c.Close(dialog);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(mainWindowShown, 0);
        EXPECT_TRUE(shell.Started.empty());
        EXPECT_TRUE(messages.Messages().empty());
    }
}

TEST(SetupDialogTest, ClosingTheHiddenDialogAfterStartIsNotTheUsersClose) {
    RecordingShell shell;
    shell.Existing = {kDefaultClient};
    RecordingMessageBox messages;
    SetupDialog dialog(shell, messages, addresses());
    QSignalSpy closed(&dialog, &SetupDialog::closedByUser);
    dialog.show();
    click(dialog, "Button5");
    dialog.close();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
