// The global shortcuts through the real key path of an X server: keys pressed with XTEST, as
// a keyboard would, while a window of another X client (a poker table, for the user) has the
// focus; a key another client grabbed first is refused and the user is told; and in the
// program, the shortcuts pause and resume the tables and bring the waiting ones forward.
#include "XProperties.h"

#include "app/DeskHotkeys.h"
#include "gui/base/GlobalHotkeys.h"
#include "gui/mainwindow/AutoplayTrayIcon.h"
#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/panel/AutoplayButton.h"
#include "gui/setup/SetupDialog.h"
#include "gui/simdesktop/SimDesktopWindows.h"
#include "gui/simdesktop/SimTableWindow.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"
#include "support/RecordingUserOutput.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kControlL = 0xffe3;
constexpr std::uint32_t kAltL = 0xffe9;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint32_t kKeyP = 'p';
constexpr std::uint32_t kKeyN = 'n';
constexpr std::uint32_t kF9 = 0xffc6;
constexpr std::uint32_t kNumLock = 0xff7f;
constexpr std::uint32_t kCapsLock = 0xffe5;

// Another X client on the test's display: a keyboard that XTEST drives, a window of its own
// that can take the focus, and grabs of its own.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const std::uint8_t count =
            static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count),
            nullptr);
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int i = 0; i < count; ++i) {
            m_keysyms.push_back(keysyms[i * mapping->keysyms_per_keycode]);
        }
        m_minKeycode = setup->min_keycode;
        std::free(mapping);
    }
    ~OtherClient() { xcb_disconnect(m_connection); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    std::uint8_t Keycode(std::uint32_t keysym) const {
        for (std::size_t i = 0; i < m_keysyms.size(); ++i) {
            if (m_keysyms[i] == keysym) {
                return static_cast<std::uint8_t>(m_minKeycode + i);
            }
        }
        ADD_FAILURE() << "no key for keysym " << keysym;
        return 0;
    }

    // Presses the keys in order and lets them go in the reverse order, as fingers do.
    void chord(std::initializer_list<std::uint32_t> keysyms) {
        for (const std::uint32_t keysym : keysyms) {
            fake(XCB_KEY_PRESS, Keycode(keysym));
        }
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it) {
            fake(XCB_KEY_RELEASE, Keycode(*it));
        }
        xcb_aux_sync();
    }

    // A window of this client, mapped, with the input focus; its key presses are counted.
    void takeFocus() {
        m_window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 50, 50, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_map_window(m_connection, m_window);
        xcb_aux_sync();
        ASSERT_TRUE(WaitUntil([&] { return isViewable(); }));
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_aux_sync();
    }
    // The keys pressed in its window since the last call, by keysym (modifiers included).
    std::map<std::uint32_t, int> keyPressesSeen() {
        std::map<std::uint32_t, int> presses;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                ++presses[m_keysyms.at(static_cast<std::size_t>(key->detail - m_minKeycode))];
            }
            std::free(event);
        }
        return presses;
    }

    // Holds the key for itself, as another program's shortcut does.
    void grabKey(std::uint16_t modifiers, std::uint32_t keysym) {
        xcb_grab_key(m_connection, 1, m_root, modifiers, Keycode(keysym), XCB_GRAB_MODE_ASYNC,
                     XCB_GRAB_MODE_ASYNC);
        xcb_aux_sync();
    }
    void ungrabKey(std::uint16_t modifiers, std::uint32_t keysym) {
        xcb_ungrab_key(m_connection, Keycode(keysym), m_root, modifiers);
        xcb_aux_sync();
    }

private:
    void fake(std::uint8_t type, std::uint8_t keycode) {
        xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // A round trip: everything sent before has been handled by the server.
    void xcb_aux_sync() {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    bool isViewable() {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr);
        const bool viewable =
            attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return viewable;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    std::vector<xcb_keysym_t> m_keysyms;
    std::uint8_t m_minKeycode = 0;
};

constexpr std::uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

QList<int> activations(QSignalSpy& spy) {
    QList<int> ids;
    for (const QList<QVariant>& call : spy) {
        ids.push_back(call.at(0).toInt());
    }
    return ids;
}

TEST(GlobalHotkeysTest, AShortcutReachesTheProgramWhileAnotherClientsWindowHasTheFocus) {
    ASSERT_EQ(GlobalHotkeys::unavailableReason(), "");
    OtherClient other;
    other.takeFocus();
    GlobalHotkeys hotkeys;
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::activated);
    ASSERT_EQ(hotkeys.grab(1, *parseHotkey("Ctrl+Alt+P").Key), "");
    ASSERT_EQ(hotkeys.grab(2, *parseHotkey("Ctrl+Shift+F9").Key), "");

    // A plain key goes to the window with the focus: the path the shortcuts take is the real one.
    other.chord({kKeyP});
    std::map<std::uint32_t, int> seen;
    EXPECT_TRUE(WaitUntil([&] {
        seen = other.keyPressesSeen();
        return seen[kKeyP] == 1;
    }));

    other.chord({kControlL, kAltL, kKeyP});
    ASSERT_TRUE(WaitUntil([&] { return spy.size() == 1; }));
    other.chord({kShiftL, kControlL, kF9});
    ASSERT_TRUE(WaitUntil([&] { return spy.size() == 2; }));
    other.chord({kControlL, kAltL, kKeyP});
    ASSERT_TRUE(WaitUntil([&] { return spy.size() == 3; }));
    // Other modifiers on the same key, and the same modifiers on another key, are not it.
    other.chord({kControlL, kKeyP});
    other.chord({kControlL, kAltL, kShiftL, kKeyP});
    other.chord({kControlL, kAltL, kKeyN});
    QTest::qWait(300);
    EXPECT_EQ(activations(spy), (QList<int>{1, 2, 1}));
    // The shortcuts' keys never reached the window with the focus; the others did.
    seen = other.keyPressesSeen();
    EXPECT_EQ(seen[kKeyP], 2);
    EXPECT_EQ(seen[kKeyN], 1);
    EXPECT_EQ(seen[kF9], 0);
}

// Caps Lock and Num Lock are not modifiers to the user: the shortcut works either way.
TEST(GlobalHotkeysTest, AShortcutWorksWithCapsLockOrNumLockOn) {
    OtherClient other;
    other.takeFocus();
    GlobalHotkeys hotkeys;
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::activated);
    ASSERT_EQ(hotkeys.grab(1, *parseHotkey("Ctrl+Alt+P").Key), "");
    const std::vector<std::vector<std::uint32_t>> locks = {
        {kNumLock}, {kCapsLock}, {kNumLock, kCapsLock}, {}};
    qsizetype expected = 0;
    for (const std::vector<std::uint32_t>& on : locks) {
        SCOPED_TRACE(on.size());
        for (const std::uint32_t lock : on) {
            other.chord({lock}); // a press switches it on
        }
        other.chord({kControlL, kAltL, kKeyP});
        ++expected;
        EXPECT_TRUE(WaitUntil([&] { return spy.size() == expected; }));
        for (const std::uint32_t lock : on) {
            other.chord({lock}); // and the next off
        }
    }
}

TEST(GlobalHotkeysTest, AKeyAnotherClientHoldsIsRefusedUntilItLetsGo) {
    OtherClient other;
    other.grabKey(kCtrlAlt, kKeyP);
    const Hotkey ctrlAltP = *parseHotkey("Ctrl+Alt+P").Key;
    {
        GlobalHotkeys hotkeys;
        EXPECT_EQ(hotkeys.grab(1, ctrlAltP), "another program already uses it");
    }
    other.ungrabKey(kCtrlAlt, kKeyP);
    GlobalHotkeys hotkeys;
    EXPECT_EQ(hotkeys.grab(1, ctrlAltP), "");
    // Once held here, it is refused to the other client in turn: the grab is real.
    QSignalSpy spy(&hotkeys, &GlobalHotkeys::activated);
    other.chord({kControlL, kAltL, kKeyP});
    EXPECT_TRUE(WaitUntil([&] { return spy.size() == 1; }));
}

RoomOptions twoIdleTables() {
    RoomOptions options;
    options.Seed = 5;
    options.CashTables = 2;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ScriptedUser = false;
    options.Timing.FirstHandMs = 10'000'000; // no hand is dealt: the tables only wait
    return options;
}

// The program over a room of two tables with windows of their own on the display.
struct ProgramWithTables {
    explicit ProgramWithTables(const std::function<void(IniFile&)>& settings = {})
        : Clock(1.0, 1), Room(Clock, twoIdleTables()), Platform(Room), Desktop(Room, 50, true),
          Program(writtenSettings(settings), ports(), &Messages) {}

    std::filesystem::path writtenSettings(const std::function<void(IniFile&)>& settings) {
        const std::filesystem::path path = settingsFilePath(Folder.path().toStdString());
        std::filesystem::create_directories(path.parent_path());
        IniFile file(path);
        if (settings) {
            settings(file);
        }
        return path;
    }
    PlatformPorts ports() {
        return {Platform.Windows, Platform.Browser, Platform.Shell, Sound, Clock, NumberFormat{}};
    }

    QTemporaryDir Folder;
    SystemClock Clock;
    PokerRoom Room;
    SimPlatform Platform;
    NullSound Sound;
    SimDesktopWindows Desktop;
    RecordingMessageBox Messages;
    DorvaneProgram Program;
};

bool told(const RecordingMessageBox& messages, const std::string& part) {
    for (const std::string& message : messages.Messages()) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(GlobalHotkeysTest, TheProgramsShortcutsPauseAndResumeAndBringTheNextWaitingTableForward) {
    ProgramWithTables fixture;
    EXPECT_TRUE(fixture.Program.hotkeyProblems().empty());
    fixture.Program.setupDialog().ShowMainWindow();
    QWidget& panels = *fixture.Program.mainWindow().Tables().panelContainer();
    ASSERT_TRUE(WaitUntil([&] { return panels.findChildren<AutoplayButton*>().size() == 2; },
                          std::chrono::seconds(20)));
    AutoplayButton* first = panels.findChildren<AutoplayButton*>().at(0);
    AutoplayButton* second = panels.findChildren<AutoplayButton*>().at(1);
    first->click();
    ASSERT_TRUE(first->isChecked());
    ASSERT_FALSE(second->isChecked());

    // A table window has the focus, as when the user has clicked it to play (a table
    // brought forward while Dorvane's own window is active leaves the keyboard there).
    const TableView table1 = fixture.Room.Tables().at(0);
    const TableView table2 = fixture.Room.Tables().at(1);
    fixture.Desktop.Window(table1.Id)->activateWindow();
    const WId window1 = fixture.Desktop.Window(table1.Id)->winId();
    const WId window2 = fixture.Desktop.Window(table2.Id)->winId();
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == window1; }));

    OtherClient keyboard;
    keyboard.chord({kControlL, kAltL, kKeyP});
    ASSERT_TRUE(WaitUntil([&] { return !first->isChecked(); }));
    EXPECT_TRUE(fixture.Program.trayIcon().paused());
    EXPECT_FALSE(second->isChecked());
    keyboard.chord({kControlL, kAltL, kKeyP});
    ASSERT_TRUE(WaitUntil([&] { return first->isChecked(); }));
    EXPECT_FALSE(fixture.Program.trayIcon().paused());
    EXPECT_FALSE(second->isChecked()); // never automated: a resume leaves it off

    // Both tables wait for the user, the first in front: the shortcut brings the second.
    AttentionQueue& line = fixture.Program.Core().Environment().Locks.Attention;
    line.Join(table1.Window, fixture.Clock.NowMs(), fixture.Clock.NowMs());
    line.Join(table2.Window, fixture.Clock.NowMs(), fixture.Clock.NowMs());
    keyboard.chord({kControlL, kAltL, kKeyN});
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == window2; }));
    EXPECT_EQ(line.Line(), (std::vector<WindowHandle>{table2.Window, table1.Window}));
    keyboard.chord({kControlL, kAltL, kKeyN});
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == window1; }));

    // None waiting: the user is told so.
    line.Leave(table1.Window, fixture.Clock.NowMs());
    line.Leave(table2.Window, fixture.Clock.NowMs());
    keyboard.chord({kControlL, kAltL, kKeyN});
    EXPECT_TRUE(
        WaitUntil([&] { return fixture.Program.trayIcon().lastMessage() == kNoTableWaiting; }));
}

TEST(GlobalHotkeysTest, TheUserIsToldOfAShortcutTakenOrUnreadableOnceTheMainWindowShows) {
    OtherClient other;
    other.grabKey(kCtrlAlt, kKeyP);
    ProgramWithTables fixture([](IniFile& file) {
        file.writeString(kHotkeysSection, kNextTableHotkeyKey, "Ctrl+Alt+Q+Z");
    });
    ASSERT_EQ(fixture.Program.hotkeyProblems().size(), 2u);
    EXPECT_FALSE(told(fixture.Messages, "No shortcut"));
    fixture.Program.setupDialog().ShowMainWindow();
    // No tray on this display: a message box says it.
    EXPECT_TRUE(told(fixture.Messages,
                     "No shortcut to pause or resume all autoplay: Ctrl+Alt+P cannot be used "
                     "(another program already uses it); change PauseAll in the [Hotkeys] "
                     "section of dorvane.ini.\nNo shortcut to bring the next waiting table to "
                     "the front: \"Ctrl+Alt+Q+Z\" is not a shortcut"));
    other.ungrabKey(kCtrlAlt, kKeyP);
}

} // namespace
