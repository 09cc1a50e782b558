// The windows of a simulated room: one per open table, raised when the room brings its table
// to the front, closed with its table, closing its table when the user closes it, and left
// alone while nothing changes.
#include "gui/simdesktop/SimDesktopWindows.h"

#include "SimDesktopSteps.h"
#include "gui/base/AnsiQt.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Runs a simulated room and a SimDesktopWindows side by side and checks that the set of windows
// follows the room's tables, and that closing or minimising a window reaches the room. Most tests
// pass 0 as the second constructor argument and call Refresh themselves, so a test changes the
// room first and looks at the windows after the next pass; the timer test passes 10 and lets the
// event loop do that work. The harness is declared before the desktop, so the desktop is destroyed
// first and its room outlives it.
RoomOptions everyKindOfTable() {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    options.TournamentTable = true;
    options.CDPokerTables = 1;
    return options;
}

TEST(SimDesktopWindowsTest, OpensAWindowForEveryOpenTableCaptionedWithItsTitle) {
    RoomHarness harness(everyKindOfTable());
    SimDesktopWindows desktop(*harness.Room, 0, false);
    std::vector<int> opened;
    // Assigned before the first Refresh, because windows are opened in that pass and an opening
    // before the assignment would go unrecorded. The ids arrive in opening order, which the test
    // expects to be 1, 2, 3, 4.
    desktop.WindowOpened = [&](SimTableWindow& window) { opened.push_back(window.TableId()); };

    desktop.Refresh();
    const std::vector<TableView> tables = harness.Room->Tables();
    // Two cash tables, one tournament table and one CDPoker table make 4. A different count stops
    // the test here, before the windows are compared table by table.
    ASSERT_EQ(tables.size(), 4u);
    ASSERT_EQ(desktop.Windows().size(), tables.size());
    EXPECT_EQ(opened, (std::vector<int>{1, 2, 3, 4}));
    for (const TableView& view : tables) {
        SCOPED_TRACE(view.Title);
        SimTableWindow* window = desktop.Window(view.Id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("SimTableWindow"));
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle(), fromAnsi(view.Title));
        EXPECT_FALSE(window->isVisible()); // kept hidden until asked
    }

    // Later passes open nothing new.
    harness.runFor(5000);
    desktop.Refresh();
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_EQ(desktop.Windows().size(), 4u);

    desktop.setWindowsShown(true);
    for (SimTableWindow* window : desktop.Windows()) {
        EXPECT_TRUE(window->isVisible());
    }
}

TEST(SimDesktopWindowsTest, AWatchedTableNeverShowsActionButtons) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 0;
    options.TournamentTable = false;
    options.CDPokerTables = 1;
    RoomHarness harness(options);
    // The last argument has the windows shown. This matters here: a child of a hidden window is
    // never visible, so with false the button check below would pass whatever the buttons did.
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    SimTableWindow* window = desktop.Window(1);
    ASSERT_NE(window, nullptr);
    int handsSeen = 0;
    // The body sets hand from the room's count of dealt hands, so the loop ends at the first
    // snapshot with at least 3 hands dealt, having looked at the buttons after each step of 500.
    for (std::int64_t hand = 0; hand < 3;) {
        harness.runFor(500);
        desktop.Refresh();
        const TableView view = harness.Table();
        // Adds one for each snapshot taken while a hand runs, so a single long hand can count many
        // times. The check after the loop needs just one, to show that the buttons were looked at
        // during play.
        handsSeen += view.HandRunning ? 1 : 0;
        hand = view.HandsDealt;
        for (auto* button : window->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
        }
    }
    EXPECT_GT(handsSeen, 0);
}

// An alert is looked for only after a Refresh, since that pass carries it from the room to the
// window. Window 1 is expected at 0 after the first and second pass and at 1 after the fourth;
// window 2 at 1 from the second pass on.
TEST(SimDesktopWindowsTest, RaisesAWindowWhenTheRoomBringsItsTableToTheFront) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    RoomHarness harness(options);
    // Brought to the front before any window was open: a new window answers only later ones.
    harness.Room->bringToFront(harness.Table(1).Window);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    std::vector<int> raised;
    desktop.Refresh();
    ASSERT_EQ(desktop.Windows().size(), 2u);
    EXPECT_EQ(desktop.Window(1)->timesBroughtToFront(), 0);

    harness.Room->bringToFront(harness.Table(2).Window);
    desktop.Refresh();
    EXPECT_EQ(desktop.Window(1)->timesBroughtToFront(), 0);
    EXPECT_EQ(desktop.Window(2)->timesBroughtToFront(), 1);

    desktop.Refresh(); // nothing new
    EXPECT_EQ(desktop.Window(2)->timesBroughtToFront(), 1);

    // Several alerts between two passes raise once.
    harness.Room->bringToFront(harness.Table(1).Window);
    harness.Room->bringToFront(harness.Table(1).Window);
    desktop.Refresh();
    EXPECT_EQ(desktop.Window(1)->timesBroughtToFront(), 1);
    EXPECT_EQ(desktop.Window(2)->timesBroughtToFront(), 1);
}

TEST(SimDesktopWindowsTest, ATableTheRoomClosesLosesItsWindowAndItsReplacementGetsOne) {
    RoomHarness harness;
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    // A QPointer turns null when its object is destroyed, so the check after the next pass proves
    // that the window is gone and not merely hidden. A plain pointer would dangle there.
    QPointer<SimTableWindow> window = desktop.Window(1);
    ASSERT_FALSE(window.isNull());

    ASSERT_TRUE(harness.Room->closeTable(1));
    desktop.Refresh();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(desktop.Window(1), nullptr);
    EXPECT_TRUE(desktop.Windows().empty());

    // The room keeps listing a closed table, so the replacement makes two entries: table 1,
    // closed, and table 2, open. Ids are not reused, and the desktop holds a window for the open
    // one alone.
    ASSERT_TRUE(harness.stepFor([&] { return harness.Room->Tables().size() == 2; }, 60000));
    desktop.Refresh();
    ASSERT_EQ(desktop.Windows().size(), 1u);
    EXPECT_EQ(desktop.Windows()[0]->TableId(), 2);
    EXPECT_EQ(desktop.Windows()[0]->windowTitle(), fromAnsi(harness.Table(2).Title));
}

TEST(SimDesktopWindowsTest, ClosingAWindowClosesItsTable) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    RoomHarness harness(options);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    QPointer<SimTableWindow> window = desktop.Window(2);
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(harness.Table(2).Open);

    // The room is asked about table 2 before any further Refresh, so closing the window must reach
    // the room directly. The pass afterwards has only the window itself left to clear away.
    EXPECT_TRUE(window->close());

    EXPECT_FALSE(harness.Table(2).Open);
    EXPECT_TRUE(harness.Table(1).Open);
    desktop.Refresh();
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(desktop.Windows().size(), 1u);
    EXPECT_EQ(desktop.Windows()[0]->TableId(), 1);
}

TEST(SimDesktopWindowsTest, APassWithNothingNewLeavesTheWindowAlone) {
    RoomHarness harness;
    SimDesktopWindows desktop(*harness.Room, 0, true);
    // Stops where the user faces a bet, so that the Call further down is a legal move that changes
    // both the seat and the chat.
    ASSERT_TRUE(stepToTurn(harness, false));
    desktop.Refresh();
    SimTableWindow* window = desktop.Window(1);
    ASSERT_NE(window, nullptr);
    const TableView view = harness.Table();
    auto* chat = window->findChild<QTextEdit*>("ChatView");
    auto* seat = window->findChild<QLabel*>(QStringLiteral("Seat%1").arg(view.HeroSeat));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(seat, nullptr);
    // The markers are texts the window would not write itself. If a pass rewrites either widget
    // its marker disappears, which makes an otherwise invisible redraw show up.
    chat->setPlainText(QStringLiteral("marker"));
    seat->setText(QStringLiteral("marker"));

    desktop.Refresh(); // the room stands still: the window neither redraws nor reads the chat
    EXPECT_EQ(chat->toPlainText(), QStringLiteral("marker"));
    EXPECT_EQ(seat->text(), QStringLiteral("marker"));

    ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Call, 0}));
    desktop.Refresh();
    EXPECT_NE(chat->toPlainText(), QStringLiteral("marker"));
    EXPECT_NE(seat->text(), QStringLiteral("marker"));
}

TEST(SimDesktopWindowsTest, ItsTimerFollowsTheRoom) {
    RoomHarness harness;
    // With an interval of 10 the test never calls Refresh. No window exists straight after
    // construction, because a timer fires only once events are processed, which qWaitFor does
    // while it waits.
    SimDesktopWindows desktop(*harness.Room, 10, false);
    EXPECT_TRUE(desktop.Windows().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Window(1) != nullptr; }, 5000));
    ASSERT_TRUE(harness.Room->closeTable(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Window(1) == nullptr; }, 5000));
}

TEST(SimDesktopWindowsTest, AMinimisedWindowStaysDownUntilTheRoomSwitchesToItsTable) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    RoomHarness harness(options);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    desktop.Refresh();
    SimTableWindow* window = desktop.Window(1);
    ASSERT_NE(window, nullptr);

    // The user minimises the window: the room learns it, and later passes leave it down.
    window->showMinimized();
    // Read before the next Refresh: the window reports its new state to the room at once.
    // Otherwise the following pass would find a table the room thinks is up and could restore it.
    EXPECT_TRUE(harness.Table(1).Minimized);
    harness.runFor(3000);
    desktop.Refresh();
    EXPECT_TRUE(window->isMinimized());

    // A switch to another table leaves it down; a switch to its own table restores it.
    harness.Room->bringToFront(harness.Table(2).Window);
    desktop.Refresh();
    EXPECT_TRUE(window->isMinimized());
    // This switch has to do three things in one pass: restore the window, clear the minimised
    // state in the room, and count as one raise. The earlier switch to table 2 must not have added
    // to this count.
    harness.Room->bringToFront(harness.Table(1).Window);
    desktop.Refresh();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(harness.Table(1).Minimized);
    EXPECT_EQ(window->timesBroughtToFront(), 1);
}

TEST(SimDesktopWindowsTest, ATableTheUserMinimisedInTheRoomIsMinimisedOnScreen) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Minimize);
    // A rate of 1.0 has the table minimised by the time its first hand runs. No Refresh has
    // happened by then, so the window is created for a table that is already down and must take
    // that state from the room.
    options.Rates.MinimizePerHand = 1.0;
    RoomHarness harness(options);
    SimDesktopWindows desktop(*harness.Room, 0, true);
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandRunning; }, 600000));
    desktop.Refresh();
    SimTableWindow* window = desktop.Window(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isMinimized());
    ASSERT_TRUE(harness.Room->setTableMinimized(1, false));
    desktop.Refresh();
    EXPECT_FALSE(window->isMinimized());
}

TEST(SimDesktopWindowsTest, TablesOpeningWhileADialogWaitsOpenBehindItWithoutTheFocus) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    RoomHarness harness(options);
    QDialog dialog;
    dialog.show();
    // The dialog must really be active before the tables open; otherwise finding it active at the
    // end would say nothing about whether they took the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SimDesktopWindows desktop(*harness.Room, 0, true);
    // Set before the first Refresh, which opens the windows. It goes on returning the dialog after
    // the dialog is hidden, so a widget that is no longer visible must not hold back a table
    // opening later.
    desktop.WindowToKeepInFront = [&dialog] { return &dialog; };
    desktop.Refresh();
    ASSERT_EQ(desktop.Windows().size(), 2u);
    for (SimTableWindow* window : desktop.Windows()) {
        EXPECT_TRUE(window->isVisible());
        // Only this opening is without the focus; later switches to the table activate it.
        EXPECT_FALSE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    // Activation can arrive late through the event loop, so it gets 50 ms to show up before the
    // active window is checked.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);

    // Once the dialog is answered, a new table opens as the room's windows do.
    dialog.hide();
    ASSERT_TRUE(harness.Room->closeTable(1));
    desktop.Refresh();
    // Two tables, one of them closed but still listed, plus the replacement make 3, and the
    // replacement has id 3.
    ASSERT_TRUE(harness.stepFor([&] { return harness.Room->Tables().size() == 3; }, 60000));
    desktop.Refresh();
    SimTableWindow* replacement = desktop.Window(3);
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(replacement));
}

} // namespace
