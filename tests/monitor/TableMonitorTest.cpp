// The table monitor's thread: paused start, the on/off button taking effect at the next
// pass, the end of a closed table, termination after the pass under way, failures in
// hand-offs, and the shared image folder pattern. The monitors run on their own threads
// against the real Dispatcher, pumped by the test's thread.
#include "common/Regex.h"
#include "monitor/CDPokerSite.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "settings/SettingsValues.h"

#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

class PokerTableThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Nicknames.saveMansionNickName("bob");
        env.Desktop.setPage(window.Chat, "innerHTML",
                            MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html());
    }

    std::unique_ptr<TableMonitor> newMonitor() {
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        monitor->TableTitle = "Table 938344";
        return monitor;
    }

    int reads() const { return env.Desktop.readCount(window.Chat); }

    MonitorTestEnvironment env;
    FakeTableWindow window =
        addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 938344 - NL Hold'em");
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(PokerTableThreadTest, PausedTableReadsNothingUntilTheButtonIsTakenUpAtANextPass) {
    env.Clock.holdSleeps();
    RunningMonitor running(env, newMonitor());
    ASSERT_TRUE(env.waitForHeldSleep(1));
    const auto panel = env.Panels.panelOf(window.Table);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Title(), "Table 938344");

    for (std::size_t pass = 2; pass <= 3; ++pass) {
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(pass));
        EXPECT_EQ(reads(), 0) << "pass " << pass;
    }
    EXPECT_TRUE(panel->statusLines().empty());

    // Pressed while the monitor sleeps after pass 3: pass 4 takes the button's state at
    // its end, pass 5 is the first to read.
    panel->setAutoplay(true);
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(4));
    EXPECT_EQ(reads(), 0);
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(5));
    EXPECT_EQ(reads(), 1);
    EXPECT_TRUE(anyStartsWith(panel->statusLines(), "53/169 - 69"));

    // Switched off again: the pass that takes it up still reads, the next ones do not.
    panel->setAutoplay(false);
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(6));
    EXPECT_EQ(reads(), 2);
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(7));
    EXPECT_EQ(reads(), 2);
}

class ClosedTableTest : public PokerTableThreadTest,
                        public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(ClosedTableTest, EndsAtTheNextPassRemovingPanelAndMonitoredWindow) {
    const auto [autoplay, closeWholeWindow] = GetParam();
    env.Panels.setAutoplayForNewPanels(autoplay);
    env.Clock.holdSleeps();
    RunningMonitor running(env, newMonitor());
    ASSERT_TRUE(env.waitForHeldSleep(1));
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(2));
    EXPECT_EQ(env.MainWindow.monitoredWindows(),
              std::vector<std::string>{std::to_string(window.Table)});
    const auto panel = env.Panels.panelOf(window.Table);

    if (closeWholeWindow) {
        env.Desktop.removeWindow(window.Table);
    } else {
        env.Desktop.removeWindow(env.Desktop.findChildWindow(window.Table, "AfxWnd70"));
    }
    env.Clock.letSleepsGo();
    // Pass 3 finds no chat window; it still takes its sleep before the loop ends.
    ASSERT_TRUE(env.waitForHeldSleep(3));
    EXPECT_FALSE(running.Ended());
    EXPECT_FALSE(panel->destroyed());
    env.Clock.letSleepsGo();
    ASSERT_TRUE(running.waitUntilEnded());

    EXPECT_EQ(env.Clock.workerSleeps().size(), 3u);
    EXPECT_EQ(reads(), autoplay ? 1 : 0);
    EXPECT_TRUE(running.Monitor().TableGone);
    EXPECT_TRUE(panel->destroyed());
    EXPECT_EQ(panel->destroyedOn(), mainThread);
    EXPECT_TRUE(env.MainWindow.monitoredWindows().empty());
    EXPECT_EQ(running.endedOn(), mainThread);
}

INSTANTIATE_TEST_SUITE_P(PausedOrPlaying, ClosedTableTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(PokerTableThreadTest, TableWithoutChatViewEndsAtItsFirstPass) {
    const WindowHandle bare = env.Desktop.addWindow(kNoWindow, "TNGAME", "Table 5");
    auto monitor = std::make_unique<MansionSite>(env.Env);
    monitor->TableWindow = bare;
    RunningMonitor running(env, std::move(monitor));
    ASSERT_TRUE(running.waitUntilEnded());
    EXPECT_EQ(env.Clock.workerSleeps(), std::vector<std::int64_t>{800});
    ASSERT_EQ(env.Panels.panelCount(), 1u);
    EXPECT_TRUE(env.Panels.Panels().front()->destroyed());
    EXPECT_TRUE(env.MainWindow.monitoredWindows().empty());
}

// The pass under way finishes (its hand followed, its status line drawn), but the sleep after
// it does not keep an exiting program waiting.
TEST_F(PokerTableThreadTest, TerminationDuringAPassLetsThePassFinishButSkipsItsSleep) {
    auto settings = currentPlaySettings();
    settings.RefreshPreFlop = 5.0L;
    replacePlaySettings(settings);
    env.Panels.setAutoplayForNewPanels(true);
    auto monitor = newMonitor();
    TableMonitor* const asked = monitor.get();
    // The stop request arrives while the pass reads the chat.
    env.Desktop.OnRead = [asked](WindowHandle) { asked->terminate(); };
    env.Clock.holdSleeps();
    RunningMonitor running(env, std::move(monitor));

    ASSERT_TRUE(env.waitForHeldSleep(1));
    env.Clock.letSleepsGo();
    ASSERT_TRUE(running.waitUntilEnded());
    const auto panel = env.Panels.panelOf(window.Table);
    EXPECT_TRUE(anyStartsWith(panel->statusLines(), "53/169 - 69"));
    EXPECT_EQ(reads(), 1);
    // Only the sleep before the pass: none of the 5 s after it.
    EXPECT_EQ(env.Clock.workerSleeps(), std::vector<std::int64_t>{800});
    EXPECT_TRUE(panel->destroyed());
}

struct FailureCase {
    const char* Name;
    std::function<void(MonitorTestEnvironment&, const FakeTableWindow&)> Arrange;
    std::size_t SleepsBeforeEnd;
    int Reads;
};

const FailureCase kFailureCases[] = {
    {"chat document without a body",
     [](MonitorTestEnvironment& env, const FakeTableWindow& window) {
         env.Panels.setAutoplayForNewPanels(true);
         env.Desktop.setPageReadFails(window.Chat, true);
     },
     1, 1},
};

TEST_F(PokerTableThreadTest, FailureInAHandOffEndsTheMonitorInOrder) {
    for (const auto& c : kFailureCases) {
        MonitorTestEnvironment local;
        const auto table = addMansionTableWindow(local.Desktop, local.MansionProcess, "Table 1");
        c.Arrange(local, table);
        auto monitor = std::make_unique<MansionSite>(local.Env);
        monitor->TableWindow = table.Table;
        RunningMonitor running(local, std::move(monitor));
        ASSERT_TRUE(running.waitUntilEnded()) << c.Name;

        EXPECT_EQ(local.Clock.workerSleeps().size(), c.SleepsBeforeEnd) << c.Name;
        EXPECT_EQ(local.Desktop.readCount(table.Chat), c.Reads) << c.Name;
        const auto panel = local.Panels.panelOf(table.Table);
        ASSERT_NE(panel, nullptr) << c.Name;
        EXPECT_TRUE(panel->destroyed()) << c.Name;
        EXPECT_EQ(panel->destroyedOn(), mainThread) << c.Name;
        EXPECT_TRUE(local.MainWindow.monitoredWindows().empty()) << c.Name;
        EXPECT_EQ(running.endedOn(), mainThread) << c.Name;
        EXPECT_TRUE(local.Messages.Messages().empty()) << c.Name;
        // A failed read still gives the chat-read lock back.
        EXPECT_TRUE(local.Locks.ChatReadSemaphore.Wait(local.Clock, 0)) << c.Name;
    }
}

TEST(PokerTableSettingsTest, ASettingsTextThatIsNoNumberNeverEndsTheMonitor) {
    for (const char* text : {"abc", "", "-"}) {
        SCOPED_TRACE(text);
        MonitorTestEnvironment env;
        env.Nicknames.saveMansionNickName("bob");
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        env.Desktop.setPage(window.Chat, "innerHTML",
                            MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html());
        env.MainWindow.setVisible(true);
        env.Panels.setAutoplayForNewPanels(true);
        auto values = env.Settings.values();
        values.respmin = text;
        values.DelayPreFlop = text;
        env.Settings.setValues(values);
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        env.Clock.holdSleeps();
        RunningMonitor running(env, std::move(monitor));
        for (std::size_t pass = 1; pass <= 3; ++pass) {
            ASSERT_TRUE(env.waitForHeldSleep(pass));
            if (pass < 3) {
                env.Clock.letSleepsGo();
            }
        }
        EXPECT_FALSE(running.Ended());
        EXPECT_EQ(env.Desktop.readCount(window.Chat), 2);
        const auto panel = env.Panels.panelOf(window.Table);
        EXPECT_TRUE(anyStartsWith(panel->statusLines(), "53/169 - 69"));
        // The pre-flop delay in force is the last readable one (the default 0.8 s).
        EXPECT_EQ(env.Clock.workerSleeps().back(), 800);
    }
}

TEST_F(PokerTableThreadTest, AMonitorStartedAgainKeepsTheAutoplayStateTheUserChose) {
    struct Case {
        const char* what;
        bool userChoice;
        const char* nextTitle;
        bool expected;
    } const cases[] = {
        {"switched on, the same table", true, "Table 938344", true},
        {"switched off again, the same table", false, "Table 938344", false},
        {"switched on, another table in a reused window", true, "Table 777", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonitorTestEnvironment local;
        const auto table = addMansionTableWindow(local.Desktop, local.MansionProcess, "Table 1");
        auto first = std::make_unique<MansionSite>(local.Env);
        first->TableWindow = table.Table;
        first->TableTitle = "Table 938344";
        {
            RunningMonitor running(local, std::move(first));
            ASSERT_TRUE(
                local.PumpUntil([&] { return local.Panels.panelOf(table.Table) != nullptr; }));
            local.Panels.panelOf(table.Table)->setAutoplay(true);
            if (!c.userChoice) {
                local.Panels.panelOf(table.Table)->setAutoplay(false);
            }
            // The browser control goes: the monitor ends by itself.
            local.Desktop.removeWindow(table.Chat);
            ASSERT_TRUE(running.waitUntilEnded());
        }
        addMansionChatChain(local.Desktop, table.Table);
        auto next = std::make_unique<MansionSite>(local.Env);
        next->TableWindow = table.Table;
        next->TableTitle = c.nextTitle;
        RunningMonitor again(local, std::move(next));
        ASSERT_TRUE(local.PumpUntil([&] { return local.Panels.panelCount() == 2; }));
        EXPECT_EQ(local.Panels.Panels().back()->autoplay(), c.expected);
    }
}

// A Mansion monitor whose parser fails on the first page it processes, as on a page it
// cannot get through.
class ParserFailingOnce : public MansionSite {
public:
    using MansionSite::MansionSite;
    bool parseHoleCards() override {
        if (!m_failed) {
            m_failed = true;
            throw RegexError("regular expression search failed: match limit exceeded", 0);
        }
        return MansionSite::parseHoleCards();
    }

private:
    bool m_failed = false;
};

TEST_F(PokerTableThreadTest, APageTheParserCannotGetThroughIsAnUnreadablePass) {
    env.Panels.setAutoplayForNewPanels(true);
    auto monitor = std::make_unique<ParserFailingOnce>(env.Env);
    monitor->TableWindow = window.Table;
    RunningMonitor running(env, std::move(monitor));
    ASSERT_TRUE(env.PumpUntil([&] { return reads() >= 3; }));
    EXPECT_FALSE(running.Ended());

    env.Desktop.setPage(window.Chat, "innerHTML",
                        MansionChatPage().gameStart(42).HoleCards("Ks", "6s").Html());
    EXPECT_TRUE(env.PumpUntil([&] {
        const auto panel = env.Panels.panelOf(window.Table);
        return panel && anyStartsWith(panel->statusLines(), "53/169 - 69");
    }));
    EXPECT_FALSE(running.Ended());
}

// A platform whose page reads may run on any thread gets them on the monitor's own thread,
// so that they do not queue on the main thread; otherwise they are handed to the main thread.
TEST_F(PokerTableThreadTest, PageReadsRunWhereThePlatformAllows) {
    for (const bool anyThread : {false, true}) {
        MonitorTestEnvironment local;
        local.Desktop.setReadsOnAnyThread(anyThread);
        local.Panels.setAutoplayForNewPanels(true);
        local.Nicknames.saveMansionNickName("bob");
        const auto table = addMansionTableWindow(local.Desktop, local.MansionProcess, "Table 1");
        local.Desktop.setPage(table.Chat, "innerHTML",
                              MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());
        auto monitor = std::make_unique<MansionSite>(local.Env);
        monitor->TableWindow = table.Table;
        local.Clock.holdSleeps();
        RunningMonitor running(local, std::move(monitor));
        // The first pass takes up the on/off button, the next ones read.
        for (std::size_t pass = 1; pass <= 3; ++pass) {
            ASSERT_TRUE(local.waitForHeldSleep(pass)) << anyThread;
            local.Clock.letSleepsGo();
        }

        const auto threads = local.Desktop.readThreads();
        ASSERT_FALSE(threads.empty()) << anyThread;
        for (const auto thread : threads) {
            EXPECT_EQ(thread == mainThread, !anyThread) << anyThread;
        }
    }
}

TEST_F(PokerTableThreadTest, TwoTablesStartedTogetherComputeTheSameImagePathPattern) {
    setImagePathPattern("stale");
    const auto second = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 2");
    auto other = std::make_unique<MansionSite>(env.Env);
    other->TableWindow = second.Table;
    env.Clock.holdSleeps();
    RunningMonitor first(env, newMonitor());
    RunningMonitor secondRunning(env, std::move(other));
    ASSERT_TRUE(env.PumpUntil([&] { return env.Clock.heldSleepers() == 2; }));
    EXPECT_EQ(ImagePathPattern(), "C:/Documents%20and%20Settings/All%20Users/Application%20Data/");
    EXPECT_EQ(env.MainWindow.monitoredWindows().size(), 2u);
}

TEST(PokerTableFolderTest, ImageFolderOfTheShellReachesTheSuitPatterns) {
    struct Case {
        const char* Folder;      // as the shell reports it
        const char* AddressForm; // as the chat's image addresses write it
        const char* Pattern;     // escaped for the suit patterns
    };
    const Case cases[] = {
        {R"(C:\Documents and Settings\All Users\Application Data)",
         "C:/Documents%20and%20Settings/All%20Users/Application%20Data/",
         "C:/Documents%20and%20Settings/All%20Users/Application%20Data/"},
        {R"(D:\Data (x86)\v1.2)", "D:/Data%20(x86)/v1.2/", R"(D:/Data%20\(x86\)/v1\.2/)"},
        {R"(E:\[shared] {1}+\)", "E:/[shared]%20{1}+/", R"(E:/\[shared\]%20\{1\}\+/)"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        MonitorTestEnvironment env;
        env.Shell.setFolder(kFolderCommonAppData, c.Folder);
        env.Nicknames.saveMansionNickName("bob");
        env.Panels.setAutoplayForNewPanels(true);
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        env.Desktop.setPage(
            window.Chat, "innerHTML",
            MansionChatPage(c.AddressForm).gameStart(7).HoleCards("Ks", "6s").Html());
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        RunningMonitor running(env, std::move(monitor));
        // The hole cards are only read when the suit pictures were recognised.
        EXPECT_TRUE(env.PumpUntil([&] {
            const auto panel = env.Panels.panelOf(window.Table);
            return panel && anyStartsWith(panel->statusLines(), "53/169 - 69");
        })) << c.Folder;
        EXPECT_EQ(ImagePathPattern(), c.Pattern) << c.Folder;
    }
}

TEST(PokerTableNicknameTest, ANicknameSavedAfterTheStartReachesTheOpenTable) {
    MonitorTestEnvironment env; // no nickname stored: the start shows the prompt
    env.Panels.setAutoplayForNewPanels(true);
    const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 5");
    env.Desktop.setPage(window.Chat, "innerHTML",
                        MansionChatPage().gameStart(9).HoleCards("Ks", "6s").folds("Bob").Html());
    auto monitor = std::make_unique<MansionSite>(env.Env);
    monitor->TableWindow = window.Table;
    RunningMonitor running(env, std::move(monitor));
    const auto lastStatus = [&] {
        const auto panel = env.Panels.panelOf(window.Table);
        return panel && !panel->statusLines().empty() ? panel->statusLines().back() : std::string();
    };
    const auto statusEndsWith = [&](const std::string& ending) {
        return lastStatus().ends_with(ending);
    };
    ASSERT_TRUE(env.PumpUntil([&] { return lastStatus().starts_with("53/169"); }));
    EXPECT_FALSE(statusEndsWith("Folded"));
    EXPECT_EQ(env.Prompt.Shown.size(), 1u);

    env.Nicknames.saveMansionNickName("Bob");
    EXPECT_TRUE(env.PumpUntil([&] { return statusEndsWith("Folded"); }));
}

TEST_F(PokerTableThreadTest, CDPokerMonitorOnlyWatchesAndEndsWhenItsBrowserIsGone) {
    const auto table = addCDPokerTableWindow(env.Desktop, env.CDPokerProcess, "Hold'em 2/4");
    addActionButtons(env.Desktop, table.Table, true);
    env.Desktop.setPage(table.Chat, "innerText",
                        "Dealer: Game starts, hand #41\r\n"
                        "Dealer: Your hole cards are Ks 6s\r\n"
                        "Dealer: The flop is Kd 7c 2h\r\n"
                        "Dealer: The turn is 6d\r\n"
                        "Dealer: The river is Kc\r\n");
    // Even a page in the other room's format is not followed.
    env.Desktop.setPage(table.Chat, "innerHTML",
                        MansionChatPage()
                            .gameStart(41)
                            .HoleCards("Ks", "6s")
                            .Flop("Kd", "7c", "2h")
                            .Turn("6d")
                            .River("Kc")
                            .Html());
    env.Panels.setAutoplayForNewPanels(true);
    auto monitor = std::make_unique<CDPokerSite>(env.Env);
    monitor->TableWindow = table.Table;
    env.Clock.holdSleeps();
    RunningMonitor running(env, std::move(monitor));

    ASSERT_TRUE(env.waitForHeldSleep(1));
    for (std::size_t pass = 2; pass <= 5; ++pass) {
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(pass));
    }
    EXPECT_EQ(env.Desktop.readCount(table.Chat), 4);

    env.Desktop.removeWindow(table.Chat);
    env.Clock.letSleepsGo();
    ASSERT_TRUE(env.waitForHeldSleep(6));
    env.Clock.letSleepsGo();
    ASSERT_TRUE(running.waitUntilEnded());

    EXPECT_EQ(env.Clock.workerSleeps().size(), 6u);
    EXPECT_EQ(env.Desktop.readCount(table.Chat), 4);
    const auto panel = env.Panels.panelOf(table.Table);
    for (const auto& call : panel->Calls()) {
        EXPECT_FALSE(call.starts_with("ShowHoleCards")) << call;
        EXPECT_FALSE(call.starts_with("ShowBoard")) << call;
    }
    EXPECT_EQ(panel->statusLines(), std::vector<std::string>{"Not In Hand"});
    EXPECT_TRUE(panel->destroyed());
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    EXPECT_TRUE(env.Desktop.fronts().empty());
    EXPECT_EQ(env.Sound.playCount(), 0u);
    EXPECT_EQ(phaseName(running.Monitor().Info.Phase), "");
    EXPECT_EQ(cardSetCount(running.Monitor().HoleCards), 0);
}

} // namespace

// Between passes the monitor looks at the table every 100 ms: a turn's buttons appearing cut
// the pause short, so the pass that acts comes within a look of the turn's opening, whatever
// the refresh delay; buttons that were already shown at the last look do not, so a turn the
// user plays after the flop keeps the delay's pace. A rejected hand before the flop is not
// looked for.
TEST(PokerTableLookTest, ATurnOpeningDuringThePauseBringsThePassWithinALook) {
    struct Case {
        const char* Name;
        std::string PageBefore;
        std::string PageAtTurn;
        enum { None, Shown, Hidden } ButtonsBefore; // hidden: shown again for the turn
        std::int64_t ReadAfterMs;                   // after the pause began
    };
    const Case cases[] = {
        {"a kept hand's turn, pre-flop delay",
         MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html(),
         MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html(), Case::None,
         TableMonitor::kTurnLookMs},
        {"a new hand's first turn, post-flop delay",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").Flop("Ah", "Kd", "3c").Html(),
         MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html(), Case::None,
         TableMonitor::kTurnLookMs},
        {"an ended turn's hidden buttons shown again for the next hand",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").Flop("Ah", "Kd", "3c").Html(),
         MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html(), Case::Hidden,
         TableMonitor::kTurnLookMs},
        // Its click waits for the response time anyway: no looks, the pre-flop delay paces it.
        {"a rejected hand's turn, pre-flop delay",
         MansionChatPage().gameStart(41).HoleCards("7c", "2d").Html(),
         MansionChatPage().gameStart(41).HoleCards("7c", "2d").Html(), Case::None, 800},
        {"the user's turn after the flop, shown before",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").Flop("Ah", "Kd", "3c").Html(),
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").Flop("Ah", "Kd", "3c").Html(),
         Case::Shown, 5000},
    };
    const PlaySettings before = currentPlaySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment env;
        env.Nicknames.saveMansionNickName("bob");
        auto settings = currentPlaySettings();
        settings.RefreshPreFlop = 0.8L;
        settings.RefreshPostFlop = 5.0L;
        replacePlaySettings(settings);
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        env.Desktop.setPage(window.Chat, "innerHTML", c.PageBefore);
        FakeActionButtons buttons;
        if (c.ButtonsBefore != Case::None) {
            buttons = addActionButtons(env.Desktop, window.Table, true);
        }
        const bool hidden = c.ButtonsBefore == Case::Hidden;
        for (const auto button : {buttons.Check, buttons.Fold, buttons.Pot}) {
            if (hidden) {
                env.Desktop.setVisible(button, false);
            }
        }
        env.Panels.setAutoplayForNewPanels(true);
        std::mutex readsMutex;
        std::vector<std::int64_t> readTimes;
        env.Desktop.OnRead = [&](WindowHandle) {
            std::lock_guard lock(readsMutex);
            readTimes.push_back(env.Clock.NowMs());
        };
        env.Clock.holdSleeps();
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        RunningMonitor running(env, std::move(monitor));
        // Held in the pause after the first pass that read the page.
        ASSERT_TRUE(env.waitForHeldSleep(1));
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(2));
        const std::int64_t pauseAt = env.Clock.sleeps().back().StartMs;
        env.Desktop.setPage(window.Chat, "innerHTML", c.PageAtTurn);
        if (c.ButtonsBefore == Case::None) {
            addActionButtons(env.Desktop, window.Table, true);
        }
        for (const auto button : {buttons.Check, buttons.Fold, buttons.Pot}) {
            if (hidden) {
                env.Desktop.setVisible(button, true);
            }
        }
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(3));
        {
            std::lock_guard lock(readsMutex);
            ASSERT_EQ(readTimes.size(), 2u);
            EXPECT_EQ(readTimes.back() - pauseAt, c.ReadAfterMs);
        }
        env.Desktop.OnRead = nullptr;
        running.Monitor().terminate();
        env.Clock.releaseHeldSleeps();
        for (const auto handle : env.Desktop.descendantWindows(window.Table)) {
            if (env.Desktop.ClassName(handle) == "Button") {
                env.Desktop.removeWindow(handle);
            }
        }
        ASSERT_TRUE(running.waitUntilEnded());
    }
    replacePlaySettings(before);
}

// The settings refresh is a hand-off to the main thread; a pass makes it only when the
// dialog's values changed since the monitor's last one. Play settings put in force some
// other way are therefore not overwritten by a pass, and a change in the dialog still reaches
// the next pass.
TEST(PokerTableSettingsTest, APassRefreshesTheSettingsOnlyWhenTheDialogChanged) {
    struct Case {
        const char* Name;
        bool ChangeInDialog;
        std::int64_t PauseAfterChange;
    };
    const Case cases[] = {
        {"dialog unchanged, settings put in force directly", false, 3000},
        {"pre-flop delay typed into the dialog", true, 1500},
    };
    const PlaySettings before = currentPlaySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment env;
        env.Nicknames.saveMansionNickName("bob");
        env.MainWindow.setVisible(true);
        env.Panels.setAutoplayForNewPanels(true);
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        MansionChatPage page;
        page.gameStart(41).HoleCards("Ks", "6s");
        env.Desktop.setPage(window.Chat, "innerHTML", page.Html());
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        env.Clock.holdSleeps();
        RunningMonitor running(env, std::move(monitor));
        ASSERT_TRUE(env.waitForHeldSleep(1));
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(2));
        EXPECT_EQ(env.Clock.workerSleeps().back(), 800);

        if (c.ChangeInDialog) {
            auto values = env.Settings.values();
            values.DelayPreFlop = "1.5";
            env.Settings.setValues(values);
        } else {
            auto settings = currentPlaySettings();
            settings.RefreshPreFlop = 3.0L;
            replacePlaySettings(settings);
        }
        // A changed page makes the pass set its delay afresh.
        env.Desktop.setPage(window.Chat, "innerHTML", page.folds("carl").Html());
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(3));
        EXPECT_EQ(env.Clock.workerSleeps().back(), c.PauseAfterChange);
    }
    replacePlaySettings(before);
}

// A look that brings a pass for a turn whose lines have not reached the page yet (the page
// still shows the user's last hand, folded or over) reads again after a look's time, not after
// the post-flop delay, until the page shows the hand or a few seconds have gone by.
TEST(PokerTableLookTest, APageBehindTheTurnsButtonsIsReadAgainSoon) {
    struct Case {
        const char* Name;
        std::string Page;
        std::int64_t PauseAfterTheLook;
    };
    const Case cases[] = {
        {"the user's last hand folded",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").folds("bob").Html(),
         TableMonitor::kTurnLookMs},
        {"the user's hand after the flop: the turn is its own",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").Flop("Ah", "Kd", "3c").Html(), 5000},
    };
    const PlaySettings before = currentPlaySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment env;
        env.Nicknames.saveMansionNickName("bob");
        auto settings = currentPlaySettings();
        settings.RefreshPostFlop = 5.0L;
        replacePlaySettings(settings);
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        env.Desktop.setPage(window.Chat, "innerHTML", c.Page);
        env.Panels.setAutoplayForNewPanels(true);
        env.Clock.holdSleeps();
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        RunningMonitor running(env, std::move(monitor));
        ASSERT_TRUE(env.waitForHeldSleep(1));
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(2));
        addActionButtons(env.Desktop, window.Table, true);
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(3));
        EXPECT_EQ(env.Desktop.readCount(window.Chat), 2);
        EXPECT_EQ(env.Clock.workerSleeps().back(), c.PauseAfterTheLook);
        running.Monitor().terminate();
        env.Clock.releaseHeldSleeps();
        ASSERT_TRUE(running.waitUntilEnded());
    }
    replacePlaySettings(before);
}

// A pass that a look brought, for a kept hand the last page showed before the flop, sounds
// the turn's tone before it reads the page (a read may hang for a second), once for the turn;
// and it reads without waiting for the chat-read lock another table's read holds, leaving
// that lock to its holder.
TEST(PokerTableLookTest, ALookBroughtPassSignsAKeptTurnBeforeItsRead) {
    struct Case {
        const char* Name;
        std::string PageBefore;
        std::string PageAtTurn;
        bool ReadLockHeldElsewhere;
        std::size_t TonesAtTheRead;
    };
    const std::string kept = MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Html();
    const Case cases[] = {
        {"a kept hand on the page", kept, kept, false, 1},
        {"a kept hand, another table's read holding the lock", kept, kept, true, 1},
        // The turn is the next hand's, whose cards only the read tells.
        {"the user's last hand folded",
         MansionChatPage().gameStart(40).HoleCards("7c", "2d").folds("bob").Html(), kept, false, 0},
    };
    const PlaySettings before = currentPlaySettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MonitorTestEnvironment env;
        env.Nicknames.saveMansionNickName("bob");
        auto settings = currentPlaySettings();
        settings.RefreshPreFlop = 0.8L;
        settings.RefreshPostFlop = 5.0L;
        replacePlaySettings(settings);
        const auto window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
        env.Desktop.setPage(window.Chat, "innerHTML", c.PageBefore);
        env.Panels.setAutoplayForNewPanels(true);
        std::mutex readsMutex;
        std::vector<std::size_t> tonesAtReads;
        env.Desktop.OnRead = [&](WindowHandle) {
            const std::size_t tones = env.Sound.waves().size();
            std::lock_guard lock(readsMutex);
            tonesAtReads.push_back(tones);
        };
        env.Clock.holdSleeps();
        auto monitor = std::make_unique<MansionSite>(env.Env);
        monitor->TableWindow = window.Table;
        RunningMonitor running(env, std::move(monitor));
        ASSERT_TRUE(env.waitForHeldSleep(1));
        env.Clock.letSleepsGo();
        ASSERT_TRUE(env.waitForHeldSleep(2));
        if (c.ReadLockHeldElsewhere) {
            ASSERT_TRUE(env.Locks.ChatReadSemaphore.Wait(env.Clock, 0));
        }
        env.Desktop.setPage(window.Chat, "innerHTML", c.PageAtTurn);
        addActionButtons(env.Desktop, window.Table, true);
        env.Clock.letSleepsGo();
        // Held in the alert's wait for the user, the buttons still up.
        ASSERT_TRUE(env.waitForHeldSleep(3));
        {
            std::lock_guard lock(readsMutex);
            ASSERT_EQ(tonesAtReads.size(), 2u);
            EXPECT_EQ(tonesAtReads.back(), c.TonesAtTheRead);
        }
        EXPECT_EQ(env.Sound.waves().size(), 1u);
        EXPECT_EQ(env.Locks.ChatReadSemaphore.Wait(env.Clock, 0), !c.ReadLockHeldElsewhere);
        env.Locks.ChatReadSemaphore.Release();
        env.Desktop.OnRead = nullptr;
        running.Monitor().terminate();
        env.Clock.releaseHeldSleeps();
        for (const auto handle : env.Desktop.descendantWindows(window.Table)) {
            if (env.Desktop.ClassName(handle) == "Button") {
                env.Desktop.removeWindow(handle);
            }
        }
        ASSERT_TRUE(running.waitUntilEnded());
    }
    replacePlaySettings(before);
}
