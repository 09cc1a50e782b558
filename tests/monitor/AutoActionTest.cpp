// The action before the flop: a rejected hand gets one click on check (or fold) after the
// response time; a kept hand gets the tone and its window brought to the front until the
// table stops waiting; tables take turns for the user's attention.
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"

#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MansionTableFixture.h"
#include "support/MonitorTestEnvironment.h"
#include "support/OrderedEventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

using AutoActionTest = MansionTableFixture;

TEST_F(AutoActionTest, RejectedHandGetsOneClickOnCheckOrElseFoldAfterTheResponseTime) {
    struct Case {
        const char* Name;
        bool CheckOffered;
    };
    for (const Case c : {Case{"check offered", true}, Case{"no check control", false}}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, c.CheckOffered);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);
        local.Clock.scriptRandom({0.5}); // 2000 ms with the default 1 to 3 seconds
        const auto start = local.Clock.NowMs();

        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
        monitor.processChat();

        const WindowHandle clicked = c.CheckOffered ? buttons.Check : buttons.Fold;
        const auto clicks = local.Desktop.Clicks();
        ASSERT_EQ(clicks.size(), 1u) << c.Name;
        EXPECT_EQ(clicks[0].Window, clicked) << c.Name;
        EXPECT_EQ(clicks[0].TimeMs, start + 2000) << c.Name;
        // The response time is waited out in short steps, the buttons watched after each.
        std::int64_t slept = 0;
        for (const auto& sleep : local.Clock.sleeps()) {
            slept += sleep.Ms;
            EXPECT_LE(sleep.Ms, 100) << c.Name;
        }
        EXPECT_EQ(slept, 2000) << c.Name;
        EXPECT_EQ(local.Sound.playCount(), 0u) << c.Name;
        EXPECT_TRUE(local.Desktop.fronts().empty()) << c.Name;
    }
}

// On a loaded machine every look at the buttons takes time of its own. The response time
// still runs on the clock from the decision: the click comes after the wait and the looks
// right before and after it, not after a wait stretched by every look made during it.
TEST(AutoActionSlowLooksTest, TheResponseTimeRunsOnTheClockWhileLooksAtTheButtonsTakeTime) {
    for (const std::int64_t lookMs : {0, 40, 250}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, true);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);
        local.Clock.scriptRandom({0.5}); // 2000 ms with the default 1 to 3 seconds
        local.Desktop.OnDescendants = [&local, lookMs](WindowHandle) {
            local.Clock.Advance(lookMs);
        };
        const auto start = local.Clock.NowMs();

        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
        monitor.processChat();

        const auto clicks = local.Desktop.Clicks();
        ASSERT_EQ(clicks.size(), 1u) << lookMs;
        EXPECT_EQ(clicks[0].Window, buttons.Check) << lookMs;
        // The look that found the turn, the wait, the look that ended it and the last one.
        EXPECT_GE(clicks[0].TimeMs - start, 2000 + lookMs) << lookMs;
        EXPECT_LE(clicks[0].TimeMs - start, 2000 + 3 * lookMs) << lookMs;
    }
}

// A check before the flop is the big blind's and closes the betting round: a later turn of
// the hand is after the flop, even while a lagging page still reads pre-flop. The hand is
// left to the user.
TEST_F(AutoActionTest, AfterACheckNoLaterTurnOfTheHandIsPlayed) {
    auto buttons = addActionButtons(env.Desktop, window.Table, true);
    // The room takes a click as the action: the buttons disappear.
    env.Desktop.OnClick = [&](WindowHandle) {
        for (const auto button : {buttons.Check, buttons.Fold, buttons.Pot}) {
            env.Desktop.removeWindow(button);
        }
    };
    auto page = MansionChatPage().gameStart(41).HoleCards("9s", "5d");
    pass(page);
    ASSERT_EQ(env.Desktop.clickedWindows(), std::vector<WindowHandle>{buttons.Check});

    pass(page); // nothing to do while the table does not wait for the user
    EXPECT_EQ(env.Desktop.clickedWindows().size(), 1u);

    // The table waits again (the flop's line not on the page yet), now facing a bet.
    buttons = addActionButtons(env.Desktop, window.Table, false);
    page.Says("alice", "raise");
    pass(page);
    EXPECT_EQ(env.Desktop.clickedWindows().size(), 1u);

    // The next hand is played again.
    page.gameStart(42).HoleCards("7c", "2d");
    pass(page);
    ASSERT_EQ(env.Desktop.clickedWindows().size(), 2u);
    EXPECT_EQ(env.Desktop.clickedWindows()[1], buttons.Fold);
}

TEST_F(AutoActionTest, KeptHandSoundsTheToneAndBringsTheTableForwardEvery100Ms) {
    for (const bool checkOffered : {true, false}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        auto buttons = addActionButtons(local.Desktop, tableWindow.Table, checkOffered);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);
        // The user acts after the window came forward three times.
        int fronts = 0;
        local.Desktop.OnBringToFront = [&](WindowHandle) {
            if (++fronts == 3) {
                local.Desktop.removeWindow(buttons.Pot);
            }
        };
        const auto start = local.Clock.NowMs();
        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html());
        monitor.processChat();

        EXPECT_TRUE(local.Desktop.Clicks().empty()) << checkOffered;
        ASSERT_EQ(local.Sound.playCount(), 1u) << checkOffered;
        EXPECT_EQ(local.Sound.waves().front().size(), 487u) << checkOffered;
        const auto seen = local.Desktop.fronts();
        ASSERT_EQ(seen.size(), 3u) << checkOffered;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].Window, tableWindow.Table);
            EXPECT_EQ(seen[i].TimeMs, start + 100 * static_cast<std::int64_t>(i));
        }
        EXPECT_EQ(local.Clock.randomDraws(), 0) << checkOffered;
        EXPECT_EQ(monitor.Info.StatusLine, "53/169 - 69.23% - Take over!");
        // The attention lock is given back.
        EXPECT_TRUE(local.Locks.AttentionSemaphore.Wait(local.Clock, 0)) << checkOffered;
    }
}

TEST_F(AutoActionTest, ToneOncePerCallOfAct) {
    auto buttons = addActionButtons(env.Desktop, window.Table, true);
    env.Desktop.OnBringToFront = [&](WindowHandle) { env.Desktop.removeWindow(buttons.Pot); };
    pass(MansionChatPage().gameStart(41).HoleCards("Ks", "6s"));
    ASSERT_EQ(env.Sound.playCount(), 1u);
    ASSERT_EQ(env.Desktop.fronts().size(), 1u);

    buttons = addActionButtons(env.Desktop, window.Table, true);
    ASSERT_TRUE(table.scanActionControls());
    table.act();
    EXPECT_EQ(env.Sound.playCount(), 2u);
    EXPECT_EQ(env.Desktop.fronts().size(), 2u);
    EXPECT_TRUE(env.Desktop.Clicks().empty());
}

TEST_F(AutoActionTest, ResponseTimeIsTheRandomPointBetweenTheBoundsInWholeMilliseconds) {
    struct Case {
        long double Min;
        long double Max;
        double Random;
        std::int64_t Ms;
    };
    const Case cases[] = {
        {1.0L, 3.0L, 0.0, 1000},      {1.0L, 3.0L, 0.5, 2000},  {1.0L, 3.0L, 0.9999999, 3000},
        {2.0L, 2.0L, 0.0, 2000},      {2.0L, 2.0L, 0.73, 2000}, {2.0L, 2.0L, 0.9999, 2000},
        {3.0L, 1.0L, 0.25, 2500},     {3.0L, 1.0L, 0.75, 1500}, {0.0L, 10.0L, 0.123456, 1235},
        {0.0L, 10.0L, 0.12344, 1234}, {0.5L, 0.5L, 0.3, 500},
    };
    for (const auto& c : cases) {
        auto settings = currentPlaySettings();
        settings.ResponseMin = c.Min;
        settings.ResponseMax = c.Max;
        replacePlaySettings(settings);
        env.Clock.scriptRandom({c.Random});
        EXPECT_EQ(table.responseTimeMs(), c.Ms)
            << double(c.Min) << ".." << double(c.Max) << " at " << c.Random;
    }
}

TEST_F(AutoActionTest, DefaultResponseTimesLieBetween1000And3000) {
    std::vector<double> draws;
    for (int i = 0; i < 1000; ++i) {
        draws.push_back(i / 1000.0);
    }
    draws.push_back(0.99999999);
    env.Clock.scriptRandom(draws);
    std::int64_t low = 1 << 30;
    std::int64_t high = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const auto ms = table.responseTimeMs();
        low = std::min(low, ms);
        high = std::max(high, ms);
    }
    EXPECT_EQ(low, 1000);
    EXPECT_EQ(high, 3000);
}

TEST_F(AutoActionTest, EqualBoundsWaitExactly2000Ms) {
    auto settings = currentPlaySettings();
    settings.ResponseMin = settings.ResponseMax = 2.0L;
    replacePlaySettings(settings);
    env.Clock.scriptRandom({0.91});
    const auto buttons = addActionButtons(env.Desktop, window.Table, true);
    const auto start = env.Clock.NowMs();
    pass(MansionChatPage().gameStart(41).HoleCards("9s", "5d"));
    ASSERT_EQ(env.Desktop.Clicks().size(), 1u);
    EXPECT_EQ(env.Desktop.Clicks()[0].Window, buttons.Check);
    EXPECT_EQ(env.Desktop.Clicks()[0].TimeMs - start, 2000);
}

// Both tables wait for the user with a kept hand: both sound their tone at once, but only one
// is brought to the front; the other comes to the front as soon as the first one's turn ends.
TEST(AttentionTurnsTest, TwoTablesTakeTurnsForTheUsersAttention) {
    MonitorTestEnvironment env;
    OrderedEventLog log;
    env.Desktop.setEventLog(&log);
    env.Sound.setEventLog(&log);
    env.Clock.setRealPausePerSleep(200us);
    env.Nicknames.saveMansionNickName("bob");
    env.Panels.setAutoplayForNewPanels(true);

    const auto a = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    const auto b = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 2");
    const auto potA = addActionButtons(env.Desktop, a.Table, true).Pot;
    const auto potB = addActionButtons(env.Desktop, b.Table, true).Pot;
    const auto page = MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html();
    env.Desktop.setPage(a.Chat, "innerHTML", page);
    env.Desktop.setPage(b.Chat, "innerHTML", page);

    auto monitorA = std::make_unique<MansionSite>(env.Env);
    monitorA->TableWindow = a.Table;
    auto monitorB = std::make_unique<MansionSite>(env.Env);
    monitorB->TableWindow = b.Table;
    RunningMonitor runningA(env, std::move(monitorA));
    RunningMonitor runningB(env, std::move(monitorB));
    // However the test ends, the user acts at both tables before the monitors are stopped:
    // a monitor alerting the user does not stop before that.
    struct UserActsAtBoth {
        FakeDesktop& Desktop;
        WindowHandle PotA;
        WindowHandle PotB;
        ~UserActsAtBoth() {
            Desktop.removeWindow(PotA);
            Desktop.removeWindow(PotB);
        }
    } userActsAtBoth{env.Desktop, potA, potB};

    const auto count = [&](const std::string& event) {
        const auto events = log.Events();
        return std::count(events.begin(), events.end(), event);
    };
    const std::string frontA = "front " + std::to_string(a.Table);
    const std::string frontB = "front " + std::to_string(b.Table);

    // Both tones, and one table in front, before the user has done anything.
    ASSERT_TRUE(
        env.PumpUntil([&] { return count("tone") == 2 && count(frontA) + count(frontB) > 0; }));
    env.PumpUntil([] { return false; }, 50ms);
    const bool aFirst = count(frontA) > 0;
    EXPECT_EQ(count(aFirst ? frontB : frontA), 0);
    EXPECT_EQ(env.Locks.Attention.Waiting(), 2u);

    log.Add("user acts at the first table");
    env.Desktop.removeWindow(aFirst ? potA : potB);
    ASSERT_TRUE(env.PumpUntil([&] { return count(aFirst ? frontB : frontA) > 0; }));
    env.PumpUntil([] { return false; }, 20ms);
    log.Add("user acts at the second table");
    env.Desktop.removeWindow(aFirst ? potB : potA);
    ASSERT_TRUE(env.PumpUntil([&] { return env.Locks.Attention.Waiting() == 0; }));
    env.PumpUntil([] { return false; }, 20ms);

    // Keep only the alert's events and check their order.
    std::vector<std::string> alerts;
    for (const auto& event : log.Events()) {
        if (!event.starts_with("read")) {
            alerts.push_back(event);
        }
    }
    const std::string first = aFirst ? frontA : frontB;
    const std::string second = aFirst ? frontB : frontA;
    std::size_t i = 0;
    int tones = 0;
    while (i < alerts.size() && (alerts[i] == first || alerts[i] == "tone")) {
        tones += alerts[i] == "tone" ? 1 : 0;
        ++i;
    }
    EXPECT_EQ(tones, 2);
    ASSERT_EQ(alerts.at(i++), "user acts at the first table");
    while (i < alerts.size() && alerts[i] == first) {
        ++i; // the last look before the first table's loop notices
    }
    const std::size_t secondStart = i;
    while (i < alerts.size() && alerts[i] == second) {
        ++i;
    }
    EXPECT_GT(i, secondStart);
    ASSERT_EQ(alerts.at(i++), "user acts at the second table");
    while (i < alerts.size() && alerts[i] == second) {
        ++i;
    }
    EXPECT_EQ(i, alerts.size());

    // Each alert is recorded once: the sign at once for both, the front apart.
    const auto decisions = env.Decisions.Decisions();
    ASSERT_EQ(decisions.size(), 2u);
    for (const Decision& d : decisions) {
        EXPECT_EQ(d.Action, DecisionAction::Alert);
        EXPECT_GE(d.SignMs, 0);
        EXPECT_GE(d.FrontMs, d.SignMs);
    }
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    for (const auto thread : env.Sound.playedOn()) {
        EXPECT_EQ(thread, std::this_thread::get_id()); // tones play on the main thread
    }
}

} // namespace

namespace {

// A pass acts only on a page that shows its current game: after a read that gave nothing
// (a hung client) or a page whose game start has scrolled out of the last 10000 characters,
// the phase may be long over, and the "Pot" button may belong to a later street.
TEST(AutoActionStaleChatTest, NoActionOnAPassThatDoesNotShowTheCurrentGame) {
    struct Case {
        const char* Name;
        std::string SecondPage; // what the second pass reads
        bool Acts;
    };
    const std::string filler(10000, 'x');
    const std::vector<Case> cases = {
        {"the page again", MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html(), true},
        {"a hung read gives nothing", "", false},
        {"the game start scrolled away", filler, false},
    };
    for (const auto& c : cases) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);

        // First pass: the hand is read before the user's turn.
        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
        monitor.processChat();
        ASSERT_EQ(phaseName(monitor.Info.Phase), "PreFlop") << c.Name;

        // Second pass: the turn is there; what the page shows decides.
        addActionButtons(local.Desktop, tableWindow.Table, true);
        local.showPage(monitor, tableWindow.Chat, c.SecondPage);
        monitor.processChat();
        EXPECT_EQ(local.Desktop.Clicks().size(), c.Acts ? 1u : 0u) << c.Name;
        EXPECT_EQ(phaseName(monitor.Info.Phase), "PreFlop") << c.Name;
    }
}

} // namespace

namespace {

// A client that answers a click only after a round trip keeps its buttons up meanwhile: one
// click per hand, whatever the passes in between see.
TEST_F(AutoActionTest, OneClickPerHandWhileTheClientKeepsItsButtonsUp) {
    const auto buttons = addActionButtons(env.Desktop, window.Table, false);
    auto page = MansionChatPage().gameStart(41).HoleCards("9s", "5d");
    pass(page);
    ASSERT_EQ(env.Desktop.clickedWindows(), std::vector<WindowHandle>{buttons.Fold});
    pass(page);
    page.Says("alice", "hurry up"); // the page changes, the turn does not
    pass(page);
    EXPECT_EQ(env.Desktop.clickedWindows().size(), 1u);

    // A new hand is played even while the old buttons seem to stay.
    page.gameStart(42).HoleCards("7c", "2d");
    pass(page);
    EXPECT_EQ(env.Desktop.clickedWindows().size(), 2u);
}

// The turn can end while the monitor waits out its response time (the user acted, or the
// client timed the turn out): the buttons are looked at again before the click. Pressing the
// panel's on/off button meanwhile cancels the click.
TEST(AutoActionEndedTurnTest, ATurnThatEndsDuringTheResponseTimeGetsNoClick) {
    enum class During { Nothing, TurnEnds, AutoplaySwitchedOff };
    for (const During during : {During::Nothing, During::TurnEnds, During::AutoplaySwitchedOff}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, false);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        const auto record = local.prepareForDirectUse(monitor);
        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());

        local.Clock.holdSleeps();
        std::thread worker([&] { monitor.processChat(); });
        while (local.Clock.heldSleepers() == 0) {
            std::this_thread::yield();
        }
        if (during == During::TurnEnds) {
            for (const auto button : {buttons.Fold, buttons.Pot}) {
                local.Desktop.removeWindow(button);
            }
        } else if (during == During::AutoplaySwitchedOff) {
            record->setAutoplay(false);
        }
        local.Clock.releaseHeldSleeps();
        worker.join();
        EXPECT_EQ(local.Desktop.Clicks().size(), during == During::Nothing ? 1u : 0u)
            << static_cast<int>(during);
    }
}

// The last look before the click reads the page again. A read the client did not answer in
// time comes back empty: one more read decides, and without a page showing the turn there is
// no click.
TEST(AutoActionUnansweredReadTest, AnEmptyLastReadIsReadOnceMoreBeforeTheClick) {
    const std::string turn = MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html();
    const std::string nextHand =
        MansionChatPage().gameStart(41).HoleCards("9s", "5d").folds("hero").gameStart(42).Html();
    const struct {
        const char* Name;
        std::vector<std::string> Reads; // what the reads after the response time give
        int ReadsMade;
        bool Clicked;
    } cases[] = {
        {"the read answers", {turn}, 1, true},
        {"an empty read, then the page", {"", turn}, 2, true},
        {"an empty read, then the next hand", {"", nextHand}, 2, false},
        {"two empty reads", {"", ""}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, false);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);
        local.showPage(monitor, tableWindow.Chat, turn);
        local.Desktop.setPage(tableWindow.Chat, "innerHTML", c.Reads[0]);
        std::size_t reads = 0;
        local.Desktop.OnRead = [&](WindowHandle window) {
            if (++reads < c.Reads.size()) {
                local.Desktop.setPage(window, "innerHTML", c.Reads[reads]);
            }
        };
        monitor.processChat();
        EXPECT_EQ(local.Desktop.readCount(tableWindow.Chat), c.ReadsMade);
        const auto clicks = local.Desktop.clickedWindows();
        EXPECT_EQ(clicks, c.Clicked ? std::vector<WindowHandle>{buttons.Fold}
                                    : std::vector<WindowHandle>{});
    }
}

// While the response time runs, the panel counts down to the click; the pass's own status
// line comes back once the click is made.
TEST_F(AutoActionTest, ThePanelCountsDownToTheClick) {
    struct Case {
        const char* Name;
        bool CheckOffered;
        const char* Action;
    };
    for (const Case c : {Case{"check", true, "Check"}, Case{"fold", false, "Fold"}}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        addActionButtons(local.Desktop, tableWindow.Table, c.CheckOffered);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        const auto record = local.prepareForDirectUse(monitor);
        monitor.Format = NumberFormat{','};
        local.Clock.scriptRandom({0.2}); // 1400 ms with the default 1 to 3 seconds

        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
        monitor.processChat();

        std::vector<std::string> expected;
        for (int tenths = 14; tenths >= 1; --tenths) {
            expected.push_back(std::string(c.Action) + " in " + std::to_string(tenths / 10) + "," +
                               std::to_string(tenths % 10) + " s");
        }
        std::vector<std::string> lines = record->statusLines();
        ASSERT_EQ(lines.size(), expected.size() + 1) << c.Name;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), expected) << c.Name;
        EXPECT_EQ(lines.back().find(" in "), std::string::npos) << lines.back();
        EXPECT_EQ(local.Desktop.Clicks().size(), 1u) << c.Name;
    }
}

// Every turn's outcome is recorded with the hand, the verdict and its reason, the response
// time and the latency from the pass that found the turn to the click or the alert.
TEST(AutoActionDecisionsTest, EachTurnRecordsWhatWasDecidedAndWhy) {
    struct Case {
        const char* Name;
        const char* High;
        const char* Low;
        bool CheckOffered;
        bool SwitchOffDuringWait;
        DecisionAction Action;
        KeepReason Reason;
        const char* NoActionReason;
        std::int64_t Delay;
    };
    const Case cases[] = {
        {"check", "9s", "5d", true, false, DecisionAction::Check, KeepReason::Rejected, "", 2000},
        {"fold", "9s", "5d", false, false, DecisionAction::Fold, KeepReason::Rejected, "", 2000},
        {"alert", "Ks", "6s", true, false, DecisionAction::Alert, KeepReason::Strength, "", 0},
        {"cancelled", "9s", "5d", true, true, DecisionAction::None, KeepReason::Rejected,
         "cancelled", 2000},
    };
    for (const Case& c : cases) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        auto buttons = addActionButtons(local.Desktop, tableWindow.Table, c.CheckOffered);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        monitor.TableTitle = "Table 7";
        const auto record = local.prepareForDirectUse(monitor);
        local.Clock.scriptRandom({0.5}); // 2000 ms
        local.Desktop.OnBringToFront = [&](WindowHandle) {
            local.Desktop.removeWindow(buttons.Pot);
        };
        // Switched off after the pass began: the first look during the wait sees it.
        record->setAutoplay(!c.SwitchOffDuringWait);
        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards(c.High, c.Low).Html());
        monitor.processChat();

        EXPECT_EQ(local.Decisions.HandsDealt("Table 7"), 1) << c.Name;
        const auto decisions = local.Decisions.Decisions();
        ASSERT_EQ(decisions.size(), 1u) << c.Name;
        const Decision& d = decisions[0];
        EXPECT_EQ(d.Table, "Table 7") << c.Name;
        EXPECT_EQ(d.HandNumber, "41") << c.Name;
        EXPECT_EQ(d.HoleCards, std::string(c.High).substr(0, 1) == "K" ? "ks 6s" : "9s 5d")
            << c.Name;
        EXPECT_EQ(d.Action, c.Action) << c.Name;
        EXPECT_EQ(d.Reason, c.Reason) << c.Name;
        EXPECT_EQ(d.NoActionReason, c.NoActionReason) << c.Name;
        EXPECT_EQ(d.ResponseDelayMs, c.Delay) << c.Name;
        const bool clicked = c.Action == DecisionAction::Check || c.Action == DecisionAction::Fold;
        EXPECT_EQ(d.LatencyMs, clicked ? 2000 : 0) << c.Name;
        EXPECT_GT(d.Rank, 0) << c.Name;
    }
}

// A client that has stopped responding does not take the click: the turn is not done, so the
// decision records no action and why, and the panel says so. The next pass looks at the turn
// afresh and, the response time already waited, clicks at once when the client answers; then
// the hand is done and the panel shows the hand again.
TEST(AutoActionClientNotRespondingTest, AClickNotTakenIsTriedAgainAtOnceAtTheNextPass) {
    struct Case {
        const char* Name;
        bool CheckOffered;
        int PassesNotResponding;
    };
    const Case cases[] = {
        {"check, one pass", true, 1},
        {"fold, one pass", false, 1},
        {"check, three passes", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, c.CheckOffered);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        const auto panel = local.prepareForDirectUse(monitor);
        local.Clock.scriptRandom({0.5}); // 2000 ms each time one is drawn
        const std::string page = MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html();
        const auto pass = [&] {
            local.showPage(monitor, tableWindow.Chat, page);
            monitor.processChat();
        };

        local.Desktop.setClicksTaken(false);
        for (int i = 0; i < c.PassesNotResponding; ++i) {
            pass();
            ASSERT_FALSE(panel->statusLines().empty());
            EXPECT_EQ(panel->statusLines().back(), kStatusClicksNotTaken) << i;
        }
        const WindowHandle control = c.CheckOffered ? buttons.Check : buttons.Fold;
        EXPECT_TRUE(local.Desktop.Clicks().empty());
        const auto notTaken = local.Desktop.ClicksNotTaken();
        ASSERT_EQ(notTaken.size(), static_cast<std::size_t>(c.PassesNotResponding));
        for (const auto& attempt : notTaken) {
            EXPECT_EQ(attempt.Window, control);
        }

        local.Desktop.setClicksTaken(true);
        const auto answersAgainAt = local.Clock.NowMs();
        pass();
        pass(); // the hand is done now: no second click
        const auto clicks = local.Desktop.Clicks();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].Window, control);
        EXPECT_EQ(clicks[0].TimeMs, answersAgainAt) << "no second response time";
        EXPECT_NE(panel->statusLines().back(), kStatusClicksNotTaken);

        const auto decisions = local.Decisions.Decisions();
        ASSERT_EQ(decisions.size(), static_cast<std::size_t>(c.PassesNotResponding) + 1);
        for (int i = 0; i < c.PassesNotResponding; ++i) {
            const Decision& d = decisions[static_cast<std::size_t>(i)];
            EXPECT_EQ(d.Action, DecisionAction::None);
            EXPECT_EQ(d.NoActionReason, kNoActionClientNotResponding);
            EXPECT_EQ(d.HandNumber, "41");
            EXPECT_EQ(d.ResponseDelayMs, i == 0 ? 2000 : 0);
            EXPECT_EQ(d.LatencyMs, 0) << "nothing reached the client";
        }
        const Decision& done = decisions.back();
        EXPECT_EQ(done.Action, c.CheckOffered ? DecisionAction::Check : DecisionAction::Fold);
        EXPECT_EQ(done.NoActionReason, "");
        EXPECT_EQ(done.HandNumber, "41");
        EXPECT_EQ(done.ResponseDelayMs, 0);
    }
}

// A retry without a response time is only for the hand whose click was not taken: the next
// hand's click waits its own response time, and the notice is gone with the old hand.
TEST(AutoActionClientNotRespondingTest, TheNextHandWaitsItsOwnResponseTime) {
    MonitorTestEnvironment local(HandOff::Inline);
    const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
    const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, true);
    MansionSite monitor(local.Env);
    monitor.TableWindow = tableWindow.Table;
    const auto panel = local.prepareForDirectUse(monitor);
    local.Clock.scriptRandom({0.5});
    local.Desktop.setClicksTaken(false);
    local.showPage(monitor, tableWindow.Chat,
                   MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
    monitor.processChat();
    ASSERT_EQ(local.Desktop.ClicksNotTaken().size(), 1u);

    local.Desktop.setClicksTaken(true);
    const auto nextHandAt = local.Clock.NowMs();
    local.showPage(monitor, tableWindow.Chat,
                   MansionChatPage().gameStart(42).HoleCards("8s", "3d").Html());
    monitor.processChat();
    const auto clicks = local.Desktop.Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Window, buttons.Check);
    EXPECT_EQ(clicks[0].TimeMs, nextHandAt + 2000);
    EXPECT_NE(panel->statusLines().back(), kStatusClicksNotTaken);
}

// A chat whose lines the reader does not know (another language, a changed format) keeps
// changing: after a few passes the panel says the table cannot be read, and it takes no
// action; once the page reads again, the table goes on by itself.
TEST_F(AutoActionTest, ATableWhoseChatCannotBeReadSaysSoAndHoldsUntilItReadsAgain) {
    addActionButtons(env.Desktop, window.Table, true);
    MansionChatPage foreign;
    foreign.Line("CROUPIER: La partie commence, main n\xc2\xb0 41");
    const std::vector<std::string> lines = {"CROUPIER: Vos cartes: 9s 5d", "CROUPIER: alice mise",
                                            "CROUPIER: bob passe"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        foreign.Line(lines[i]);
        pass(foreign);
        const bool noticed = i + 1 >= 3;
        ASSERT_FALSE(panel->statusLines().empty()) << i;
        EXPECT_EQ(panel->statusLines().back() == kStatusCannotRead, noticed) << i;
    }
    pass(foreign); // unchanged: the notice stays, drawn once
    const std::vector<std::string> shown = panel->statusLines();
    const auto notices = std::count(shown.begin(), shown.end(), std::string(kStatusCannotRead));
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(env.Desktop.Clicks().empty());

    pass(MansionChatPage().gameStart(42).HoleCards("9s", "5d"));
    EXPECT_EQ(env.Desktop.Clicks().size(), 1u);
    EXPECT_NE(panel->statusLines().back(), kStatusCannotRead);
    EXPECT_EQ(panel->statusLines().back(), "150/169 - 11.83% - I'll play...");
}

// The turn opened at the latest right after the previous pass: the latency counts from there.
TEST_F(AutoActionTest, LatencyCountsFromThePassBeforeTheTurnWasFound) {
    const auto page = MansionChatPage().gameStart(41).HoleCards("Ks", "6s");
    pass(page);
    env.Clock.Advance(800);
    auto buttons = addActionButtons(env.Desktop, window.Table, true);
    env.Desktop.OnBringToFront = [&](WindowHandle) { env.Desktop.removeWindow(buttons.Pot); };
    pass(page);
    const auto decisions = env.Decisions.Decisions();
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0].Action, DecisionAction::Alert);
    EXPECT_EQ(decisions[0].LatencyMs, 800);
}

// A client may hide an ended turn's buttons and show the same windows for a later turn: the
// buttons on screen then look just as they did when the monitor decided. Just before the
// click the page is read again, and anything but the same hand still before the flop voids
// the decision.
TEST(AutoActionReusedButtonsTest, NoClickWhenThePageHasMovedOnBehindTheSameButtons) {
    struct Case {
        const char* Name;
        std::string PageAtClick; // the page when the response time is over
        bool Clicks;
    };
    const auto hand = [] { return MansionChatPage().gameStart(41).HoleCards("9s", "5d"); };
    const std::vector<Case> cases = {
        {"the same hand, a player talks", hand().Says("alice", "hurry up").Html(), true},
        {"the next hand", hand().gameStart(42).HoleCards("7c", "2d").Html(), false},
        {"the next hand, no cards yet", hand().gameStart(42).Html(), false},
        {"the flop", hand().Flop("Ah", "Kd", "2c").Html(), false},
        {"the pot won", hand().Line("DEALER: alice wins the pot ($3)").Html(), false},
        {"the user folded", hand().Line("DEALER: bob folds").Html(), false},
        {"a read that gives nothing", "", false},
    };
    for (const auto& c : cases) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, true);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        monitor.Info.NickName = "bob";
        local.prepareForDirectUse(monitor);
        local.showPage(monitor, tableWindow.Chat, hand().Html());

        local.Clock.holdSleeps();
        std::thread worker([&] { monitor.processChat(); });
        while (local.Clock.heldSleepers() == 0) {
            std::this_thread::yield();
        }
        local.Desktop.setPage(tableWindow.Chat, "innerHTML", c.PageAtClick);
        local.Clock.releaseHeldSleeps();
        worker.join();

        const auto clicked = local.Desktop.clickedWindows();
        EXPECT_EQ(clicked.size(), c.Clicks ? 1u : 0u) << c.Name;
        if (c.Clicks && !clicked.empty()) {
            EXPECT_EQ(clicked.front(), buttons.Check) << c.Name;
        }
    }
}

// When the page lags behind the client, buttons can stand beside the end of the hand they do
// not belong to: the next hand's lines have not arrived, and its cards are not yet known.
TEST_F(AutoActionTest, NoActionWhileThePageShowsTheHandsEnd) {
    struct Case {
        const char* Name;
        std::string Ending;
        bool Acts;
    };
    const std::vector<Case> cases = {
        {"the pot won", "DEALER: alice wins the pot ($3)", false},
        {"a side pot won", "DEALER: alice wins $3 from the main pot", false},
        {"a player only says it", "<B>eve:</B> DEALER: alice wins the pot ($3)", true},
        {"no end", "DEALER: alice calls $1", true},
        // The award in full ends the hand, whatever the winner is called; a name that holds
        // " wins " does not.
        {"a showdown", "DEALER: alice wins $3 from the pot with a Pair of Aces", false},
        {"a tournament's side pot",
         "DEALER: Big wins Jr wins 1500 from side pot 1 with Three Nines", false},
        {"the short cash form", "DEALER: lou wins $0.65", false},
        {"won by a player named wins", "DEALER: wins wins $4 from the pot", false},
        {"a player named wins posts a blind", "DEALER: wins posts the small blind ($0.25)", true},
        {"a player named Big wins Jr calls", "DEALER: Big wins Jr calls $1", true},
        {"a player named wins 2 sits out", "DEALER: wins 2 is sitting out", true},
        {"returned to a player named wins 2", "DEALER: Uncalled bet of $2 returned to wins 2",
         true},
        {"a player named like the award", "<B>DEALER: alice wins the pot ($3):</B> hi", true},
        {"the award on a bare line", "\r\n  DEALER: alice wins the pot ($3)\r\n", false},
    };
    for (const auto& c : cases) {
        for (const bool keep : {false, true}) {
            MonitorTestEnvironment local(HandOff::Inline);
            const auto tableWindow =
                addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
            MansionSite monitor(local.Env);
            monitor.TableWindow = tableWindow.Table;
            local.prepareForDirectUse(monitor);
            const auto buttons = addActionButtons(local.Desktop, tableWindow.Table, true);
            // A kept hand's alert ends when the user acts: the buttons go at the first switch.
            local.Desktop.OnBringToFront = [&](WindowHandle) {
                for (const auto button : {buttons.Check, buttons.Fold, buttons.Pot}) {
                    local.Desktop.removeWindow(button);
                }
            };
            local.showPage(monitor, tableWindow.Chat,
                           MansionChatPage()
                               .gameStart(41)
                               .HoleCards(keep ? "As" : "9s", keep ? "Ad" : "5d")
                               .Line(c.Ending)
                               .Html());
            monitor.processChat();
            const std::size_t acted = local.Desktop.Clicks().size() + local.Sound.playCount();
            EXPECT_EQ(acted, c.Acts ? 1u : 0u) << c.Name << (keep ? ", kept" : ", rejected");
        }
    }
}

} // namespace
