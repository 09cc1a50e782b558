// The simulated room as a whole: clicks that act on the user's turn, the room folding a user
// who does not act, the scripted user, reproducible runs, the faults, and the room's thread
// under other threads' calls.
#include "RoomHarness.h"

#include "platform/SystemClock.h"
#include "sim/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

namespace {

// Steps to the user's next turn at table 1 that shows a button with this text, passing the
// turns that do not by calling or checking.
WindowHandle stepToTurnWith(RoomHarness& harness, const std::string& text) {
    // Gives up after 200 turns, or as soon as ten minutes of room time pass without a turn. The
    // caller then gets kNoWindow and has to check for it.
    for (int turns = 0; turns < 200; ++turns) {
        if (!harness.stepFor([&] { return harness.HeroToAct(); }, 600000)) {
            return kNoWindow;
        }
        if (const WindowHandle button = harness.turnButton(text)) {
            return button;
        }
        // Ends the unwanted turn so that the next pass waits for a new one. It checks where that
        // is free and calls otherwise, which keeps the user in the hand and lets later streets
        // offer other buttons.
        harness.Room->UserAct(1,
                              {harness.Table().HeroCanCheck ? MoveKind::Check : MoveKind::Call, 0});
    }
    return kNoWindow;
}

// Counts overlapping matches too, because the search resumes one character after the last hit.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(PokerRoomTest, AClickOnALiveActionButtonActsAtOnce) {
    // The lines for Call, Raise and Bet end in a space because an amount follows that the test
    // does not fix.
    const struct {
        const char* Button;
        const char* Line; // the start of the dealer's line for the user's move
    } cases[] = {{"Fold", "DEALER: hero folds"},
                 {"Check", "DEALER: hero checks"},
                 {"Call", "DEALER: hero calls "},
                 {"Raise", "DEALER: hero raises to "},
                 {"Bet", "DEALER: hero bets "}};
    for (const auto& c : cases) {
        RoomHarness harness;
        const WindowHandle button = stepToTurnWith(harness, c.Button);
        ASSERT_NE(button, kNoWindow) << c.Button;
        // Counted before the click, so the check below asks for exactly one new line whatever the
        // page already held.
        const std::size_t before = countOf(harness.Html(), c.Line);
        harness.Platform->Windows.Click(button);
        // The clock is not stepped between the click and these checks, so the move has to be
        // carried out inside Click itself.
        EXPECT_EQ(countOf(harness.Html(), c.Line), before + 1) << c.Button;
        EXPECT_FALSE(harness.HeroToAct());
        const auto texts = harness.buttonTexts(harness.Table().Window);
        // The "Pot" button marks an open turn of the user's. It has to go together with the button
        // that was clicked, or a reader of the window would take the turn for a live one.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Pot"), 0);
        EXPECT_FALSE(harness.Platform->Windows.isWindow(button));
        const auto clicks = harness.eventsNamed("click");
        // The turns passed on the way went through UserAct and leave no click event, so exactly
        // one is expected.
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].at("control"), c.Button);
        EXPECT_EQ(clicks[0].at("acted"), true);
    }
}

TEST(PokerRoomTest, ClicksThatDoNotActChangeNothingButAreJudged) {
    RoomHarness harness;
    ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
    const std::string before = harness.Html();
    // Four targets that make no move: a bet-size button, the chat view, no window at all, and a
    // handle that belongs to nothing. Each adds one to Wrong, while the turn and the page stay as
    // they were.
    const WindowHandle pot = harness.turnButton("Pot");
    harness.Platform->Windows.Click(pot);
    harness.Platform->Windows.Click(harness.Table().Browser);
    harness.Platform->Windows.Click(kNoWindow);
    harness.Platform->Windows.Click(123456789);
    EXPECT_TRUE(harness.HeroToAct());
    EXPECT_EQ(harness.Html(), before);
    EXPECT_EQ(harness.Room->Counts().Wrong, 4);
    EXPECT_EQ(harness.Room->Counts().Checked + harness.Room->Counts().Folded, 0);
}

TEST(PokerRoomTest, TheRoomFoldsAUserWhoDoesNotActInTime) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Timing.UserTimeLimitMs = 20000;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor(
        [&] { return harness.HeroToAct() && harness.Table().CurrentStreet == Street::PreFlop; },
        600000));
    const std::int64_t start = harness.Table().TurnStartMs;
    const std::string hand = harness.Table().HandNumber;
    // The condition is never true, so this runs right up to one millisecond before the limit.
    // Together with the step to start + 20000 it pins the limit to the exact millisecond.
    harness.stepUntil([] { return false; }, start + 19999);
    EXPECT_TRUE(harness.HeroToAct());
    EXPECT_EQ(harness.Table().HandNumber, hand);
    harness.stepUntil([&] { return !harness.HeroToAct(); }, start + 20000);
    EXPECT_FALSE(harness.HeroToAct());
    const std::string html = harness.Html();
    // Searches for the last timeout line and then for a fold after it, so a fold from an earlier
    // hand cannot satisfy the check.
    const auto late = html.rfind("DEALER: hero did not act in time");
    ASSERT_NE(late, std::string::npos);
    EXPECT_NE(html.find("DEALER: hero folds", late), std::string::npos);

    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_EQ(counts.Timeouts, 1);
    EXPECT_EQ(counts.Missed, 1); // every hand is rejected here
    ASSERT_EQ(harness.eventsNamed("user_timeout").size(), 1u);
    // A timeout is also judged as a missed turn, and the event says how it was missed.
    EXPECT_EQ(harness.eventsNamed("missed").at(0).at("how"), "timeout");
}

TEST(PokerRoomTest, TheScriptedUserPlaysAlertedTurnsAndEveryTurnAfterTheFlop) {
    RoomOptions options = RoomHarness::smallRoom();
    options.ScriptedUser = true;
    // Settings that keep each hand make the pre-flop turns ones the user should be alerted to.
    // That is why the later timeouts are counted as KeptUnalerted.
    options.PlaySettingsSource = [] { return keepEverything(); };
    RoomHarness harness(options);

    // An alert before the flop: the user acts within their delay.
    ASSERT_TRUE(harness.stepFor(
        [&] { return harness.HeroToAct() && harness.Table().CurrentStreet == Street::PreFlop; },
        600000));
    harness.Clock.Advance(200);
    // Bringing the table to the front is the alert. The scripted user's delay runs from this
    // moment, not from the opening of the turn 200 ms earlier.
    harness.Platform->Windows.bringToFront(harness.Table().Window);
    const std::int64_t alerted = harness.Clock.NowMs();
    // The upper end of the delay is checked by the wait of 1500 ms and the lower end by the 300 ms
    // below.
    ASSERT_TRUE(harness.stepFor([&] { return !harness.HeroToAct(); }, 1500));
    EXPECT_GE(harness.Clock.NowMs(), alerted + 300);
    EXPECT_EQ(harness.Room->Counts().Alerts, 1);
    EXPECT_EQ(harness.Room->Counts().UserActions, 1);

    // Left alone for a long while: pre-flop turns time out, later turns are played.
    harness.runFor(30 * 60 * 1000);
    const RefereeCounts counts = harness.Room->Counts();
    int preFlopTimeouts = 0;
    for (const auto& event : harness.eventsNamed("user_timeout")) {
        EXPECT_EQ(event.at("street"), "PreFlop");
        ++preFlopTimeouts;
    }
    EXPECT_EQ(counts.Timeouts, preFlopTimeouts);
    EXPECT_GT(counts.Timeouts, 20);
    EXPECT_EQ(counts.KeptUnalerted, counts.Timeouts);
    EXPECT_GT(counts.UserActions, 1); // turns after the flop (after a free big blind)
    EXPECT_EQ(counts.Wrong, 0);
    EXPECT_GT(counts.HeroHands, 20);
}

TEST(PokerRoomTest, ARunIsDeterminedByItsSeed) {
    // Returns the pages and the events of a whole run as text, so that two runs can be compared
    // byte for byte.
    const auto run = [](std::uint64_t seed) {
        RoomOptions options = RoomHarness::smallRoom(seed);
        options.CashTables = 2;
        options.TournamentTable = true;
        options.CDPokerTables = 1;
        options.ScriptedUser = true;
        options.Faults = FaultSet::all();
        // Sets a rate at which tables close and reopen during the run, so the replacements are
        // part of what has to repeat.
        options.Rates.ClosePerHand = 0.05;
        RoomHarness harness(options);
        harness.runFor(20 * 60 * 1000);
        std::string all;
        for (const TableView& table : harness.Room->Tables()) {
            all += table.Title + "\n";
            if (table.Open) {
                // Reading is part of the run: with all faults on, a read can meet the hang fault.
                // It does so in the same place in both runs because the reads come in the same
                // order. A closed table has no page and adds just its title.
                all += harness.Platform->Browser.readBodyProperty(table.Browser, "innerHTML");
            }
        }
        std::string events;
        for (const auto& event : harness.Events) {
            events += event.dump() + "\n";
        }
        return std::make_pair(all, events);
    };
    const auto first = run(5);
    const auto again = run(5);
    const auto other = run(6);
    // Guards against a comparison of nearly empty runs, which would be equal without proving
    // anything.
    EXPECT_GT(first.first.size(), 100000u);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, other.first);
}

TEST(PokerRoomTest, TablesDoNotShareTheirCards) {
    // The same seed with one table more: the first table deals the same hands.
    const auto firstTableHands = [](int tables) {
        RoomOptions options = RoomHarness::smallRoom(9);
        options.CashTables = tables;
        RoomHarness harness(options);
        std::vector<std::string> hands;
        // The lambda runs the room first and then returns the events by value. The loop keeps that
        // returned list alive until it ends.
        for (const auto& event : [&] {
                 harness.runFor(30 * 60 * 1000);
                 return harness.eventsNamed("hand_dealt");
             }()) {
            // Hands of the other tables are skipped; just the first table's cards are compared
            // between the two runs.
            if (event.at("table") == harness.Table(1).TableName) {
                hands.push_back(event.at("cards").dump());
            }
        }
        return hands;
    };
    const auto alone = firstTableHands(1);
    const auto withOthers = firstTableHands(3);
    ASSERT_GT(alone.size(), 20u);
    // The two runs need not deal equally many hands in the half hour, so the shorter list is
    // compared with the beginning of the longer one.
    const std::size_t shared = std::min(alone.size(), withOthers.size());
    EXPECT_TRUE(std::equal(alone.begin(), alone.begin() + static_cast<std::ptrdiff_t>(shared),
                           withOthers.begin()));
}

TEST(PokerRoomTest, HandNumbersGrowAndDigitNamesAreOptional) {
    for (const bool digits : {true, false}) {
        RoomOptions options = RoomHarness::smallRoom();
        options.CashTables = 3;
        options.DigitChatNames = digits;
        RoomHarness harness(options);
        harness.runFor(5 * 60 * 1000);
        int digitNames = 0;
        for (const TableView& table : harness.Room->Tables()) {
            // Adds 1 for a name with a digit in it. Of the three tables exactly one has such a
            // name when the option is on, and none when it is off.
            digitNames += std::regex_search(table.ChatName, std::regex("[0-9]"));
            const std::string html =
                harness.Platform->Browser.readBodyProperty(table.Browser, "innerHTML");
            // The "<" after the digits makes the match end where the line ends, so the whole hand
            // number is captured.
            const std::regex start("DEALER: Game starts, " + table.ChatName + ", hand #([0-9]+)<");
            long long previous = 0;
            int starts = 0;
            for (auto it = std::sregex_iterator(html.begin(), html.end(), start);
                 it != std::sregex_iterator(); ++it) {
                // Numbers have to rise strictly within a table; how they relate between tables is
                // not checked.
                EXPECT_GT(std::stoll((*it)[1]), previous);
                previous = std::stoll((*it)[1]);
                ++starts;
            }
            // Without this, a pattern that matched nothing would let the check on growing numbers
            // pass unused.
            EXPECT_GT(starts, 5) << table.Title;
        }
        EXPECT_EQ(digitNames, digits ? 1 : 0);
    }
}

TEST(PokerRoomTest, CloseFaultReplacesTheTableWithANewWindow) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Close);
    options.Rates.ClosePerHand = 1.0;
    RoomHarness harness(options);
    // Copied before the close, because the old handles and the old title are needed after the room
    // has changed its own view of the table.
    const TableView first = harness.Table(1);
    ASSERT_TRUE(harness.stepFor([&] { return !harness.Table(1).Open; }, 60000));
    EXPECT_FALSE(harness.Platform->Windows.isWindow(first.Window));
    EXPECT_FALSE(harness.Platform->Windows.isWindow(first.Browser));
    EXPECT_EQ(harness.Platform->Browser.readBodyProperty(first.Browser, "innerHTML"), "");
    // Its page is let go (a long run closes hundreds of tables); its count of lines stays.
    EXPECT_EQ(harness.Room->chatTail(1, 1000000), "");
    EXPECT_GT(harness.Table(1).ChatLines, 0u);
    ASSERT_EQ(harness.eventsNamed("fault").at(0).at("kind"), "close");
    EXPECT_EQ(harness.eventsNamed("table_closed").size(), 1u);

    const std::int64_t closedAt = harness.Clock.NowMs();
    ASSERT_TRUE(harness.stepFor([&] { return harness.Room->Tables().size() == 2; }, 10000));
    // The replacement appears exactly one reopen delay after the close. The closed table keeps its
    // place in the list, so the new one has id 2 and the list holds both.
    EXPECT_EQ(harness.Clock.NowMs(), closedAt + options.Timing.ReopenDelayMs);
    const TableView second = harness.Table(2);
    EXPECT_TRUE(second.Open);
    EXPECT_NE(second.Window, first.Window);
    EXPECT_NE(second.Title, first.Title);
    EXPECT_TRUE(std::regex_search(second.Title, std::regex("^Table [0-9]+ - ")));
    EXPECT_EQ(harness.Room->Counts().Tables, 2);
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table(2).HandsDealt > 0; }, 10000));
}

TEST(PokerRoomTest, ATurnCutShortByAClosedTableIsNotMissed) {
    RoomHarness harness;
    ASSERT_TRUE(harness.stepFor(
        [&] { return harness.HeroToAct() && harness.Table().CurrentStreet == Street::PreFlop; },
        600000));
    // The handles are taken before the close so that each control can be shown to have gone with
    // its table.
    const auto buttons = harness.Table().TurnControls;
    const WindowHandle picked = harness.turnButton(harness.Table().HeroCanCheck ? "Check" : "Fold");
    ASSERT_NE(picked, kNoWindow);
    // The first call closes the table and returns true; a second call finds it closed already and
    // returns false.
    ASSERT_TRUE(harness.Room->closeTable(1));
    EXPECT_FALSE(harness.Room->closeTable(1));
    for (const WindowHandle button : buttons) {
        EXPECT_FALSE(harness.Platform->Windows.isWindow(button));
    }
    harness.runFor(1000);
    RefereeCounts counts = harness.Room->Counts();
    // A turn ended by a close has its own count, so it does not appear among the missed ones.
    EXPECT_EQ(counts.ClosedTurns, 1);
    EXPECT_EQ(counts.Missed, 0);
    // The assistant decided before the close: its click on the control it picked arrives
    // late, acts on nothing and is not held against it; a second one is.
    harness.Platform->Windows.Click(picked);
    counts = harness.Room->Counts();
    EXPECT_EQ(counts.ClicksAfterClose, 1);
    EXPECT_EQ(counts.Wrong, 0);
    EXPECT_EQ(counts.Folded + counts.Checked, 0);
    harness.Platform->Windows.Click(picked);
    EXPECT_EQ(harness.Room->Counts().Wrong, 1);
    // The event of the first late click carries the mark that led to its being excused.
    EXPECT_EQ(harness.eventsNamed("click").at(0).at("afterClose"), true);
}

TEST(PokerRoomTest, RecreateFaultGivesTheChatViewANewHandleAndKeepsThePage) {
    // The gap rate picks the variant: at 0 the new view is there at once, at 1 the view is missing
    // for a while first.
    for (const double gap : {0.0, 1.0}) {
        RoomOptions options = RoomHarness::smallRoom();
        options.Faults.Add(FaultKind::Recreate);
        options.Rates.RecreatePerHand = 1.0;
        options.Rates.RecreateGap = gap;
        RoomHarness harness(options);
        const WindowHandle old = harness.Table().Browser;
        // This also stops when the handle has become kNoWindow, so in the gap variant the page
        // read next is empty and the later size check asks nothing of it. Without a gap it
        // requires that no text was lost.
        ASSERT_TRUE(harness.stepFor([&] { return harness.Table().Browser != old; }, 60000));
        const std::string before =
            harness.Platform->Browser.readBodyProperty(harness.Table().Browser, "innerHTML");
        EXPECT_FALSE(harness.Platform->Windows.isWindow(old));
        EXPECT_EQ(harness.Platform->Browser.readBodyProperty(old, "innerHTML"), "");
        const auto fault = harness.eventsNamed("fault").at(0);
        EXPECT_EQ(fault.at("kind"), "recreate");
        if (gap == 0.0) {
            EXPECT_NE(harness.Table().Browser, kNoWindow);
            EXPECT_EQ(fault.at("gapMs"), 0);
        } else {
            // Away for a while: the chain ends in nothing, then in a new window.
            EXPECT_EQ(harness.Table().Browser, kNoWindow);
            ASSERT_TRUE(
                harness.stepFor([&] { return harness.Table().Browser != kNoWindow; }, 3000));
            // The new handle is larger than the old one, so a reader still holding the old handle
            // cannot reach the new window by accident.
            EXPECT_GT(harness.Table().Browser, old);
        }
        const WindowHandle now = harness.Table().Browser;
        EXPECT_EQ(harness.Platform->Windows.ClassName(now), "Internet Explorer_Server");
        const std::string html = harness.Platform->Browser.readBodyProperty(now, "innerHTML");
        // The page still opens with the table's welcome line, which shows that the earlier text
        // moved along to the new window.
        EXPECT_EQ(html.rfind("<DIV><FONT color=#000080>DEALER: Welcome to ", 0), 0u);
        EXPECT_GE(html.size(), before.size());
    }
}

TEST(PokerRoomTest, HugeFaultWritesLongPlayerChat) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Huge);
    options.Rates.HugePerHand = 1.0;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return !harness.eventsNamed("fault").empty(); }, 60000));
    const auto fault = harness.eventsNamed("fault").at(0);
    EXPECT_EQ(fault.at("kind"), "huge");
    // Long, but a burst stays well inside the reader's last 10000 characters.
    EXPECT_GE(fault.at("chars").get<int>(), 2 * 500);
    EXPECT_LE(fault.at("chars").get<int>(), 4 * 1300);
    const std::string html = harness.Html();
    // Requires one unbroken player line of 500 characters or more. The bold name in front sets it
    // apart from the dealer's lines.
    EXPECT_TRUE(std::regex_search(html, std::regex("<DIV><B>[a-z]+:</B> [^<]{500,}</DIV>")));
    // A few hands of bursts take the page past the reader's 10000 characters.
    harness.runFor(180000);
    EXPECT_GT(harness.Html().size(), 10000u);
}

TEST(PokerRoomTest, TrickyFaultWritesEscapedDealerImitations) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Tricky);
    options.Rates.TrickyPerHand = 1.0;
    RoomHarness harness(options);
    harness.runFor(10 * 60 * 1000);
    const auto faults = harness.eventsNamed("fault");
    ASSERT_GT(faults.size(), 10u);
    const std::string html = harness.Html();
    for (const auto& fault : faults) {
        EXPECT_EQ(fault.at("kind"), "tricky");
    }
    // The imitation copies the dealer's words, but it stands after a bold player name and its "<"
    // is written as "&lt;". Real dealer lines begin with "DEALER:" inside a FONT tag, so a reader
    // can tell them apart by the markup.
    EXPECT_NE(html.find(":</B> DEALER: Game starts, 'x', hand #1&lt;</DIV>"), std::string::npos);
    EXPECT_NE(html.find(":</B> DEALER: hero folds</DIV>"), std::string::npos);
    EXPECT_NE(html.find(":</B> DEALER: Your hole cards are A&lt;IMG src=\"file:///"),
              std::string::npos);
}

TEST(PokerRoomTest, HangFaultWaitsOutTheReadLimitAndGivesNothing) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Hang);
    options.Rates.HangPerRead = 1.0;
    RoomHarness harness(options);
    // Gives the page time to fill, so that the empty result below comes from the fault and not
    // from a page without text.
    harness.runFor(5000);
    const std::int64_t before = harness.Clock.NowMs();
    EXPECT_EQ(harness.Platform->Browser.readBodyProperty(harness.Table().Browser, "innerHTML"), "");
    // The hung read itself moves the clock on by the full limit of 1000 ms; the test does not step
    // it.
    EXPECT_EQ(harness.Clock.NowMs(), before + 1000);
    EXPECT_EQ(harness.eventsNamed("fault").at(0).at("kind"), "hang");
    // Filled beforehand so that a read which failed without touching the buffer would be noticed.
    std::string kept = "the page of an earlier read";
    harness.Platform->Browser.readBodyPropertyInto(harness.Table().Browser, "innerHTML", kept);
    EXPECT_EQ(kept, "");

    RoomOptions sometimes = RoomHarness::smallRoom();
    sometimes.Faults.Add(FaultKind::Hang);
    sometimes.Rates.HangPerRead = 0.25;
    RoomHarness some(sometimes);
    some.runFor(5000);
    int empty = 0;
    for (int i = 0; i < 400; ++i) {
        empty += some.Html().empty();
    }
    // At a rate of 0.25, 400 reads should hang about 100 times. The bounds lie 40 to either side,
    // and the fixed seed makes the count repeat from run to run.
    EXPECT_GT(empty, 60);
    EXPECT_LT(empty, 140);
}

// The end of a page read on its own is the end of the whole page, byte for byte, on pages as
// the room writes them under its tricky faults (Windows-1252 letters, escaped chat, bare
// lines after <BR>, floods) and past their limit, where the front is forgotten: cut inside a
// tag, at a line break and anywhere else, for both forms of both rooms.
TEST(PokerRoomTest, TheEndOfAPageReadAloneIsTheEndOfTheWholePage) {
    RoomOptions options = RoomHarness::smallRoom(5);
    options.CDPokerTables = 1;
    // Faults that change the page's text. Hang is not among them: the whole read and the tail read
    // would each draw for it, and one could come back empty while the other did not.
    for (const FaultKind kind :
         {FaultKind::Huge, FaultKind::Tricky, FaultKind::Ansi, FaultKind::TableNames,
          FaultKind::PlayerNames, FaultKind::Flood, FaultKind::Markup}) {
        options.Faults.Add(kind);
    }
    // A low limit, so that pages can reach it within the 120 steps of 4 seconds and lose their
    // front.
    options.MaxPageChars = 30000;
    RoomHarness harness(options);
    int insideTag = 0;
    int highBytes = 0;
    std::size_t longest = 0;
    for (int step = 0; step < 120; ++step) {
        harness.runFor(4000);
        for (const int id : {1, 2}) {
            const WindowHandle browser = harness.Table(id).Browser;
            for (const char* property : {"innerHTML", "innerText", "outerHTML"}) {
                const std::string whole =
                    harness.Platform->Browser.readBodyProperty(browser, property);
                longest = std::max(longest, whole.size());
                // Covers a cut one byte to each side of 10000, a limit equal to the page's own
                // length, and one above the 30000 the page is limited to, where the whole text has
                // to come back.
                const std::size_t limits[] = {1, 9999, 10000, 10001, whole.size(), 40000};
                for (const std::size_t limit : limits) {
                    std::string tail = "an earlier read";
                    harness.Platform->Browser.readBodyTailInto(browser, property, limit, tail);
                    // With 12000 characters and a limit of 10000 the expected text starts at 2000;
                    // a shorter page is expected whole.
                    const std::string expected =
                        whole.substr(whole.size() > limit ? whole.size() - limit : 0);
                    ASSERT_EQ(tail, expected) << property << " " << limit << " at step " << step;
                    const std::size_t open = expected.find('<');
                    const std::size_t close = expected.find('>');
                    // A ">" that comes before any "<" means that the cut fell inside a tag.
                    insideTag += close != std::string::npos && close < open;
                    // Testing the top bit works whether char is signed or not.
                    highBytes += std::any_of(expected.begin(), expected.end(),
                                             [](char c) { return (c & 0x80) != 0; });
                }
            }
        }
    }
    // The run met what the comparison is about.
    EXPECT_GT(longest, options.MaxPageChars * 3 / 4);
    EXPECT_GT(insideTag, 0);
    EXPECT_GT(highBytes, 0);
}

// A read of the page's end is the same read as a whole one: the hang fault draws for it
// alike, so a run's faults do not depend on how its monitors read.
TEST(PokerRoomTest, ATailReadMeetsTheHangFaultAsAWholeReadDoes) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Hang);
    options.Rates.HangPerRead = 0.25;
    // Two rooms with the same options and the same steps. Each gets one read per pass, in the same
    // order, so read number i meets the same draw in both.
    RoomHarness whole(options);
    RoomHarness tail(options);
    whole.runFor(5000);
    tail.runFor(5000);
    int hung = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string page = whole.Html();
        std::string end = "an earlier read";
        tail.Platform->Browser.readBodyTailInto(tail.Table().Browser, "innerHTML", 10000, end);
        // After a hang the page is empty, so the tail has to be empty as well; text left in the
        // buffer would show up here.
        ASSERT_EQ(end, page.substr(page.size() > 10000 ? page.size() - 10000 : 0)) << i;
        hung += page.empty();
    }
    // About 50 of the 200 reads should hang. A count near zero would mean that the fault was
    // hardly compared.
    EXPECT_GT(hung, 20);
    // Hung reads cost time, so equal clocks show that the tail reads waited as long as the whole
    // ones.
    EXPECT_EQ(whole.Clock.NowMs(), tail.Clock.NowMs());
}

// A monitor keeps one buffer for all its reads: each read replaces the whole of it, with the
// page or with nothing.
TEST(PokerRoomTest, AReadIntoAKeptBufferReplacesAllOfIt) {
    RoomHarness harness;
    harness.runFor(5000);
    const WindowHandle browser = harness.Table().Browser;
    // Two properties that give the page, then three reads that give nothing: a property with no
    // result, a window that is not the chat view, and no window.
    const struct {
        WindowHandle Window;
        const char* Property;
        std::string Expected;
    } cases[] = {
        {browser, "innerHTML", harness.Html()},
        {browser, "innerText", harness.Platform->Browser.readBodyProperty(browser, "innerText")},
        {browser, "outerHTML", ""},
        {harness.Table().Window, "innerHTML", ""},
        {kNoWindow, "innerHTML", ""},
    };
    // If the page were empty, all the cases would expect nothing and a read that just cleared the
    // buffer would pass.
    ASSERT_FALSE(cases[0].Expected.empty());
    for (const auto& c : cases) {
        std::string buffer(400000, 'x'); // longer than any page
        harness.Platform->Browser.readBodyPropertyInto(c.Window, c.Property, buffer);
        EXPECT_EQ(buffer, c.Expected) << c.Property;
    }
}

// A clock moved by hand whose waits last a real millisecond: the room's thread waits between
// its wake-ups instead of spinning.
class SteppedClock : public ManualClock {
public:
    // Ignores the room time asked for. Room time moves just when the test calls set or Advance.
    std::chrono::nanoseconds realDuration(std::int64_t) override {
        return std::chrono::milliseconds(1);
    }
};

TEST(PokerRoomTest, TimeInWhichTheRoomsProcessDidNotRunCountsAsStalled) {
    // Each step moves the clock on, then a call comes into the room: its thread wakes within
    // 250 room ms of any call, so a longer step is time the process was kept from the CPU.
    const struct {
        const char* Name;
        std::vector<std::int64_t> StepsMs;
        // The sum of what each step has beyond 250 ms. A step of exactly 250 adds nothing; 400,
        // 100 and 1250 give 150 + 0 + 1000 = 1150.
        std::int64_t StalledMs;
    } cases[] = {
        {"steps within the thread's longest wait", {250, 250, 100, 250}, 0},
        {"one long step", {1000}, 750},
        {"long and short steps", {400, 100, 1250}, 150 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SteppedClock clock;
        clock.set(1000);
        RoomOptions options = RoomHarness::smallRoom(5);
        options.HandsPerTable = 1;
        PokerRoom room(clock, options);
        room.Start();
        (void)room.clientFrozenFor(0);
        // The call before this loop marks the starting time at 1000. The call after each step
        // brings the room to the new time, so the steps are measured one by one instead of as one
        // long gap.
        for (const std::int64_t step : c.StepsMs) {
            clock.Advance(step);
            (void)room.clientFrozenFor(0);
        }
        // The thread is stopped before the count is read, so it can no longer change.
        room.stop();
        EXPECT_EQ(room.Counts().StalledMs, c.StalledMs);
    }
}

TEST(PokerRoomTest, AStoppedRoomCountsNoStall) {
    // Driven step by step (tests, a replay), the room's clock jumps as it is told.
    SteppedClock clock;
    PokerRoom room(clock, RoomHarness::smallRoom(5));
    room.Start();
    room.stop();
    clock.Advance(60000);
    (void)room.clientFrozenFor(0);
    // With no thread running, pump does the room's due work on the caller's thread. The jump of
    // 60000 ms before it would count as a stall in a running room.
    room.pump();
    EXPECT_EQ(room.Counts().StalledMs, 0);
}

TEST(PokerRoomTest, TheRoomThreadRunsBesideReadersAndClickers) {
    SystemClock clock(400.0, 3);
    RoomOptions options = RoomHarness::smallRoom(21);
    options.CashTables = 2;
    options.TournamentTable = true;
    options.CDPokerTables = 1;
    options.ScriptedUser = true;
    options.Faults = FaultSet::all();
    // Atomic because the sink is called while other threads are at work. It is declared before the
    // room, so it outlives the room that refers to it.
    std::atomic<int> events{0};
    options.EventSink = [&](const nlohmann::json&) { events.fetch_add(1); };
    PokerRoom room(clock, options);
    SimPlatform platform(room);
    room.Start();
    room.Start(); // a second start changes nothing

    // A stand-in for the monitors: reads every table's page, scans for the "Pot" button and
    // clicks where the check or fold control sits, brings tables to the front.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread monitor([&] {
        while (!done.load()) {
            for (const WindowHandle window : platform.Windows.topLevelWindows()) {
                if (platform.Windows.ClassName(window) != "TNGAME") {
                    continue;
                }
                // Walks down to the chat view by class name, one level at a time. A table can
                // close or lose its view during the walk, so each lookup may receive the empty
                // handle of the one before, and the read at the end may give nothing.
                WindowHandle view = window;
                for (const char* name : {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                                         "Shell DocObject View", "Internet Explorer_Server"}) {
                    view = platform.Windows.findChildWindow(view, name);
                }
                if (!platform.Browser.readBodyProperty(view, "innerHTML").empty()) {
                    reads.fetch_add(1);
                }
                WindowHandle fold = kNoWindow;
                bool pot = false;
                for (const WindowHandle child : platform.Windows.descendantWindows(window)) {
                    const auto rect = platform.Windows.windowRectInParent(child);
                    pot = pot || platform.Windows.WindowText(child) == "Pot";
                    // The control is found by its place in the window and not by its text, so this
                    // works for both check and fold.
                    if (rect && rect->Left == 264 && rect->Bottom == 526) {
                        fold = child;
                    }
                }
                // The control may not have been found even though "Pot" was seen. The click then
                // goes to kNoWindow, which acts on nothing.
                if (pot) {
                    platform.Windows.bringToFront(window);
                    platform.Windows.Click(fold);
                }
            }
        }
    });
    // No ASSERT stands between here and the join: leaving the test early would destroy a running
    // std::thread, which ends the process.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Read while the room's thread and the monitor are both busy, which is part of what is tested.
    const RefereeCounts during = room.Counts();
    const auto tables = room.Tables();
    done.store(true);
    // The monitor is joined before the room is stopped and both are destroyed, since it uses the
    // platform and, through it, the room.
    monitor.join();
    room.stop();
    room.stop();

    EXPECT_GT(during.Hands, 4);
    EXPECT_GT(reads.load(), 10);
    // Two cash tables, one tournament and one CDPoker table. Replacements for closed tables can
    // add to the list, hence at least four.
    EXPECT_GE(tables.size(), 4u);
    EXPECT_GT(events.load(), 10);
    // Stopped: the room no longer moves.
    const RefereeCounts after = room.Counts();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(room.Counts(), after);
}

TEST(PokerRoomTest, SwitchingOneFaultOnDoesNotMoveAnother) {
    // Returns the times of the recreate faults alone, so runs with different fault sets can be
    // compared.
    const auto recreateTimes = [](FaultSet faults) {
        RoomOptions options = RoomHarness::smallRoom(17);
        options.Faults = faults;
        options.Rates.RecreatePerHand = 0.3;
        options.Rates.HugePerHand = 0.5;
        options.Rates.TrickyPerHand = 0.5;
        RoomHarness harness(options);
        harness.runFor(20 * 60 * 1000);
        std::vector<std::int64_t> times;
        for (const auto& fault : harness.eventsNamed("fault")) {
            if (fault.at("kind") == "recreate") {
                times.push_back(fault.at("time"));
            }
        }
        return times;
    };
    const auto alone = recreateTimes(FaultSet().Add(FaultKind::Recreate));
    // Makes sure that the comparison below is not between two empty lists.
    EXPECT_GT(alone.size(), 3u);
    // Holds just as long as each fault draws its chances independently of the others. With one
    // shared stream, the extra draws for huge and tricky would shift the recreate times.
    EXPECT_EQ(recreateTimes(
                  FaultSet().Add(FaultKind::Recreate).Add(FaultKind::Huge).Add(FaultKind::Tricky)),
              alone);
}

TEST(PokerRoomTest, FaultListsAsTheCommandLineGivesThem) {
    EXPECT_EQ(parseFaultList(""), FaultSet());
    EXPECT_EQ(parseFaultList("all"), FaultSet::all());
    EXPECT_EQ(parseFaultList("hang, close"), FaultSet().Add(FaultKind::Hang).Add(FaultKind::Close));
    // Names the full set, so a kind added to FaultSet::all() has to be listed here too or this
    // check fails.
    EXPECT_EQ(parseFaultList("recreate,huge,tricky,hang,close,lag,chatlag,hidden,allin,chain,ansi,"
                             "cdpoker,nofocus,minimise,reuse,tablenames,playernames,flood,markup,"
                             "freeze"),
              FaultSet::all());
    EXPECT_EQ(parseFaultList("tablenames, playernames,flood,markup"),
              FaultSet()
                  .Add(FaultKind::TableNames)
                  .Add(FaultKind::PlayerNames)
                  .Add(FaultKind::Flood)
                  .Add(FaultKind::Markup));
    // The name on the command line is spelt "minimise", while the enumerator is Minimize.
    EXPECT_EQ(parseFaultList("minimise").value().kinds(), std::vector{FaultKind::Minimize});
    EXPECT_EQ(parseFaultList("nofocus").value().kinds(), std::vector{FaultKind::NoFocus});
    EXPECT_EQ(parseFaultList("freeze").value().kinds(), std::vector{FaultKind::Freeze});
    // One bad entry refuses the whole list: an unknown name, a capital letter or an empty item
    // between commas. An empty string is different and gives the empty set.
    EXPECT_EQ(parseFaultList("hang,slow"), std::nullopt);
    EXPECT_EQ(parseFaultList("Hang"), std::nullopt);
    EXPECT_EQ(parseFaultList("hang,,close"), std::nullopt);
}

namespace {

TEST(PokerRoomLimitTest, EachTableStopsAfterItsHandsAndTheRoomIsFinished) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    options.ScriptedUser = true;
    options.HandsPerTable = 3;
    RoomHarness harness(options);
    EXPECT_FALSE(harness.Room->Finished());
    ASSERT_TRUE(harness.stepFor([&] { return harness.Room->Finished(); }, 30 * 60 * 1000));
    EXPECT_EQ(harness.Table(1).HandsDealt, 3);
    EXPECT_EQ(harness.Table(2).HandsDealt, 3);
    // Finished means that the last hand has been played out, not just that it has been dealt.
    EXPECT_FALSE(harness.Table(1).HandRunning);
    // Nothing more is dealt, however long the tables stay open.
    harness.runFor(10 * 60 * 1000);
    // Two tables with three hands each give six, and the ten further minutes add none.
    EXPECT_EQ(harness.eventsNamed("hand_dealt").size(), 6u);
    EXPECT_TRUE(harness.Room->Finished());
}

} // namespace

namespace {

TEST(PokerRoomLimitTest, AReplacementTableDealsWhatTheClosedOneHadLeft) {
    RoomOptions options = RoomHarness::smallRoom();
    options.ScriptedUser = true;
    options.HandsPerTable = 3;
    RoomHarness harness(options);
    // Closes the table as soon as its first hand is dealt. That hand counts against the limit even
    // if it was cut short, so the replacement has 3 - 1 = 2 left.
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table(1).HandsDealt == 1; }, 10 * 60 * 1000));
    ASSERT_TRUE(harness.Room->closeTable(1));
    ASSERT_TRUE(harness.stepFor([&] { return harness.Room->Finished(); }, 60 * 60 * 1000));
    const auto tables = harness.Room->Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_FALSE(tables[0].Open);
    EXPECT_TRUE(tables[1].Open);
    EXPECT_EQ(tables[1].HandsDealt, 2);
    // One hand on the closed table and two on the new one: the limit holds across the replacement.
    EXPECT_EQ(harness.eventsNamed("hand_dealt").size(), 3u);
}

} // namespace

// The scripted user slow on a share of the alerted hands: none, all, and about that share of
// many; a user who is never slow draws what they always drew, so older runs keep their course.
TEST(ScriptedUserTest, IsSlowToTakeOverTheGivenShareOfAlertedHands) {
    struct Case {
        // The share of slow hands asked for. The two fields below bound the share that is
        // measured.
        double Fraction;
        double SlowShareMin;
        double SlowShareMax;
    };
    // At 0.3, 2000 draws should give about 600 slow ones, and the bounds allow 500 to 700. At 0
    // and 1 the result has to be exact.
    const Case cases[] = {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {0.3, 0.25, 0.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fraction);
        ScriptedUser user(300, 1500);
        user.setSlowOnAlerts(c.Fraction, 5000, 15000);
        RoomRandom random(42);
        // A second generator with the same seed, used just for the never-slow case. The delays
        // stay equal draw after draw only if delayAfterAlertMs takes nothing extra from its
        // generator when the share is 0.
        RoomRandom plain(42);
        int slow = 0;
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            const std::int64_t delay = user.delayAfterAlertMs(random);
            // The two ranges do not meet, since a normal delay ends at 1500 and a slow one starts
            // at 5000, so the delay alone tells which kind was drawn.
            if (delay >= 5000) {
                EXPECT_LE(delay, 15000);
                ++slow;
            } else {
                EXPECT_GE(delay, 300);
                EXPECT_LE(delay, 1500);
            }
            if (c.Fraction == 0) {
                EXPECT_EQ(delay, user.DelayMs(plain));
            }
        }
        EXPECT_GE(slow, static_cast<int>(c.SlowShareMin * draws));
        EXPECT_LE(slow, static_cast<int>(c.SlowShareMax * draws));
    }
}

// In the room: a user slow on every alerted hand is still at the other tables when the
// assistant's sign comes; the sign is timed from the turn's opening.
TEST(PokerRoomTest, ASlowUserActsSecondsAfterTheAlertAndTheSignIsTimed) {
    RoomOptions options = RoomHarness::smallRoom();
    options.ScriptedUser = true;
    options.PlaySettingsSource = [] { return keepEverything(); };
    // Makes the user slow on all alerted hands, so the test does not depend on a draw.
    options.Timing.SlowUserFraction = 1.0;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor(
        [&] { return harness.HeroToAct() && harness.Table().CurrentStreet == Street::PreFlop; },
        600000));
    const std::int64_t opened = harness.Clock.NowMs();
    harness.Clock.Advance(120);
    // The sign and the alert are two separate calls: this one records when the sign was given, and
    // bringing the window to the front starts the user's delay.
    harness.Room->signGiven(harness.Table().Window, harness.Clock.NowMs());
    harness.Platform->Windows.bringToFront(harness.Table().Window);
    const std::int64_t alerted = harness.Clock.NowMs();
    ASSERT_TRUE(harness.stepFor([&] { return !harness.HeroToAct(); }, 20000));
    // The slow delay counts from the alert, so the turn ends between the configured minimum and
    // maximum after it and does not time out.
    EXPECT_GE(harness.Clock.NowMs(), alerted + options.Timing.SlowUserDelayMinMs);
    EXPECT_LE(harness.Clock.NowMs(), alerted + options.Timing.SlowUserDelayMaxMs);
    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_EQ(counts.UserActions, 1);
    EXPECT_EQ(counts.Timeouts, 0);
    ASSERT_EQ(counts.FirstSignDelaysMs.size(), 1u);
    // The turn opened at the moment the wait above ended, and the sign came 120 ms later. The
    // upper bound is also 120 unless the two calls themselves moved the clock.
    EXPECT_GE(counts.FirstSignDelaysMs[0], 120);
    EXPECT_LE(counts.FirstSignDelaysMs[0], alerted - opened);
}
