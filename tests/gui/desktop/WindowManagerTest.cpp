// Dorvane's windows and the simulated room's under a real window manager (xfwm4 on a
// private X display): the titles it shows, the functions it offers in the title bar and on
// Alt+F4, minimising and the switch that restores, and which window is in front at the
// first start.
#include "XProperties.h"

#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/session/SessionWindow.h"
#include "gui/settings/KeepChartWindow.h"
#include "gui/settings/RankChart.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/simdesktop/SimDesktopWindows.h"
#include "gui/simdesktop/SimTableWindow.h"
#include "gui/update/UpdateDialog.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/RoomHarness.h"
#include "sim/SimPlatform.h"
#include "support/RecordingUserOutput.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

RoomOptions quietRoom() {
    RoomOptions options;
    options.Seed = 5;
    options.CashTables = 1;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = false;
    options.ScriptedUser = false;
    options.Timing.FirstHandMs = 10'000'000;
    return options;
}

// The program's windows over a simulated room, on the X display.
struct ProgramOnDisplay {
    ProgramOnDisplay()
        : Clock(20.0, 1), Room(Clock, quietRoom()), Platform(Room),
          Program(
              settingsFilePath(Folder.path().toStdString()),
              {Platform.Windows, Platform.Browser, Platform.Shell, Sound, Clock, NumberFormat{}},
              &Messages) {}

    QTemporaryDir Folder;
    SystemClock Clock;
    PokerRoom Room;
    SimPlatform Platform;
    NullSound Sound;
    RecordingMessageBox Messages;
    DorvaneProgram Program;
};

// Saves the whole screen when DORVANE_SCREENSHOTS names a folder, to look at by eye.
void saveScreen(const QString& name) {
    const QString folder = qEnvironmentVariable("DORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
    }
}

const QStringList kButtonActions = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                    "_NET_WM_ACTION_MAXIMIZE_VERT"};
// The functions a window asks its window manager for (Motif hints): moving, and closing.
constexpr unsigned kFunctionMove = 0x4;
constexpr unsigned kFunctionClose = 0x20;

} // namespace

TEST(WindowManagerTest, MainWindowAndSettingsHaveTheirOwnTitlesAndNoTitleBarButtons) {
    ProgramOnDisplay fixture;
    MainWindow& main = fixture.Program.mainWindow();
    main.show();
    main.ShowSettings();
    QWidget& settings = fixture.Program.settingsDialog();
    for (QWidget* window : {static_cast<QWidget*>(&main), &settings}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_TRUE(waitUntilManaged(window->winId()));
        const QStringList allowed = allowedActions(window->winId());
        EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_MOVE")) << allowed.join(' ').toStdString();
        for (const QString& action : kButtonActions) {
            EXPECT_FALSE(allowed.contains(action)) << allowed.join(' ').toStdString() << "; "
                                                   << motifHints(window->winId()).toStdString();
        }
        // xfwm4 lists closing among the allowed actions whatever a window asks; the window
        // asks to be moved only, so the window manager draws no close box.
        const std::optional<unsigned> functions = motifFunctions(window->winId());
        ASSERT_TRUE(functions.has_value()) << motifHints(window->winId()).toStdString();
        EXPECT_EQ(*functions & (kFunctionMove | kFunctionClose), kFunctionMove);
        EXPECT_TRUE(hasIcon(window->winId()));
    }
    EXPECT_EQ(windowName(main.winId()), "Dorvane");
    EXPECT_EQ(windowName(settings.winId()), "Settings");
    QTest::qWait(300);
    saveScreen("main-and-settings");

    // The update dialog keeps its close box; its caption is its own as well.
    fixture.Program.updateDialog().show();
    const WId update = fixture.Program.updateDialog().winId();
    ASSERT_TRUE(waitUntilManaged(update));
    EXPECT_TRUE(allowedActions(update).contains("_NET_WM_ACTION_CLOSE"));
    EXPECT_NE(motifFunctions(update).value_or(0) & kFunctionClose, 0u);
    EXPECT_FALSE(windowName(update).contains("Dorvane"));
    fixture.Program.updateDialog().hide();
}

TEST(WindowManagerTest, ChartsAndTheSessionOpenBesideTheirWindowInFrontAndOffItsControls) {
    ProgramOnDisplay fixture;
    MainWindow& main = fixture.Program.mainWindow();
    main.show();
    main.ShowSettings();
    SettingsDialog& settings = fixture.Program.settingsDialog();
    ASSERT_TRUE(waitUntilManaged(settings.winId()));
    const QRect screen = settings.screen()->availableGeometry();
    struct Companion {
        const char* name;
        std::function<void()> open;
        QWidget& window;
        QWidget& anchor;
        QWidget* controls; // what the window must leave uncovered
        // Whether the anchor's right part holds no controls (the settings' help panel), so
        // that even with no room on either side its controls stay uncovered.
        bool rightPartIsHelp;
    };
    const Companion companions[] = {
        {"keep chart", [&] { settings.findChild<QPushButton*>("KeepChartButton")->click(); },
         settings.keepChart(), settings, settings.findChild<QWidget*>("PageControl1"), true},
        {"hand ranks", [&] { settings.findChild<QPushButton*>("BitBtn1")->click(); },
         fixture.Program.rankChart(), settings, settings.findChild<QWidget*>("PageControl1"), true},
        {"session", [&] { main.ShowSession(); }, fixture.Program.sessionWindow(), main,
         main.Tables().panelContainer(), false},
    };
    for (const Companion& companion : companions) {
        // Where its window stands: room on the right; then, for the settings, in the middle
        // of the screen, where a companion can only cover the help panel's side.
        std::vector<int> lefts = {40};
        if (companion.rightPartIsHelp) {
            lefts.push_back((screen.width() - companion.anchor.frameGeometry().width()) / 2);
        }
        for (const int left : lefts) {
            SCOPED_TRACE(std::string(companion.name) + " beside a window at " +
                         std::to_string(left));
            ASSERT_NE(companion.controls, nullptr);
            companion.anchor.move(left, 60);
            ASSERT_TRUE(WaitUntil([&] { return companion.anchor.frameGeometry().left() == left; }));
            companion.open();
            ASSERT_TRUE(waitUntilManaged(companion.window.winId()));
            QTest::qWait(300);
            const QRect controls(companion.controls->mapToGlobal(QPoint(0, 0)),
                                 companion.controls->size());
            const QRect shown = companion.window.frameGeometry();
            EXPECT_FALSE(shown.intersects(controls));
            EXPECT_TRUE(screen.contains(shown));
            if (left == 40) {
                EXPECT_FALSE(shown.intersects(companion.anchor.frameGeometry()));
            }
            const QList<WId> order = stackingOrder();
            EXPECT_GT(order.indexOf(companion.window.winId()),
                      order.indexOf(companion.anchor.winId()));
            saveScreen(QString("%1-beside-%2").arg(companion.name).arg(left));
            companion.window.close();
        }
    }
}

TEST(WindowManagerTest, TheRoomsTableWindowsCarryTheRoomsTitlesAndIcon) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 1;
    options.CDPokerTables = 1;
    RoomHarness harness(options);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    ASSERT_EQ(desktop.Windows().size(), 2u);
    for (SimTableWindow* window : desktop.Windows()) {
        const TableView view = harness.Table(window->TableId());
        SCOPED_TRACE(view.Title);
        ASSERT_TRUE(waitUntilManaged(window->winId()));
        EXPECT_EQ(windowName(window->winId()), QString::fromStdString(view.Title));
        EXPECT_TRUE(hasIcon(window->winId()));
        EXPECT_FALSE(window->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    }
}

TEST(WindowManagerTest, AMinimisedTableWindowStaysDownUntilTheSwitchToItRestoresIt) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 3;
    RoomHarness harness(options);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    SimTableWindow* window = desktop.Window(1);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(desktop.Window(2), nullptr);
    ASSERT_NE(desktop.Window(3), nullptr);
    const WId id = window->winId();
    const WId other = desktop.Window(2)->winId();
    ASSERT_TRUE(waitUntilManaged(id));
    ASSERT_TRUE(WaitUntil([&] { return WindowState(id) == "Normal"; }));
    // The third table in front, so that the switch to the second below is a change to see.
    harness.Room->bringToFront(harness.Table(3).Window);
    desktop.Refresh();
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == desktop.Window(3)->winId(); }));

    // Minimised by the user: iconic on the desktop, and the room knows.
    window->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return WindowState(id) == "Iconic"; }));
    EXPECT_TRUE(harness.Table(1).Minimized);

    // Nothing brings it back by itself, nor a switch to another table: once that switch has
    // taken effect (the other table has the focus), it is still down.
    harness.Room->bringToFront(harness.Table(2).Window);
    desktop.Refresh();
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == other; }));
    EXPECT_EQ(WindowState(id), "Iconic");

    // The alert's switch to its table restores it and puts it in front with the focus.
    harness.Room->bringToFront(harness.Table(1).Window);
    desktop.Refresh();
    EXPECT_TRUE(WaitUntil([&] { return WindowState(id) == "Normal"; }));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == id; }));
    EXPECT_TRUE(
        WaitUntil([&] { return !stackingOrder().isEmpty() && stackingOrder().last() == id; }));
    EXPECT_FALSE(harness.Table(1).Minimized);
    QTest::qWait(300);
    saveScreen("restored-table");
}

TEST(WindowManagerTest, ATableRaisedForTheUserComesAboveADorvaneDialogThatKeepsTheKeyboard) {
    RoomHarness harness(RoomHarness::smallRoom());
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    SimTableWindow* table = desktop.Window(1);
    ASSERT_NE(table, nullptr);
    const WId tableId = table->winId();
    ASSERT_TRUE(waitUntilManaged(tableId));

    // A Dorvane dialog the user is typing in, over the table.
    QDialog dialog;
    dialog.setWindowTitle("Settings");
    auto* field = new QLineEdit(&dialog);
    dialog.setGeometry(table->geometry().adjusted(20, 20, -20, -20));
    dialog.show();
    dialog.activateWindow();
    field->setFocus();
    const WId dialogId = dialog.winId();
    ASSERT_TRUE(waitUntilManaged(dialogId));
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == dialogId; }));
    ASSERT_TRUE(WaitUntil([&] { return stackingOrder().last() == dialogId; }));

    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }));
    // The alert brings the table to the front: above the dialog, which keeps the focus.
    harness.Room->bringToFront(harness.Table(1).Window);
    desktop.Refresh();
    const auto tableOverTheTypingDialog = [&] {
        return stackingOrder().last() == tableId && ActiveWindow() == dialogId &&
               QApplication::focusWidget() == field;
    };
    EXPECT_TRUE(WaitUntil(tableOverTheTypingDialog))
        << "front " << stackingOrder().last() << ", active " << ActiveWindow() << ", table "
        << tableId << ", dialog " << dialogId;
    // Still so once the window manager has settled.
    QTest::qWait(300);
    EXPECT_TRUE(tableOverTheTypingDialog());
    saveScreen("table-over-settings");
}

TEST(WindowManagerTest, TheSetupDialogStaysInFrontOfTheTablesThatOpenAtTheFirstStart) {
    QTemporaryDir data;
    QProcess program;
    // Ended however the test ends.
    struct Ender {
        QProcess& Program;
        ~Ender() {
            Program.terminate();
            if (!Program.waitForFinished(10'000)) {
                Program.kill();
                Program.waitForFinished();
            }
        }
    } ender{program};
    program.start(DORVANE_EXECUTABLE, {"--data", data.path(), "--seed", "4", "--speed", "4"});
    ASSERT_TRUE(program.waitForStarted());
    const auto named = [](const QString& title) {
        for (const WId window : stackingOrder()) {
            if (windowName(window) == title) {
                return window;
            }
        }
        return WId(0);
    };
    // The room's windows: every window but the dialog (the main window is still hidden).
    const auto tables = [&] {
        int count = 0;
        for (const WId window : stackingOrder()) {
            count += windowName(window) != "Select Poker Site" ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return named("Select Poker Site") != 0; }));
    const WId dialog = named("Select Poker Site");
    // The first start opens the other room's table (the Mansion client starts with the
    // dialog's Start), and the dialog stays in front of it.
    ASSERT_TRUE(WaitUntil([&] { return tables() > 0; }, std::chrono::seconds(20)));
    // The table is fully on the desktop (the window manager has mapped it) before the dialog
    // is looked at, so that a table taking the front late cannot slip past the test.
    WId table = 0;
    for (const WId window : stackingOrder()) {
        table = window != dialog ? window : table;
    }
    ASSERT_TRUE(waitUntilManaged(table));
    ASSERT_TRUE(WaitUntil([&] { return WindowState(table) == "Normal"; }));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == dialog; }));
    EXPECT_EQ(stackingOrder().last(), dialog);
    EXPECT_TRUE(hasIcon(dialog));
    saveScreen("first-start");
}
