// The Windows program's frame in one process: start-up, the setup dialog before the main
// window, [Program] Version, the exit sequence with and without tables, and the nickname
// prompt shown once for tables that start together. Real windows over a simulated room
// whose time runs fast.
#include "Win32GlobalHotkeysInput.h"
#include "Win32WindowReading.h"

#include "app/DeskHotkeys.h"
#include "common/IniFile.h"
#include "support/KeepOnTopCases.h"
#include "support/MainMenuCases.h"

#include "gui-win32/Win32AutoplayTrayIcon.h"
#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GlobalHotkeys.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32PanelHost.h"
#include "gui-win32/Win32SessionWindow.h"
#include "gui-win32/Win32SettingsDialog.h"
#include "gui-win32/Win32SettingsResources.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32TablePanel.h"
#include "monitor/PlaySettings.h"
#include "platform/NullPorts.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "presenters/FirstRunGuidance.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"
#include "support/RecordingUserOutput.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

namespace {

using namespace std::chrono_literals;

// The name ends in a random number, so that test programs running side by side get folders of
// their own. Nothing here removes the folder; that is left to the code that asked for it.
std::filesystem::path freshFolder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("dorvane-win32-program-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Only the given cash tables exist, and the fixed seed makes the room's chances the same in each
// run. With clientRunning false, the client comes up when Start is pressed in the setup dialog.
// The first hand is due after 10,000,000 ms of room time, which at twenty times speed is 500 real
// seconds, far beyond the 10 s that a test using this clock waits for a condition.
RoomOptions quietRoom(int mansionTables, bool clientRunning) {
    RoomOptions options;
    options.Seed = 5;
    options.CashTables = mansionTables;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = clientRunning;
    options.ScriptedUser = false;
    // The tables open but deal no hand during a test.
    options.Timing.FirstHandMs = 10'000'000;
    return options;
}

// The messages a start shows before any other: the reminder on Windows NT 6.
std::vector<std::string> startMessages() {
    // The answer depends on the system that runs the tests. Tests that check the messages
    // therefore begin with this list and append what they expect themselves.
    if (systemIsWindowsNT6()) {
        return {"Reminder: In windows vista, you need to run Dorvane with admin privilegies.\r\n"
                "Right-click on the Dorvane icon and select \"run as administrator\"."};
    }
    return {};
}

// Time twenty times faster than real; sleeps off the main thread (the monitors' and the
// room's) last the given number of times longer, so that a monitor may outlive a tick of
// the main window's timers.
class TestClock : public IClock {
public:
    // The constructing thread is taken as the main one, so the clock must be built on the thread
    // that pumps the windows. A stretch of 1 makes both kinds of thread sleep alike.
    explicit TestClock(int sleepStretch)
        : m_clock(20.0, 1), m_stretch(sleepStretch), m_mainThread(GetCurrentThreadId()) {}
    std::int64_t NowMs() override { return m_clock.NowMs(); }
    // With a stretch of 4, a monitor's sleep of 1000 ms becomes 4000 ms of clock time, or 200 real
    // ms instead of 50. The main thread is left out, so that the windows keep their usual pace
    // while the monitors lag behind.
    void sleepMs(std::int64_t milliseconds) override {
        m_clock.sleepMs(GetCurrentThreadId() == m_mainThread ? milliseconds
                                                             : milliseconds * m_stretch);
    }
    // Durations are converted without the stretch, which applies to sleepMs alone.
    std::chrono::nanoseconds realDuration(std::int64_t milliseconds) override {
        return m_clock.realDuration(milliseconds);
    }
    double random01() override { return m_clock.random01(); }

private:
    SystemClock m_clock;
    const int m_stretch;
    const DWORD m_mainThread;
};

// A message box that, when asked to, waits as the real one does: its own message loop runs
// the program's messages (the discovery timer's among them) for half a second.
class WaitingMessageBox : public RecordingMessageBox {
public:
    explicit WaitingMessageBox(bool waits) : m_waits(waits) {}
    // The text is recorded before the loop runs, so it is already in the list while other messages
    // of the program are handled inside this call.
    void showMessage(const std::string& text) override {
        RecordingMessageBox::showMessage(text);
        if (m_waits) {
            // The condition never holds, so the full half second passes, which is ten seconds of
            // room time at twenty times speed.
            PumpUntil([] { return false; }, 500ms);
        }
    }

private:
    const bool m_waits;
};

// A program over a simulated desktop whose time runs twenty times faster. clientRunning: the
// client shows its tables from the start, and the message boxes wait.
struct ProgramFixture {
    // An empty settings path means the settings file in the fixture's own folder, which goes away
    // with the fixture. A test that needs the file before or after the program's life passes a
    // path in a folder of its own. clientRunning serves twice: for the room and for the waiting
    // message boxes.
    explicit ProgramFixture(int mansionTables, std::filesystem::path settings = {},
                            int sleepStretch = 1, bool clientRunning = false)
        : Folder(freshFolder()), Clock(sleepStretch),
          Room(Clock, quietRoom(mansionTables, clientRunning)), Platform(Room),
          Messages(clientRunning), Program(settings.empty() ? settingsFilePath(Folder) : settings,
                                           {Platform.Windows, Platform.Browser, Platform.Shell,
                                            Sound, Clock, NumberFormat{}},
                                           &Messages) {}
    // The error code takes a failed removal, because an exception leaving a destructor would end
    // the whole test program.
    ~ProgramFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // The click is sent, not posted, so the dialog has handled it when this returns and a test may
    // look at the main window at once.
    void pressStart() {
        SendMessageA(GetDlgItem(Program.setupDialog().window(), IDC_SETUP_BUTTON5), BM_CLICK, 0, 0);
    }
    // Sending the command only begins the exit. The program finishes in later timer ticks, so a
    // test must pump messages before it can see the end.
    void chooseExit() {
        SendMessageA(Program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
    }
    // Pumping also stops when the program finishes, so an unexpected end is noticed at once and
    // not after the whole limit. The condition is then asked once more, because finishing alone
    // does not count as success; it must therefore still hold on a second look.
    bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
        return PumpUntil([&] { return condition() || Program.Finished(); }, limit) && condition();
    }

    // The order of these members matters. Each one is built from those above it: the room runs on
    // the clock, the platform on the room, and the program on all of them. Program stands last, so
    // it is also destroyed first, while everything it was given still exists.
    std::filesystem::path Folder;
    TestClock Clock;
    PokerRoom Room;
    SimPlatform Platform;
    NullSound Sound;
    WaitingMessageBox Messages;
    Win32DorvaneProgram Program;
};

// Entries are read by position because separators and submenus have no command id to ask for. A
// separator yields an empty string, since the buffer starts zeroed. A text longer than 63
// characters would be cut.
std::vector<std::string> menuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

} // namespace

TEST(Win32DorvaneProgramTest, StartsWithTheSetupDialogAndWritesTheVersion) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    // Start shows the setup dialog only. The main window already exists but stays hidden until
    // Start is pressed there, although its discovery is on.
    EXPECT_TRUE(fixture.Program.setupDialog().isVisible());
    HWND main = fixture.Program.mainWindow().window();
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "Version", ""), "6");
    EXPECT_EQ(fixture.Messages.Messages(), startMessages());
    EXPECT_TRUE(fixture.Program.mainWindow().isDiscoveryOn());

    // The main window's caption, place, width, menu and missing close box.
    EXPECT_EQ(WindowText(main), "Dorvane");
    RECT frame;
    GetWindowRect(main, &frame);
    EXPECT_EQ(frame.left, Win32MainWindow::kLeft);
    EXPECT_EQ(frame.top, Win32MainWindow::kTop);
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, Win32MainWindow::kClientWidth);
    EXPECT_EQ(GetWindowLongPtrA(main, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(menuTexts(GetMenu(main)), std::vector<std::string>{"&File"});
    // The empty text is the separator before Exit. The comparison covers the mnemonic marks and
    // the ellipses as well as the order.
    EXPECT_EQ(menuTexts(GetSubMenu(GetMenu(main), 0)),
              (std::vector<std::string>{"&Settings", "&Check for new version", "S&ession...",
                                        "&History...", "", "E&xit"}));
    EXPECT_EQ(WindowText(fixture.Program.mainWindow().tableArea()), "Open a Poker Table");
    // Closing the window any other way than File, Exit is refused.
    SendMessageA(main, WM_CLOSE, 0, 0);
    // The default handling of WM_CLOSE destroys the window, and the message has been handled in
    // full when SendMessage returns. A window that still exists has therefore refused it.
    EXPECT_TRUE(IsWindow(main));
}

TEST(Win32DorvaneProgramTest, ARefusedVersionWriteIsShownAndStartUpGoesOn) {
    // The data "folder" is a file: no user can write below it.
    const auto folder = freshFolder();
    const auto blocker = folder / "data";
    // The temporary stream closes at the end of this statement, so the blocking file is complete
    // on disk before a program is built over it.
    std::ofstream(blocker) << "not a folder";
    const auto settings = blocker / "dorvane.ini";
    {
        // The inner block ends the program before the folder is removed below; that removal throws
        // if it fails.
        ProgramFixture fixture(1, settings);
        std::vector<std::string> expected = startMessages();
        // One message says all: the Part's first line, then what it means for the session.
        expected.push_back("Unable to write to " + settings.string() +
                           "\n\nSettings will not be kept, and the decision log is off.");
        // Start has not been called yet, so these messages come from building the program. The
        // version is written, and its failure reported, before a window is shown.
        EXPECT_EQ(fixture.Messages.Messages(), expected);
        fixture.Program.Start();
        EXPECT_TRUE(fixture.Program.setupDialog().isVisible());
        EXPECT_TRUE(fixture.Program.mainWindow().isDiscoveryOn());
    }
    std::filesystem::remove_all(folder);
}

TEST(Win32DorvaneProgramTest, ARefusedWriteWhileTheClientRunsStartsNoMonitorBeforeTheWindowsExist) {
    // The client already shows its tables and no nickname is stored; the message box's loop
    // runs many discovery ticks before the nickname prompt and the other windows exist.
    const auto folder = freshFolder();
    const auto blocker = folder / "data";
    std::ofstream(blocker) << "not a folder";
    {
        // Two tables, sleeps not stretched, and the client running from the start, which also
        // makes each message box pump for half a second.
        ProgramFixture fixture(2, blocker / "dorvane.ini", 1, true);
        std::vector<std::string> expected = startMessages();
        expected.push_back("Unable to write to " + (blocker / "dorvane.ini").string() +
                           "\n\nSettings will not be kept, and the decision log is off.");
        EXPECT_EQ(fixture.Messages.Messages(), expected);
        // Reached after the message box has pumped: had a discovery tick been allowed to act in
        // there, the two open tables would already have their monitors.
        EXPECT_EQ(fixture.Program.Core().discovery().monitorCount(), 0u);
        // Nor while the setup dialog shows.
        fixture.Program.Start();
        // These 300 real ms are six seconds of room time, with both tables on show throughout.
        PumpUntil([] { return false; }, 300ms);
        EXPECT_EQ(fixture.Program.Core().discovery().monitorCount(), 0u);
        fixture.pressStart();
        // After Start both tables get a panel. This shows that the zeros above came from discovery
        // holding back and not from an empty room.
        EXPECT_TRUE(fixture.runUntil(
            [&] { return fixture.Program.mainWindow().panels().panelCount() == 2; }, 10s));
        EXPECT_TRUE(IsWindowVisible(fixture.Program.nicknameDialog().window()));
    }
    std::filesystem::remove_all(folder);
}

TEST(Win32DorvaneProgramTest, StartShowsTheMainWindowWhichGrowsWithItsPanels) {
    ProgramFixture fixture(2);
    fixture.Program.Start();
    fixture.pressStart();
    EXPECT_FALSE(fixture.Program.setupDialog().isVisible());
    EXPECT_TRUE(IsWindowVisible(fixture.Program.mainWindow().window()));
    // The room was built without a running client, so it is the press of Start that launched it.
    EXPECT_TRUE(fixture.Room.ClientRunning());
    ASSERT_TRUE(fixture.runUntil(
        [&] { return fixture.Program.mainWindow().panels().panelCount() == 2; }, 10s));
    // The caption that invites the user to open a table is gone once there are panels.
    EXPECT_EQ(WindowText(fixture.Program.mainWindow().tableArea()), "");
    RECT client;
    GetClientRect(fixture.Program.mainWindow().window(), &client);
    EXPECT_EQ(client.right, Win32MainWindow::kClientWidth);
    // For two panels the client height is 2 + 2 * 46 = 94. Each further panel adds 46, while the
    // width stays that of the empty window.
    EXPECT_EQ(client.bottom, 2 + 2 * 46);
}

namespace {

// A menu entry's text without its mnemonic mark and trailing ellipsis, and its letter.
std::pair<std::string, char> entryOf(const std::string& text) {
    // "S&ession..." gives {"Session", 'e'} and "E&xit" gives {"Exit", 'x'}. A text without a mark
    // keeps the letter 0.
    std::string shown;
    char letter = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mark itself is skipped, and the letter after it is copied by the next round of the
        // loop. An ampersand at the very end marks nothing and stays in the text.
        if (text[i] == '&' && i + 1 < text.size()) {
            // The inner cast is needed because tolower is undefined for a negative char other than
            // EOF, and plain char may be signed.
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            continue;
        }
        shown += text[i];
    }
    if (shown.size() > 3 && shown.ends_with("...")) {
        shown.resize(shown.size() - 3);
    }
    return {shown, letter};
}

// Leaving the separator out shifts what follows it: Exit is the sixth position in the File menu
// but the fifth entry here.
std::vector<std::pair<std::string, char>> entriesOf(HMENU menu) {
    std::vector<std::pair<std::string, char>> entries;
    for (const std::string& text : menuTexts(menu)) {
        if (!text.empty()) { // not the separator
            entries.push_back(entryOf(text));
        }
    }
    return entries;
}

template <std::size_t N>
std::vector<std::pair<std::string, char>>
expectedEntries(const main_menu_cases::MenuEntry (&cases)[N]) {
    // The array's size is deduced from the argument, so a row added to the shared cases is checked
    // without a change here. The result has the same form as that of entriesOf, and comparing the
    // two lists checks the order too.
    std::vector<std::pair<std::string, char>> entries;
    for (const auto& entry : cases) {
        entries.emplace_back(std::string(entry.Text), entry.Letter);
    }
    return entries;
}

// Keys as the window's queue gets them from the keyboard.
void postKey(HWND window, UINT key, bool alt) {
    // The bits follow the keyboard messages' lParam: a repeat count of 1, and bit 29 set while Alt
    // is held. F10 arrives as a WM_SYSKEY message even without Alt, so the code below treats it as
    // one but leaves bit 29 clear.
    const LPARAM down = 1 | (alt ? (1 << 29) : 0);
    PostMessageA(window, alt || key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
    if (key >= 'A' && key <= 'Z') {
        // Menus choose by character, so a letter needs this message besides its key-down; 'F'
        // becomes 'f'. All of it is posted, not sent, because an open menu runs its own loop and
        // must find the next keys waiting in the queue.
        PostMessageA(window, alt ? WM_SYSCHAR : WM_CHAR, key - 'A' + 'a', down);
    }
    // A release has bit 30 (the key was down) and bit 31 (it is going up) set. The last shift is
    // unsigned because bit 31 is the sign bit of an int.
    PostMessageA(window, alt || key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP, key,
                 down | (1 << 30) | (1u << 31));
}

} // namespace

TEST(Win32DorvaneProgramTest, TheMenusLettersAndF10ReachEveryCommandFromTheKeyboard) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    HWND main = fixture.Program.mainWindow().window();
    EXPECT_EQ(entriesOf(GetMenu(main)), expectedEntries(main_menu_cases::kMenuBar));
    EXPECT_EQ(entriesOf(GetSubMenu(GetMenu(main), 0)), expectedEntries(main_menu_cases::kFileMenu));

    // A menu that a key leaves open would hold the test in its loop.
    const UINT_PTR closer =
        SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    // Alt+F opens File; its S chooses Settings.
    SetForegroundWindow(main);
    // Both keys are queued before anything is pumped. Alt+F starts the menu's own loop inside the
    // pumping, and that loop then finds the S already waiting; a key posted after the wait would
    // come too late.
    postKey(main, 'F', true);
    postKey(main, 'S', false);
    EXPECT_TRUE(fixture.runUntil(
        [&] { return IsWindowVisible(fixture.Program.settingsDialog().window()); }, 5s));
    // The dialog is hidden again so that the main window can take the foreground and the keyboard
    // for the second round.
    ShowWindow(fixture.Program.settingsDialog().window(), SW_HIDE);

    // F10 takes the keyboard to the menu bar, Enter opens File, E chooses Session.
    SetForegroundWindow(main);
    postKey(main, VK_F10, false);
    postKey(main, VK_RETURN, false);
    postKey(main, 'E', false);
    EXPECT_TRUE(fixture.runUntil(
        [&] { return IsWindowVisible(fixture.Program.sessionWindow().window()); }, 5s));
    // The timer belongs to no window, so it is known by the id that SetTimer returned. It fires
    // every 3 s, inside the 5 s limits above, so a menu left open ends in a failed expectation and
    // not in a hang.
    KillTimer(nullptr, closer);
}

TEST(Win32DorvaneProgramTest, ExitWithNoTableEndsAtTheNextTick) {
    ProgramFixture fixture(0); // the client opens its lobby only
    fixture.Program.Start();
    fixture.pressStart();
    fixture.chooseExit();
    HWND main = fixture.Program.mainWindow().window();
    EXPECT_EQ(WindowText(main), "Shutting Down...");
    EXPECT_FALSE(fixture.Program.mainWindow().isDiscoveryOn());
    // Nothing the menu opens may outlive the exit: every command is off, also by message.
    HMENU file = GetSubMenu(GetMenu(main), 0);
    for (const UINT id :
         {IDC_MENU_SETTINGS, IDC_MENU_CHECK_VERSION, IDC_MENU_SESSION, IDC_MENU_EXIT}) {
        EXPECT_NE(GetMenuState(file, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    }
    // Greying an entry only stops the user's choice. A WM_COMMAND sent straight to the window
    // passes the menu by, so the handlers must refuse it themselves.
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_SETTINGS, 0), 0);
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_SESSION, 0), 0);
    EXPECT_FALSE(IsWindowVisible(fixture.Program.settingsDialog().window()));
    EXPECT_FALSE(IsWindowVisible(fixture.Program.sessionWindow().window()));
    // The command itself does not finish the program. No message has been pumped since, so the
    // timer tick that ends it is still to come.
    EXPECT_FALSE(fixture.Program.Finished());
    ASSERT_TRUE(PumpUntil([&] { return fixture.Program.Finished(); }, 5s));
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_FALSE(fixture.Program.setupDialog().isVisible());
}

TEST(Win32DorvaneProgramTest, ExitWithThreeTablesEndsOnlyAfterEveryPanelHasGone) {
    // Each monitor's last sleep outlasts several ticks of the exit timer.
    ProgramFixture fixture(3, {}, 4);
    fixture.Program.Start();
    fixture.pressStart();
    ASSERT_TRUE(fixture.runUntil(
        [&] { return fixture.Program.mainWindow().panels().panelCount() == 3; }, 10s));
    fixture.chooseExit();
    EXPECT_EQ(WindowText(fixture.Program.mainWindow().window()), "Shutting Down...");
    // Watch every step: the program must not end while a panel or a monitor is left.
    int panelsAtFinish = -1;
    // Neither this value nor the -1 above can pass the checks below, so a finish that was not
    // caught shows up there.
    std::size_t monitorsAtFinish = 99;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The counts are taken at the first look that finds the program finished. The test for
            // a negative value keeps later looks from overwriting them, as panels that went only
            // afterwards would hide an exit that came too early.
            if (fixture.Program.Finished() && panelsAtFinish < 0) {
                panelsAtFinish = fixture.Program.mainWindow().panels().panelCount();
                monitorsAtFinish = fixture.Program.Core().discovery().monitorCount();
            }
            return fixture.Program.Finished();
        },
        10s));
    EXPECT_EQ(panelsAtFinish, 0);
    EXPECT_EQ(monitorsAtFinish, 0u);
}

// Kept hands wait for the user at three tables (every hand is kept, the user never acts): File,
// Exit still ends the program within a second.
TEST(Win32DorvaneProgramTest, ExitWhileKeptHandsWaitAtThreeTablesEndsWithinASecond) {
    const std::filesystem::path folder = freshFolder();
    std::ofstream(settingsFilePath(folder)) << "[Settings]\nMHS=1\n";
    RoomOptions options = quietRoom(3, true);
    options.ClientRunning = true;
    // This replaces the long silence from quietRoom: at four times speed the first hand comes
    // after 125 real ms.
    options.Timing.FirstHandMs = 500;
    // At this speed 120,000 ms are 30 real seconds. That leaves time for three hands to be waiting
    // together, and it is long against the one second allowed for the exit.
    options.Timing.UserTimeLimitMs = 120'000;
    SystemClock clock(4.0, 3);
    PokerRoom room(clock, options);
    SimPlatform platform(room);
    NullSound sound;
    RecordingMessageBox messages;
    {
        Win32DorvaneProgram program(
            settingsFilePath(folder),
            {platform.Windows, platform.Browser, platform.Shell, sound, clock, NumberFormat{}},
            &messages);
        // With a nickname stored before Start, the tables have no need of the prompt.
        program.Core().Nicknames().saveMansionNickName("hero");
        program.Start();
        SendMessageA(GetDlgItem(program.setupDialog().window(), IDC_SETUP_BUTTON5), BM_CLICK, 0, 0);
        ASSERT_TRUE(
            PumpUntil([&] { return program.mainWindow().panels().panelCount() == 3; }, 20s));
        // Autoplay is switched on at each panel through its real button, and then the test waits
        // until all three tables stand in the waiting line together.
        for (Win32TablePanel* panel : program.mainWindow().panels().panels()) {
            SendMessageA(panel->onOffButton(), BM_CLICK, 0, 0);
        }
        const AttentionQueue& line = program.Core().Environment().Locks.Attention;
        ASSERT_TRUE(PumpUntil([&] { return line.Waiting() == 3; }, 60s));

        // The time is measured on the real clock, since the program's own clock runs four times
        // faster.
        const auto exitStarted = std::chrono::steady_clock::now();
        SendMessageA(program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
        // The limit is far above the one second demanded below, so an exit that is merely slow
        // still reports how long it took.
        ASSERT_TRUE(PumpUntil([&] { return program.Finished(); }, 10s));
        const auto took = std::chrono::steady_clock::now() - exitStarted;
        EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                            << " ms";
        EXPECT_EQ(program.Core().discovery().monitorCount(), 0u);
        EXPECT_EQ(line.Waiting(), 0u);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(Win32DorvaneProgramTest, TwoTablesStartingTogetherShowOnePrompt) {
    ProgramFixture fixture(2);
    // A subclass procedure is a plain function pointer, so the lambda can capture nothing and the
    // counter must be static. It is set to zero again in the next statement because a static is
    // initialised once per process, and a test may be repeated within one.
    static int shows = 0;
    shows = 0;
    SetWindowSubclass(
        fixture.Program.nicknameDialog().window(),
        [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
            // WM_SHOWWINDOW also comes when a window is hidden, then with a wParam of FALSE, and
            // that must not be counted.
            if (message == WM_SHOWWINDOW && wParam != FALSE) {
                ++shows;
            }
            return DefSubclassProc(window, message, wParam, lParam);
        },
        1, 0);
    // The subclass is in place before Start, so the very first showing is counted too.
    fixture.Program.Start();
    fixture.pressStart();
    ASSERT_TRUE(fixture.runUntil(
        [&] { return fixture.Program.mainWindow().panels().panelCount() == 2; }, 10s));
    HWND prompt = fixture.Program.nicknameDialog().window();
    EXPECT_TRUE(IsWindowVisible(prompt));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(WindowText(prompt), "Mansion Poker");
    EXPECT_EQ(WindowText(GetDlgItem(prompt, IDC_NICK_LABEL1)), "Enter your Mansion Poker Nickname");

    // Save stores the nickname, lower-cased, and closes the prompt.
    SetDlgItemTextA(prompt, IDC_NICK_EDIT1, "Hero");
    SendMessageA(GetDlgItem(prompt, IDC_NICK_BUTTON1), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowVisible(prompt));
    NoNicknamePrompt noPrompt;
    // The nickname is read back through the program's own store, and the "Hero" typed above comes
    // back in lower case.
    EXPECT_EQ(fixture.Program.Core().Nicknames().loadMansionNickName(noPrompt, fixture.Clock),
              "hero");
}

TEST(Win32DorvaneProgramTest, FileSettingsShowsTheDialogWhileTheTablesCarryOn) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    fixture.pressStart();
    ASSERT_TRUE(fixture.runUntil(
        [&] { return fixture.Program.mainWindow().panels().panelCount() == 1; }, 10s));
    HWND main = fixture.Program.mainWindow().window();
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_SETTINGS, 0), 0);

    HWND settings = fixture.Program.settingsDialog().window();
    EXPECT_TRUE(fixture.Program.settingsDialog().isVisible());
    EXPECT_TRUE(IsWindowEnabled(main)) << "not modal";
    // A change in the open dialog reaches the running monitor at its next refresh.
    HWND slider = GetDlgItem(settings, IDC_SETTINGS_TRACKBAR1);
    // TBM_SETPOS moves the slider without telling its parent. The WM_HSCROLL sent next, with the
    // code for the end of a drag, is what makes the dialog take the new value.
    SendMessageA(slider, TBM_SETPOS, TRUE, 30);
    SendMessageA(settings, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider));
    // The play settings are shared by the process and refreshed by the running monitor, so the
    // value arrives some time after the slider has moved and has to be waited for.
    EXPECT_TRUE(fixture.runUntil([] { return currentPlaySettings().MinStrength == 30; }, 10s));
    EXPECT_EQ(fixture.Program.mainWindow().panels().panelCount(), 1);
    EXPECT_TRUE(fixture.Program.settingsDialog().isVisible());
}

TEST(Win32DorvaneProgramTest, FileSessionShowsTheSessionsFiguresAndTheLogsPlace) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    fixture.pressStart();
    HWND main = fixture.Program.mainWindow().window();
    Win32SessionWindow& session = fixture.Program.sessionWindow();
    ASSERT_FALSE(session.isVisible());
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_SESSION, 0), 0);
    EXPECT_TRUE(session.isVisible());
    EXPECT_TRUE(IsWindowEnabled(main)) << "not modal";
    // No hand yet: the total only, and the log file of this run.
    EXPECT_EQ(SendMessageA(session.figures(), LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(WindowText(GetDlgItem(session.window(), IDC_SESSION_LOG_PATH)),
              "Log: " + fixture.Program.Core().Decisions().currentFile().string());
    // Cancelling hides the window and does not destroy the session object, so it can still be
    // asked whether it is visible.
    SendMessageA(session.window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(session.isVisible());
}

TEST(Win32DorvaneProgramTest, AfterTheFirstStartTheTraySaysWhereToSwitchATableOnUntilOneIs) {
    const auto folder = freshFolder();
    {
        // The file lies outside the fixture's own folder, because the second program below must
        // find what this one stored.
        ProgramFixture fixture(1, settingsFilePath(folder));
        fixture.Program.Start();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
        fixture.pressStart();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), kAutoplayHint);
        ASSERT_TRUE(fixture.runUntil(
            [&] { return fixture.Program.mainWindow().panels().panelCount() == 1; }, 10s));
        // A direct refresh saves waiting for the icon's timer. With a table open but not yet
        // automated, the hint must stay.
        fixture.Program.trayIcon().refresh();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), kAutoplayHint);
        SendMessageA(fixture.Program.mainWindow().panels().panels()[0]->onOffButton(), BM_CLICK, 0,
                     0);
        fixture.Program.trayIcon().refresh();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
        // The stored mark is what carries over: the second program reads it from the same file and
        // shows no hint, although no table has been automated in its run.
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "AutoplayUsed", ""),
                  "1");
    }
    {
        ProgramFixture fixture(1, settingsFilePath(folder));
        fixture.Program.Start();
        fixture.pressStart();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
    }
    std::filesystem::remove_all(folder);
}

namespace {

// Settings whose shortcuts no other test program holds: the tests run side by side under one
// Wine server, whose shortcuts are shared by all its programs.
std::filesystem::path settingsWithHotkeys(const std::filesystem::path& folder,
                                          const std::string& pauseAll,
                                          const std::string& nextTable) {
    // The file is written before a program has run over this folder, so the directory it lies in
    // is made first.
    const std::filesystem::path path = settingsFilePath(folder);
    std::filesystem::create_directories(path.parent_path());
    IniFile file(path);
    file.writeString(kHotkeysSection, kPauseAllHotkeyKey, pauseAll);
    file.writeString(kHotkeysSection, kNextTableHotkeyKey, nextTable);
    return path;
}

} // namespace

TEST(Win32DorvaneProgramTest, TheShortcutsPauseAndResumeAndBringTheNextWaitingTableForward) {
    const auto folder = freshFolder();
    ProgramFixture fixture(2,
                           settingsWithHotkeys(folder, "Ctrl+Alt+Shift+F10", "Ctrl+Alt+Shift+F11"));
    // Both shortcuts are taken while the program is built, so problems with them are known before
    // Start.
    EXPECT_TRUE(fixture.Program.hotkeyProblems().empty());
    fixture.Program.Start();
    fixture.pressStart();
    Win32PanelHost& panels = fixture.Program.mainWindow().panels();
    ASSERT_TRUE(fixture.runUntil([&] { return panels.panelCount() == 2; }, 10s));
    const HWND first = panels.panels()[0]->onOffButton();
    const HWND second = panels.panels()[1]->onOffButton();
    const auto on = [](HWND button) {
        return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    SendMessageA(first, BM_CLICK, 0, 0);
    ASSERT_TRUE(on(first));

    // The keys reach the program as a message, so the effect has to be waited for. The same chord
    // works both ways: it pauses while tables are automated and resumes while they are paused.
    pressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F10});
    ASSERT_TRUE(fixture.runUntil([&] { return !on(first); }, 5s));
    EXPECT_TRUE(fixture.Program.trayIcon().paused());
    pressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F10});
    ASSERT_TRUE(fixture.runUntil([&] { return on(first); }, 5s));
    EXPECT_FALSE(fixture.Program.trayIcon().paused());
    EXPECT_FALSE(on(second)); // never automated: a resume leaves it off

    // Both tables wait, the first in front: the shortcut brings the second to the front.
    const TableView table1 = fixture.Room.Tables().at(0);
    // These are copies, taken before the shortcut is pressed. The wait below compares the room's
    // current BroughtToFront with the old value kept here.
    const TableView table2 = fixture.Room.Tables().at(1);
    AttentionQueue& line = fixture.Program.Core().Environment().Locks.Attention;
    line.Join(table1.Window, 0, 0);
    line.Join(table2.Window, 1, 1);
    pressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F11});
    EXPECT_TRUE(fixture.runUntil(
        [&] { return fixture.Room.Tables().at(1).BroughtToFront > table2.BroughtToFront; }, 5s));
    EXPECT_EQ(fixture.Platform.Windows.topLevelWindows().front(), table2.Window);
    // The table brought forward now leads the line and the one that was in front stands behind it;
    // neither has left.
    EXPECT_EQ(line.Line(), (std::vector<WindowHandle>{table2.Window, table1.Window}));

    // With the line empty, the same shortcut has no window to raise and answers with a message
    // from the tray instead.
    line.Leave(table1.Window, 0);
    line.Leave(table2.Window, 0);
    pressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F11});
    EXPECT_TRUE(fixture.runUntil(
        [&] { return fixture.Program.trayIcon().lastMessage() == kNoTableWaiting; }, 5s));
}

TEST(Win32DorvaneProgramTest, AShortcutTakenOrUnreadableIsToldOnceTheMainWindowShows) {
    const auto folder = freshFolder();
    Win32GlobalHotkeys otherProgram;
    // An empty answer means the shortcut was granted. Windows refuses a combination that is
    // already registered, even within one process, so this object can play the other program. It
    // must be declared before the fixture and outlive the program's own attempt.
    ASSERT_EQ(otherProgram.grab(1, *parseHotkey("Ctrl+Alt+Shift+F12").Key), "");
    ProgramFixture fixture(0, settingsWithHotkeys(folder, "Ctrl+Alt+Shift+F12", "Ctrl+Alt+Q+Z"));
    // One problem for each setting: the first shortcut is already held, and the second names two
    // keys, Q and Z, where one is allowed.
    ASSERT_EQ(fixture.Program.hotkeyProblems().size(), 2u);
    fixture.Program.Start();
    fixture.pressStart();
    // Told once, in the tray's balloon where there is room and a tray, else in a message box.
    const std::string expected =
        "No shortcut to pause or resume all autoplay: Ctrl+Alt+Shift+F12 cannot be used "
        "(another program already uses it); change PauseAll in the [Hotkeys] section of "
        "dorvane.ini.\nNo shortcut to bring the next waiting table to the front: "
        "\"Ctrl+Alt+Q+Z\" is not a shortcut (one key only, after the modifiers); change "
        "NextTable in the [Hotkeys] section of dorvane.ini.";
    EXPECT_EQ(fixture.Program.trayIcon().lastMessage(), expected);
    const std::vector<std::string> messages = fixture.Messages.Messages();
    // The text runs to more than 300 characters, while a tray balloon holds 255, so it is expected
    // in exactly one message box.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), expected), 1);
    fixture.Program.setupDialog().ShowMainWindow(); // a second showing tells nothing again
    EXPECT_EQ(fixture.Messages.Messages().size(), messages.size());
    std::filesystem::remove_all(folder);
}
TEST(Win32DorvaneProgramTest, TheMainWindowSnapsToTheWorkAreasEdgesWhileDragged) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    HWND main = fixture.Program.mainWindow().window();
    ASSERT_TRUE(IsWindowVisible(main));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    // Positions are offsets from the work area, so the taskbar's place does not matter. Distances
    // of 6 and 8 pixels settle on the edge and 11 stays put, so the reach is at least 8 and less
    // than 11. Each axis is judged alone: in the second row the left edge snaps while the top
    // stays at 192.
    const struct {
        POINT to;
        POINT settled;
    } moves[] = {
        {{work.left + 226, work.top + 192}, {work.left + 226, work.top + 192}},
        {{work.left + 6, work.top + 192}, {work.left, work.top + 192}},
        {{work.left + 226, work.top + 8}, {work.left + 226, work.top}},
        {{work.left + 11, work.top + 192}, {work.left + 11, work.top + 192}},
    };
    for (const auto& m : moves) {
        // The rectangle a drag proposes, as the system sends it while the window moves.
        RECT frame{m.to.x, m.to.y, m.to.x + 156, m.to.y + 120};
        // The lParam points at the proposed rectangle and the window corrects it in place, so the
        // settled position can be read from frame once the message returns. Both sides must move
        // together, or the window would change its size while dragged.
        SendMessageA(main, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&frame));
        EXPECT_EQ(frame.left, m.settled.x) << m.to.x;
        EXPECT_EQ(frame.top, m.settled.y) << m.to.y;
        EXPECT_EQ(frame.right - frame.left, 156) << "the size stays";
    }
}

TEST(Win32DorvaneProgramTest, KeepDorvaneOnTopIsOffByDefaultAppliedAtOnceAndStored) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    HWND main = fixture.Program.mainWindow().window();
    // The style is read anew at each call, so the same lambda serves before and after every click.
    const auto topmost = [main] {
        return (GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    HWND box = GetDlgItem(fixture.Program.settingsDialog().window(), IDC_SETTINGS_KEEPONTOP);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), keep_on_top_cases::kCaption);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "off by default";
    EXPECT_FALSE(topmost());

    fixture.Program.settingsDialog().show();
    fixture.Program.settingsDialog().showPage(1);
    // The clicks build on each other, starting from the unticked box. After each one the box, the
    // window's style and the stored text must agree at once, with no message pumped in between.
    for (const auto& click : keep_on_top_cases::kClicksFromTheDefault) {
        SendMessageA(box, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), click.On ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(topmost(), click.On);
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "KeepOnTop", ""),
                  click.Stored);
    }
}

TEST(Win32DorvaneProgramTest, AStoredKeepOnTopHoldsFromTheStart) {
    keep_on_top_cases::forEachStoredAtStart(
        freshFolder, [](const std::filesystem::path& settings, const auto& start) {
            // A new program is built for each stored value, because it is the state at the start
            // that is checked, with no click made.
            ProgramFixture fixture(0, settings);
            fixture.Program.Start();
            fixture.pressStart();
            EXPECT_EQ((GetWindowLongA(fixture.Program.mainWindow().window(), GWL_EXSTYLE) &
                       WS_EX_TOPMOST) != 0,
                      start.On)
                << start.Stored;
            // The box in the settings dialog must show the same state as the window; otherwise the
            // user's first click would seem to do nothing.
            EXPECT_EQ(SendMessageA(GetDlgItem(fixture.Program.settingsDialog().window(),
                                              IDC_SETTINGS_KEEPONTOP),
                                   BM_GETCHECK, 0, 0),
                      start.On ? BST_CHECKED : BST_UNCHECKED)
                << start.Stored;
        });
}

TEST(Win32DorvaneProgramTest, TheSettingsOpenOnTheMainWindowsMonitorOffItsPanels) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    HWND main = fixture.Program.mainWindow().window();
    ASSERT_TRUE(IsWindowVisible(main));
    SendMessageA(main, WM_COMMAND, IDC_MENU_SETTINGS, 0);
    HWND settings = fixture.Program.settingsDialog().window();
    ASSERT_TRUE(IsWindowVisible(settings));
    RECT mainFrame{};
    RECT settingsFrame{};
    RECT overlap{};
    GetWindowRect(main, &mainFrame);
    GetWindowRect(settings, &settingsFrame);
    // IntersectRect returns zero when the rectangles share no area, so frames that merely touch
    // along an edge still pass.
    EXPECT_FALSE(IntersectRect(&overlap, &mainFrame, &settingsFrame));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
    // The monitor is the one the main window is on, and its work area leaves out the taskbar.
    // Together the four comparisons say that the whole dialog lies inside it.
    EXPECT_GE(settingsFrame.left, monitor.rcWork.left);
    EXPECT_GE(settingsFrame.top, monitor.rcWork.top);
    EXPECT_LE(settingsFrame.right, monitor.rcWork.right);
    EXPECT_LE(settingsFrame.bottom, monitor.rcWork.bottom);
}

TEST(Win32DorvaneProgramTest, ThePanelsFollowTheOrderInTheSettingsFileAndTheirMenuMovesThem) {
    const auto folder = freshFolder();
    const auto settings = settingsFilePath(folder);
    std::filesystem::create_directories(settings.parent_path());
    IniFile file(settings);
    // The order is one string of panel titles joined by '|'. Table 2 is left out on purpose, to
    // show where an unlisted panel goes.
    file.writeString("Program", "PanelOrder", "Table 3|Table 1");
    {
        ProgramFixture fixture(0, settings);
        Win32PanelHost& host = fixture.Program.mainWindow().panels();
        // The views are owned by the test and declared after the fixture, so they are destroyed
        // before the program and its panel host.
        std::vector<std::unique_ptr<ITablePanelView>> views;
        for (const char* title : {"Table 1", "Table 2", "Table 3"}) {
            views.push_back(host.createPanel(title, 1));
        }
        const auto titles = [&host] {
            std::vector<std::string> shown;
            for (Win32TablePanel* panel : host.panels()) {
                shown.push_back(panel->title());
            }
            return shown;
        };
        // The panels were opened as 1, 2, 3. The two named in the file come first in the file's
        // order, and the unlisted Table 2 follows them.
        EXPECT_EQ(titles(), (std::vector<std::string>{"Table 3", "Table 1", "Table 2"}));
        // A right click on the last panel's title, up through the main window, choosing
        // "Move up".
        host.ChooseFromMenu = [](HMENU, POINT) { return UINT{Win32PanelHost::kMoveUp}; };
        HWND label = GetDlgItem(GetDlgItem(host.panels()[2]->window(), IDC_PANEL_TITLE_STRIP),
                                IDC_PANEL_TITLE_LABEL);
        ASSERT_NE(label, nullptr);
        // The label does not handle the message itself. Default handling passes WM_CONTEXTMENU
        // from a child to its parent, window by window, until one answers it. ChooseFromMenu was
        // replaced above, so no real menu opens to hold up the test.
        SendMessageA(label, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label), MAKELPARAM(5, 5));
        EXPECT_EQ(titles(), (std::vector<std::string>{"Table 3", "Table 2", "Table 1"}));
        for (const std::string& message : fixture.Messages.Messages()) {
            EXPECT_EQ(message.find("Unable to write"), std::string::npos) << message;
        }
    }
    // Read after the program has gone, so this is what the next start would find: the move up put
    // Table 2 before Table 1, and the panel not listed before is now in the list.
    EXPECT_EQ(file.readString("Program", "PanelOrder", ""), "Table 3|Table 2|Table 1");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The keys through the program's own message loop: Tab reaches the panels from the main
// window, Alt+Up moves the focused one, and the menu's F10 and letters still work from there.
TEST(Win32DorvaneProgramTest, TheKeyboardGoesFromPanelToPanelAndKeepsTheMenusKeys) {
    const auto folder = freshFolder();
    const auto settings = settingsFilePath(folder);
    std::filesystem::create_directories(settings.parent_path());
    {
        ProgramFixture fixture(0, settings);
        fixture.Program.Start();
        fixture.pressStart();
        Win32PanelHost& host = fixture.Program.mainWindow().panels();
        std::vector<std::unique_ptr<ITablePanelView>> views;
        for (const char* title : {"Table 1", "Table 2", "Table 3"}) {
            views.push_back(host.createPanel(title, 1));
        }
        const auto focused = [&host] {
            const Win32TablePanel* panel = host.focusedPanel();
            return panel != nullptr ? panel->title() : std::string("(none)");
        };
        // The program's own loop hands each message on, as Run does.
        const auto runUntil = [&fixture](const std::function<bool()>& condition) {
            // The usual pump is not used here, because handling of Tab and Alt+Up belongs to the
            // program's own loop. The condition is asked once more after the deadline, so a change
            // made in the last round still counts.
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (!condition() && std::chrono::steady_clock::now() < end) {
                fixture.Program.runPending();
                Sleep(5);
            }
            return condition();
        };
        HWND main = fixture.Program.mainWindow().window();
        SetForegroundWindow(main);
        SetFocus(main);
        for (const char* expected : {"Table 1", "Table 2"}) {
            // The key goes to whichever window has the focus at this moment. The focus must
            // therefore have arrived on one panel before the next Tab is posted.
            postKey(GetFocus(), VK_TAB, false);
            EXPECT_TRUE(runUntil([&] { return focused() == expected; })) << expected;
        }
        EXPECT_TRUE(host.panels()[1]->showsFocusCue());
        // Alt+Up takes the focused panel from the second place to the first, and the order becomes
        // Table 2, Table 1, Table 3. The focus must travel with the panel and not stay at the
        // second place.
        postKey(GetFocus(), VK_UP, true);
        EXPECT_TRUE(runUntil([&] { return host.panels()[0]->title() == "Table 2"; }));
        EXPECT_EQ(focused(), "Table 2");
        // The session window is still closed here, so its appearance below can be put down to the
        // menu keys.
        EXPECT_FALSE(IsWindowVisible(fixture.Program.sessionWindow().window()));

        const UINT_PTR closer =
            SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        // Nothing is pumped between these three calls, so GetFocus names the same panel window
        // each time. The menu's loop then takes Enter and E from the queue.
        postKey(GetFocus(), VK_F10, false);
        postKey(GetFocus(), VK_RETURN, false);
        postKey(GetFocus(), 'E', false);
        EXPECT_TRUE(
            runUntil([&] { return IsWindowVisible(fixture.Program.sessionWindow().window()); }));
        KillTimer(nullptr, closer);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
