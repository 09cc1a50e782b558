// Kept hands at several tables at once: every table gives its sign at once, one table at a
// time is brought to the front, the others follow oldest first; and an exit while they wait
// for the user ends every monitor within a second, with no click after it. The monitors run
// on their own threads over the fake desktop with real time.
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "platform/SystemClock.h"

#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Table {
    FakeTableWindow Window;
    FakeActionButtons Buttons;
};

// Monitors over the fake desktop whose waits take real time (the fake clock's take none).
class AttentionLineTest : public ::testing::Test {
protected:
    AttentionLineTest()
        : realEnv{env.Desktop,    env.Desktop,  env.MainThread,    clock,
                  env.Sound,      env.Messages, env.Shell,         env.Panels,
                  env.MainWindow, env.Locks,    NumberFormat{'.'}, env.Decisions} {
        env.Nicknames.saveMansionNickName("bob");
        env.Panels.setAutoplayForNewPanels(true);
    }
    ~AttentionLineTest() override {
        for (auto& monitor : monitors) {
            monitor->terminate();
        }
        env.PumpUntil([this] { return ended.load() == static_cast<int>(monitors.size()); });
        for (auto& monitor : monitors) {
            monitor->Join();
        }
    }

    Table addTable(const std::string& title, const char* high, const char* low) {
        Table table;
        table.Window = addMansionTableWindow(env.Desktop, env.MansionProcess, title);
        table.Buttons = addActionButtons(env.Desktop, table.Window.Table, true);
        env.Desktop.setPage(table.Window.Chat, "innerHTML",
                            MansionChatPage().gameStart(41).HoleCards(high, low).Html());
        return table;
    }
    void start(const Table& table) {
        auto monitor = std::make_unique<MansionSite>(realEnv);
        monitor->TableWindow = table.Window.Table;
        monitor->TableTitle = env.Desktop.WindowText(table.Window.Table);
        monitor->Start([this](TableMonitor&) { ++ended; });
        monitors.push_back(std::move(monitor));
    }
    int frontsOf(WindowHandle window) const {
        const auto fronts = env.Desktop.fronts();
        return static_cast<int>(std::count_if(fronts.begin(), fronts.end(),
                                              [&](const auto& f) { return f.Window == window; }));
    }
    std::string statusOf(WindowHandle window) {
        const auto lines = env.Panels.panelOf(window)->statusLines();
        return lines.empty() ? "" : lines.back();
    }

    MonitorTestEnvironment env;
    SystemClock clock{1.0, 3};
    MonitorEnvironment realEnv;
    std::vector<std::unique_ptr<TableMonitor>> monitors;
    std::atomic<int> ended{0};
};

TEST_F(AttentionLineTest, EveryKeptTableSignsAtOnceAndTheyComeToTheFrontOldestFirst) {
    const Table a = addTable("Table 1", "Ks", "6s");
    const Table b = addTable("Table 2", "As", "Ad");
    const Table c = addTable("Table 3", "Qh", "Qd");
    start(a);
    ASSERT_TRUE(env.PumpUntil([&] { return env.Sound.playCount() == 1; }));
    start(b);
    ASSERT_TRUE(env.PumpUntil([&] { return env.Sound.playCount() == 2; }));
    start(c);
    ASSERT_TRUE(env.PumpUntil([&] { return env.Sound.playCount() == 3; }));
    env.PumpUntil([] { return false; }, 300ms);

    // Every table says so on its panel; only the first is in front.
    for (const Table* t : {&a, &b, &c}) {
        EXPECT_TRUE(statusOf(t->Window.Table).ends_with("Take over!")) << statusOf(t->Window.Table);
    }
    EXPECT_GT(frontsOf(a.Window.Table), 1);
    EXPECT_EQ(frontsOf(b.Window.Table), 0);
    EXPECT_EQ(frontsOf(c.Window.Table), 0);
    EXPECT_EQ(env.Locks.Attention.Line(),
              (std::vector<WindowHandle>{a.Window.Table, b.Window.Table, c.Window.Table}));

    // The user acts at the first: the second comes to the front at once, not at the next look
    // of its own monitor.
    env.Desktop.removeWindow(a.Buttons.Pot);
    ASSERT_TRUE(env.PumpUntil([&] { return frontsOf(b.Window.Table) > 0; }));
    EXPECT_EQ(frontsOf(c.Window.Table), 0);
    env.Desktop.removeWindow(b.Buttons.Pot);
    ASSERT_TRUE(env.PumpUntil([&] { return frontsOf(c.Window.Table) > 0; }));
    env.Desktop.removeWindow(c.Buttons.Pot);
    ASSERT_TRUE(env.PumpUntil([&] { return env.Locks.Attention.Waiting() == 0; }));
    ASSERT_TRUE(env.PumpUntil([&] { return env.Decisions.Decisions().size() == 3; }));

    // The sign came within a pass of each turn; the time to the front grew with the wait
    // behind the others, and each knew how many were ahead.
    std::map<std::string, Decision> byTable;
    for (const Decision& d : env.Decisions.Decisions()) {
        byTable[d.Table] = d;
    }
    EXPECT_EQ(byTable["Table 1"].TablesAhead, 0);
    EXPECT_EQ(byTable["Table 2"].TablesAhead, 1);
    EXPECT_EQ(byTable["Table 3"].TablesAhead, 2);
    for (const auto& [title, d] : byTable) {
        EXPECT_EQ(d.Action, DecisionAction::Alert) << title;
        EXPECT_GE(d.SignMs, 0) << title;
        EXPECT_LT(d.SignMs, 1500) << title;
        EXPECT_GE(d.FrontMs, d.SignMs) << title;
    }
    EXPECT_GT(byTable["Table 2"].FrontMs, byTable["Table 2"].SignMs + 200);
    EXPECT_TRUE(env.Desktop.Clicks().empty());
}

// File, Exit while kept hands wait at three tables, a rejected hand waits out its response
// time at a fourth and the refresh delay is the longest the settings allow: every monitor ends
// within a second, and no click lands after the exit began.
TEST_F(AttentionLineTest, AnExitWhileKeptHandsWaitEndsEveryMonitorWithinASecond) {
    auto settings = currentPlaySettings();
    settings.RefreshPreFlop = 5.0L;
    settings.RefreshPostFlop = 5.0L;
    settings.ResponseMin = settings.ResponseMax = 3.0L;
    replacePlaySettings(settings);
    const Table a = addTable("Table 1", "Ks", "6s");
    const Table b = addTable("Table 2", "As", "Ad");
    const Table c = addTable("Table 3", "Qh", "Qd");
    const Table rejected = addTable("Table 4", "9s", "5d");
    for (const Table* t : {&a, &b, &c, &rejected}) {
        start(*t);
    }
    ASSERT_TRUE(env.PumpUntil([&] {
        return env.Sound.playCount() == 3 &&
               statusOf(rejected.Window.Table).starts_with("Check in");
    }));
    ASSERT_EQ(env.Locks.Attention.Waiting(), 3u);

    const auto exitStarted = std::chrono::steady_clock::now();
    const std::int64_t exitAtMs = env.Clock.NowMs();
    for (auto& monitor : monitors) {
        monitor->terminate();
    }
    ASSERT_TRUE(env.PumpUntil([&] { return ended.load() == 4; }, 5s));
    const auto took = std::chrono::steady_clock::now() - exitStarted;
    EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    for (const auto& click : env.Desktop.Clicks()) {
        EXPECT_LT(click.TimeMs, exitAtMs);
    }
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    EXPECT_EQ(env.Locks.Attention.Waiting(), 0u);
    // The panels are gone with their monitors.
    for (const Table* t : {&a, &b, &c, &rejected}) {
        EXPECT_TRUE(env.Panels.panelOf(t->Window.Table)->destroyed());
    }
}

} // namespace
