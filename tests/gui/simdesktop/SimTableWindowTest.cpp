// One simulated table's window: the action buttons of the user's turn, clicks that reach the
// room, the felt's seats, board and pot, and the dealer chat with suit symbols.
#include "gui/simdesktop/SimTableWindow.h"

#include "SimDesktopSteps.h"
#include "gui/base/AnsiQt.h"
#include "sim/ChatFormat.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Checks one table window against snapshots of a simulated room. A test steps the harness to some
// moment, takes a TableView and hands it to showView; clicks travel the other way, from a button
// into the room. Widgets are found by object name, so names such as FoldButton, ChatView or Seat0
// must stay in step with the window. Where a window is followed over a long stretch, a second one
// opened on the same room supplies the expected text. This array's order is the order in which
// shown buttons are listed and compared.
const char* const kActionButtons[] = {"FoldButton", "CheckButton", "CallButton", "BetButton",
                                      "RaiseButton"};

// The texts of the action buttons the window shows, top to bottom.
QStringList shownButtons(const SimTableWindow& window) {
    QStringList texts;
    for (const char* name : kActionButtons) {
        const auto* button = window.findChild<QPushButton*>(name);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. A missing button
        // is reported by name and then skipped, so the pointer is not used when null.
        EXPECT_NE(button, nullptr) << name;
        // isHidden looks at the button's own state, while isVisible also needs the window to be on
        // screen. The test of the user's turn never shows its window, so isVisible would give an
        // empty list there.
        if (button != nullptr && !button->isHidden()) {
            texts << button->text();
        }
    }
    return texts;
}

RoomOptions tournamentRoom() {
    RoomOptions options = RoomHarness::smallRoom();
    // Without cash tables the tournament table gets id 1, the id that stepToTurn and the tests
    // use.
    options.CashTables = 0;
    options.TournamentTable = true;
    return options;
}

QLabel* seatLabel(const SimTableWindow& window, int seat) {
    // Seat 3 is looked up as "Seat3". The result is null when there is no such label, so callers
    // assert before using it.
    return window.findChild<QLabel*>(QStringLiteral("Seat%1").arg(seat));
}

TEST(SimTableWindowTest, ShowsTheButtonsOfTheUsersTurn) {
    struct Case {
        const char* Name;
        RoomOptions Options;
        bool CanCheck;
        bool Chips;
    };
    const Case cases[] = {
        {"cash, checking allowed", RoomHarness::smallRoom(), true, false},
        {"cash, facing a bet", RoomHarness::smallRoom(), false, false},
        {"tournament, checking allowed", tournamentRoom(), true, true},
        {"tournament, facing a bet", tournamentRoom(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RoomHarness harness(c.Options);
        SimTableWindow window(*harness.Room, 1);
        // A snapshot from before the first step, so the window must start without buttons instead
        // of showing a default set.
        window.showView(harness.Table());
        EXPECT_TRUE(shownButtons(window).isEmpty()); // no turn yet

        ASSERT_TRUE(stepToTurn(harness, c.CanCheck));
        const TableView view = harness.Table();
        window.showView(view);
        if (c.CanCheck) {
            EXPECT_EQ(shownButtons(window), (QStringList{"Fold", "Check", "Bet"}));
        } else {
            // The call button carries the amount owed, so its expected text is built from the same
            // snapshot the window was given. Chips decides the format: cash amounts carry a dollar
            // sign, tournament amounts do not.
            const QString call =
                QStringLiteral("Call ") + fromAnsi(formatAmount(view.HeroToCall, c.Chips));
            EXPECT_EQ(shownButtons(window), (QStringList{"Fold", call, "Raise"}));
            EXPECT_EQ(call.contains('$'), !c.Chips) << call.toStdString();
            // Rules out a pass on an empty demand: a turn that faces a bet must have something to
            // call.
            EXPECT_GT(view.HeroToCall, 0);
        }
        EXPECT_EQ(window.windowTitle(), fromAnsi(view.Title));

        // Someone else's turn: the buttons go.
        ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Fold, 0}));
        window.showView(harness.Table());
        EXPECT_TRUE(shownButtons(window).isEmpty());
    }
}

TEST(SimTableWindowTest, AClickedButtonMakesTheUsersMoveInTheRoom) {
    using Check = std::function<void(const TableView& before, const TableView& after)>;
    const auto heroOf = [](const TableView& view) {
        // Needs a seated user: a negative HeroSeat turns into a huge index and at() throws instead
        // of reading outside the seats. The seat is returned as a copy, so it does not depend on
        // the view staying alive.
        return view.seats.at(static_cast<std::size_t>(view.HeroSeat));
    };
    const auto highestBet = [](const TableView& view) {
        // The largest bet of the street over all seats, the user's included, or 0 when nobody has
        // bet. With bets of 0, 50 and 100 it gives 100: a call would bring the user to exactly 100
        // and fail the greater-than check, while a raise goes above it and passes.
        std::int64_t bet = 0;
        for (const SeatView& seat : view.seats) {
            bet = std::max(bet, seat.StreetBet);
        }
        return bet;
    };
    struct Case {
        const char* Button;
        bool CanCheck;
        Check Expect;
    };
    const Case cases[] = {
        {"FoldButton", false,
         [&](const TableView&, const TableView& after) { EXPECT_TRUE(heroOf(after).Folded); }},
        {"FoldButton", true,
         [&](const TableView&, const TableView& after) { EXPECT_TRUE(heroOf(after).Folded); }},
        {"CallButton", false,
         [&](const TableView& before, const TableView& after) {
             EXPECT_FALSE(heroOf(after).Folded);
             // HeroToCall is what is still missing, not the full bet. With 50 already in and 50 to
             // call, the street bet must become 100.
             EXPECT_EQ(heroOf(after).StreetBet, heroOf(before).StreetBet + before.HeroToCall);
         }},
        {"RaiseButton", false,
         [&](const TableView& before, const TableView& after) {
             EXPECT_FALSE(heroOf(after).Folded);
             EXPECT_GT(heroOf(after).StreetBet, highestBet(before));
         }},
        {"CheckButton", true,
         [&](const TableView& before, const TableView& after) {
             EXPECT_FALSE(heroOf(after).Folded);
             EXPECT_EQ(heroOf(after).StreetBet, heroOf(before).StreetBet);
         }},
        {"BetButton", true,
         [&](const TableView& before, const TableView& after) {
             EXPECT_FALSE(heroOf(after).Folded);
             EXPECT_GT(heroOf(after).StreetBet, highestBet(before));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) +
                     (c.CanCheck ? ", checking allowed" : ", facing a bet"));
        // A new room and window for each case, since the click changes the hand and the next case
        // needs an untouched turn.
        RoomHarness harness;
        SimTableWindow window(*harness.Room, 1);
        // The window has to be on screen: the button's isVisible is asserted before the click, and
        // it is false for a child of a window that was never shown.
        window.show();
        ASSERT_TRUE(stepToTurn(harness, c.CanCheck));
        const TableView before = harness.Table();
        window.showView(before);
        auto* button = window.findChild<QPushButton*>(c.Button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);

        // Nothing steps the room between the click and this snapshot, so the difference from
        // before is the user's own move and the bets still belong to the same street.
        const TableView after = harness.Table();
        EXPECT_FALSE(after.HeroToAct);
        c.Expect(before, after);
        EXPECT_TRUE(shownButtons(window).isEmpty()); // gone at once, before the next snapshot
        // The room's own snapshot must agree with the buttons having gone and must not bring them
        // back.
        window.showView(after);
        EXPECT_TRUE(shownButtons(window).isEmpty());
    }
}

TEST(SimTableWindowTest, TheFeltShowsSeatsCardsButtonAndPot) {
    RoomHarness harness;
    SimTableWindow window(*harness.Room, 1);
    window.show();
    ASSERT_TRUE(stepToTurn(harness, false));
    TableView view = harness.Table();
    window.showView(view);
    // Both assertions protect what follows: HeroSeat is used as an index into the seats, and the
    // loop reads seats 0 to 5.
    ASSERT_GE(view.HeroSeat, 0);
    ASSERT_EQ(view.seats.size(), 6u);

    // Also the reference for the positions in the loop. Qt's y grows downwards, so the other seats
    // must have a smaller centre y than this label.
    const QLabel* hero = seatLabel(window, view.HeroSeat);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->text().contains(expectedCard(view.HeroCards[0])))
        << hero->text().toStdString();
    EXPECT_TRUE(hero->text().contains(expectedCard(view.HeroCards[1])));
    EXPECT_TRUE(hero->text().contains(fromAnsi(view.seats[view.HeroSeat].Name)));
    const QString suits = QStringLiteral("\u2663\u2666\u2665\u2660");
    for (int seat = 0; seat < 6; ++seat) {
        SCOPED_TRACE(seat);
        const QLabel* label = seatLabel(window, seat);
        ASSERT_NE(label, nullptr);
        const SeatView& shown = view.seats[static_cast<std::size_t>(seat)];
        EXPECT_TRUE(label->text().contains(fromAnsi(shown.Name)));
        EXPECT_TRUE(label->text().contains(fromAnsi(formatAmount(shown.Stack, false))));
        // Only the user's cards are face up; only the seat to act is outlined.
        if (seat != view.HeroSeat) {
            // Looks for any of the four suit symbols and not for particular cards, so a face-up
            // card at another seat fails the test whatever its rank.
            EXPECT_FALSE(std::any_of(suits.begin(), suits.end(),
                                     [&](QChar suit) { return label->text().contains(suit); }));
            // The user's seat sits at the bottom of the table.
            EXPECT_LT(label->geometry().center().y(), hero->geometry().center().y());
        }
        // stepToTurn stopped on the user's turn, so the seat to act is the user's own and the
        // property must be false at the other five.
        EXPECT_EQ(label->property("toAct").toBool(), seat == view.HeroSeat);
        // The dealer mark is matched together with its non-breaking spaces, because a bare D could
        // also occur in a player's name.
        EXPECT_EQ(label->text().contains(QStringLiteral("&nbsp;D&nbsp;")), seat == view.Button);
    }
    const auto* pot = window.findChild<QLabel*>("PotLabel");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->text(), QStringLiteral("Pot: ") + fromAnsi(formatAmount(view.Pot, false)));

    // The board: call or check along until a flop is dealt.
    ASSERT_TRUE(harness.stepFor(
        [&] {
            // The predicate plays as well as tests: it answers the user's turns so that the hand
            // can reach a flop. A fold would end the user's part, so it checks when it can and
            // calls otherwise.
            const TableView now = harness.Table();
            if (now.HeroToAct) {
                harness.Room->UserAct(1, {now.HeroCanCheck ? MoveKind::Check : MoveKind::Call, 0});
            }
            // Three or more cards, since the step that ends the wait may already find a turn or
            // river. HandRunning leaves out a board that remains from a finished hand.
            return now.HandRunning && now.Board.size() >= 3;
        },
        600000));
    // Taken again, because the predicate's snapshot was local to it. The board is compared with
    // the same view that the window is given.
    view = harness.Table();
    window.showView(view);
    const auto* board = window.findChild<QLabel*>("BoardLabel");
    ASSERT_NE(board, nullptr);
    for (const Card card : view.Board) {
        EXPECT_TRUE(board->text().contains(expectedCard(card))) << board->text().toStdString();
    }
}

TEST(SimTableWindowTest, TheChatShowsTheHoleCardLineWithSuitSymbols) {
    RoomHarness harness;
    SimTableWindow window(*harness.Room, 1);
    window.show();
    // A few hands first, so that the chat is longer than its view.
    ASSERT_TRUE(harness.stepFor(
        [&] {
            const TableView now = harness.Table();
            if (now.HeroToAct) {
                // Folding each turn moves quickly through the hands. The wait ends only in a
                // running hand in which the user holds cards, as HeroCards is read below.
                harness.Room->UserAct(1, {MoveKind::Fold, 0});
            }
            return now.HandsDealt >= 4 && now.HeroDealt && now.HandRunning;
        },
        3600000));
    const TableView view = harness.Table();
    window.showView(view);

    const auto chatCard = [](Card card) {
        return fromAnsi(cardRankText(card)) + expectedCard(card).back();
    };
    const QString line = QStringLiteral("DEALER: Your hole cards are ") +
                         chatCard(view.HeroCards[0]) + QStringLiteral(" ") +
                         chatCard(view.HeroCards[1]);
    const auto* chat = window.findChild<QTextEdit*>("ChatView");
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isReadOnly());
    EXPECT_TRUE(chat->toPlainText().contains(line)) << chat->toPlainText().toStdString();
    // The symbols must be characters in the text; a picture would be missing from the plain text.
    EXPECT_FALSE(chat->toHtml().contains(QStringLiteral("<img"), Qt::CaseInsensitive));
    // Scrolled to the newest line.
    const QScrollBar* bar = chat->verticalScrollBar();
    // A maximum above 0 means that the chat is longer than its view. Without this, the next check
    // would hold trivially as 0 equal to 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

RoomOptions watchedRoom() {
    RoomOptions options = RoomHarness::smallRoom();
    // With no cash table the CDPoker table gets id 1, the table the test follows.
    options.CashTables = 0;
    options.CDPokerTables = 1;
    return options;
}

RoomOptions forgetfulRoom() {
    RoomOptions options = RoomHarness::smallRoom();
    options.MaxPageChars = 3000; // less than the window shows: forgets lines every hand
    return options;
}

QString chatText(const SimTableWindow& window) {
    const auto* chat = window.findChild<QTextEdit*>("ChatView");
    // A missing chat gives an empty string and not a crash. The tests check for empty text
    // separately, so that it cannot pass as a match.
    return chat != nullptr ? chat->toPlainText() : QString();
}

// The chat as a window opened now shows it.
QString freshChat(PokerRoom& room, int tableId = 1) {
    // Shown before it gets its view, since a hidden window puts off laying out its chat. The
    // window ends with this function, so the text is returned by value.
    SimTableWindow fresh(room, tableId);
    fresh.show();
    // Ids start at 1 and closed tables stay in the list, so table 1 is at index 0 and table 2 at
    // index 1. An id the room does not have makes at() throw.
    fresh.showView(room.Tables().at(static_cast<std::size_t>(tableId - 1)));
    return chatText(fresh);
}

TEST(SimTableWindowTest, TheChatFollowedLineByLineReadsAsAFreshWindowShowsIt) {
    const struct {
        const char* Name;
        RoomOptions Options;
    } cases[] = {
        {"Mansion table", RoomHarness::smallRoom()},
        {"CDPoker table, lines as paragraphs", watchedRoom()},
        {"a page that forgets its front", forgetfulRoom()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RoomHarness harness(c.Options);
        SimTableWindow window(*harness.Room, 1);
        window.show();
        int checks = 0;
        ASSERT_TRUE(harness.stepFor(
            [&] {
                const TableView now = harness.Table();
                // Every snapshot goes to the same window, so its chat grows piece by piece, while
                // the fresh window gets all of it at once.
                window.showView(now);
                // Now and then (every check costs a window) the text is compared.
                if (now.ChatLines % 37 == 0) {
                    ++checks;
                    const QString fresh = freshChat(*harness.Room);
                    const QString followed = chatText(window);
                    // Needed because every string ends with an empty one: if the fresh chat were
                    // empty, the comparison below would pass without comparing anything.
                    EXPECT_FALSE(fresh.isEmpty());
                    // The followed window may still hold older lines in front, so only its end has
                    // to match the fresh one.
                    EXPECT_TRUE(followed.endsWith(fresh))
                        << followed.right(300).toStdString() << "\n---\n"
                        << fresh.right(300).toStdString();
                    // The view stays short however long the table runs.
                    EXPECT_LE(followed.size(), 3 * fresh.size() + 1000);
                }
                // A failure ends the stepping at once instead of repeating the mismatch for the
                // rest of ten hands. The wait then returns true, but the recorded failure still
                // fails the test.
                return now.HandsDealt >= 10 || ::testing::Test::HasFailure();
            },
            7200000));
        // Shows that the comparison really ran several times, since line counts could miss the
        // multiples of 37.
        EXPECT_GT(checks, 3);
        const QScrollBar* bar = window.findChild<QTextEdit*>("ChatView")->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum());
    }
}

// Everything the felt's labels show, seat by seat, then board and pot.
QString feltText(const SimTableWindow& window) {
    QString text;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Each text is stored with its label's name, so two windows compare equal only when the
        // same labels show the same things.
        text += label->objectName() + QLatin1Char('=') + label->text() + QLatin1Char('\n');
    }
    return text;
}

TEST(SimTableWindowTest, AWindowOffScreenCatchesUpWithItsChatAndFeltWhenShownAgain) {
    const struct {
        const char* Name;
        std::function<void(SimTableWindow&)> PutAway;
        std::function<void(SimTableWindow&)> BringBack;
    } cases[] = {
        {"hidden", [](SimTableWindow& window) { window.hide(); },
         [](SimTableWindow& window) { window.show(); }},
        {"minimised", [](SimTableWindow& window) { window.ShowMinimized(true); },
         [](SimTableWindow& window) { window.ShowMinimized(false); }},
        {"minimised, then switched to", [](SimTableWindow& window) { window.ShowMinimized(true); },
         [](SimTableWindow& window) { window.bringToFront(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RoomHarness harness;
        SimTableWindow window(*harness.Room, 1);
        window.show();
        // Two hands give the window a chat and felt worth comparing before it is put away; an
        // empty chat could not show that nothing was added.
        ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandsDealt >= 2; }, 600000));
        window.showView(harness.Table());
        const QString before = chatText(window);
        ASSERT_FALSE(before.isEmpty());
        const QString feltBefore = feltText(window);

        c.PutAway(window);
        const std::uint64_t lines = harness.Table().ChatLines;
        ASSERT_TRUE(harness.stepFor(
            [&] {
                // The window goes on receiving views while it is away, as it would from regular
                // passes. At least 20 new chat lines make sure there is something to catch up on.
                window.showView(harness.Table());
                return harness.Table().ChatLines >= lines + 20;
            },
            600000));
        // Nothing laid out or drawn while nobody sees it.
        EXPECT_EQ(chatText(window), before);
        EXPECT_EQ(feltText(window), feltBefore);

        // No showView follows, so the window has to catch up by itself on coming back. The room is
        // not stepped either, so a fresh window shows the same moment.
        c.BringBack(window);
        EXPECT_TRUE(chatText(window).endsWith(freshChat(*harness.Room)));
        // Together with the match above, this proves that the chat moved on and did not just keep
        // its old text.
        EXPECT_NE(chatText(window), before);
        SimTableWindow fresh(*harness.Room, 1);
        fresh.show();
        fresh.showView(harness.Table());
        // The felt must match exactly, unlike the chat, because it shows only the present state
        // and keeps no older lines.
        EXPECT_EQ(feltText(window), feltText(fresh));
        EXPECT_NE(feltText(window), feltBefore);
    }
}

} // namespace

namespace {

// A table raised for the user takes the keyboard only from another table or from no window of
// the program: while one of Dorvane's own windows is active, what the user types goes on
// reaching that window.
TEST(SimTableWindowTest, ATableBroughtToTheFrontLeavesTheKeyboardWithDorvanesOwnWindow) {
    RoomHarness harness;
    SimTableWindow table(*harness.Room, 1);
    table.show();
    QWidget dialog;
    dialog.setObjectName("SettingsForm");
    // The dialog is the parent and deletes the field, so no delete is needed here.
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    // Typing stops halfway through a value, so that a switch of focus at this point would show in
    // the finished text.
    QTest::keyClicks(field, "1,");

    table.bringToFront();
    // Gives a late activation 50 ms to arrive, so that the check does not pass merely because it
    // came too early.
    QTest::qWait(50);
    // The raise still counts although the table did not get the keyboard.
    EXPECT_EQ(table.timesBroughtToFront(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    // Sent to whichever widget has the focus and not to the field by name. Had the table taken the
    // keyboard, the 5 would go elsewhere and the field would still read "1,".
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(field->text(), "1,5");

    // From another table the switch takes the keyboard, as before.
    SimTableWindow other(*harness.Room, 1);
    // A second window on the same table is enough here, since what matters is that the active
    // window is a table window and not the dialog.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    table.bringToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
}

} // namespace
