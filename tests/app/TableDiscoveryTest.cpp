// Table discovery: which top-level windows are poker tables (class, owning program, title),
// one monitor of the matching adapter per table window, restarts after a monitor ended,
// and the stop request to all monitors.
#include "app/TableDiscovery.h"

#include "monitor/CDPokerSite.h"
#include "monitor/MansionSite.h"
#include "support/FakeTableWindows.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string entry(WindowHandle window, const std::string& site, const std::string& id) {
    // Appended, not `" " + std::string&&`: a false -Wrestrict of GCC 12 at -O3 (bug 105651).
    std::string text = " ";
    text += std::to_string(window);
    text += "|" + site + "|" + id;
    return text;
}

WindowHandle tableWindow(MonitorTestEnvironment& env, const std::string& title,
                         std::uint32_t processId) {
    const WindowHandle window = env.Desktop.addWindow(kNoWindow, "TNGAME", title);
    env.Desktop.setOwningProcess(window, processId);
    return window;
}

struct ListCase {
    const char* Name;
    // Builds the desktop and gives the entries expected.
    std::function<std::vector<std::string>(MonitorTestEnvironment&)> Arrange;
};

const ListCase kListCases[] = {
    {"a Mansion table",
     [](MonitorTestEnvironment& env) {
         const auto w =
             tableWindow(env, "Table 938344 - No Limit Hold'em $1/$2", env.MansionProcess);
         return std::vector{entry(w, "mansion", "Table 938344")};
     }},
    {"the lobby",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "Mansion Poker - Lobby", env.MansionProcess);
         return std::vector<std::string>{};
     }},
    {"a lobby title with a table number, in any letter case",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "MANSION POKER - Table 938344", env.MansionProcess);
         tableWindow(env, "Welcome to mansion Poker: Table 5", env.MansionProcess);
         return std::vector<std::string>{};
     }},
    {"'table' in lower or upper case only",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "table 12", env.MansionProcess);
         tableWindow(env, "TABLE 12", env.MansionProcess);
         tableWindow(env, "tournament 12", env.MansionProcess);
         return std::vector<std::string>{};
     }},
    {"'Table' without a number",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "Table - heads up", env.MansionProcess);
         tableWindow(env, "Table7", env.MansionProcess);
         return std::vector<std::string>{};
     }},
    {"Table before Tournament, wherever they stand",
     [](MonitorTestEnvironment& env) {
         const auto a = tableWindow(env, "Table 7 - Tournament 9", env.MansionProcess);
         const auto b = tableWindow(env, "Tournament 9 - Table 7", env.MansionProcess);
         return std::vector{entry(a, "mansion", "Table 7"), entry(b, "mansion", "Table 7")};
     }},
    {"a tournament",
     [](MonitorTestEnvironment& env) {
         const auto w = tableWindow(env, "Tournament 5123 - Level 3", env.MansionProcess);
         return std::vector{entry(w, "mansion", "Tournament 5123")};
     }},
    {"two tables in Z order, other windows between",
     [](MonitorTestEnvironment& env) {
         const auto top = tableWindow(env, "Table 2", env.MansionProcess);
         env.Desktop.addWindow(kNoWindow, "Notepad", "Table 3 notes");
         const auto below = tableWindow(env, "Table 1", env.MansionProcess);
         return std::vector{entry(top, "mansion", "Table 2"), entry(below, "mansion", "Table 1")};
     }},
    {"invisible table",
     [](MonitorTestEnvironment& env) {
         env.Desktop.setVisible(tableWindow(env, "Table 1", env.MansionProcess), false);
         return std::vector<std::string>{};
     }},
    {"class must be exactly TNGAME",
     [](MonitorTestEnvironment& env) {
         for (const char* className : {"tngame", "TNGAME2", "TNGAMEX", "Button"}) {
             const auto w = env.Desktop.addWindow(kNoWindow, className, "Table 1");
             env.Desktop.setOwningProcess(w, env.MansionProcess);
         }
         return std::vector<std::string>{};
     }},
    {"a table window below another window is not top-level",
     [](MonitorTestEnvironment& env) {
         const auto frame = tableWindow(env, "Frame", env.MansionProcess);
         env.Desktop.addWindow(frame, "TNGAME", "Table 1");
         return std::vector<std::string>{};
     }},
    {"a program in another folder",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "Table 1", env.Desktop.addProcess(R"(C:\Games\Mansion.exe)"));
         tableWindow(env, "Table 2", env.Desktop.addProcess(R"(C:\Villa\Mansion.exe)"));
         tableWindow(env, "Table 3", env.Desktop.addProcess(R"(C:\CDPoker\Poker.exe)"));
         return std::vector<std::string>{};
     }},
    {"the program's path in any letter case and on any drive",
     [](MonitorTestEnvironment& env) {
         const auto a =
             tableWindow(env, "Table 1",
                         env.Desktop.addProcess(R"(C:\PROGRAM FILES\Mansion\VILLA\MANSION.EXE)"));
         const auto b = tableWindow(
             env, "Table 2", env.Desktop.addProcess(R"(D:\Games\MANSION\Villa\Mansion.exe)"));
         return std::vector{entry(a, "mansion", "Table 1"), entry(b, "mansion", "Table 2")};
     }},
    {"owner not among the processes",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "Table 1", kNoProcess);
         tableWindow(env, "Table 2", 99999);
         return std::vector<std::string>{};
     }},
    {"process listing fails",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "Table 1", env.MansionProcess);
         env.Desktop.setProcessListFails(true);
         return std::vector<std::string>{};
     }},
    {"CDPoker tables have no id",
     [](MonitorTestEnvironment& env) {
         const auto a = tableWindow(env, "Hold'em 2/4", env.CDPokerProcess);
         const auto b = tableWindow(env, "Table 5", env.CDPokerProcess);
         return std::vector{entry(a, "cdpoker", "none"), entry(b, "cdpoker", "none")};
     }},
    {"CDPoker nickname window",
     [](MonitorTestEnvironment& env) {
         tableWindow(env, "CDPoker: Nickname", env.CDPokerProcess);
         tableWindow(env, "cdpoker: NICKNAME bob", env.CDPokerProcess);
         return std::vector<std::string>{};
     }},
    {"titles are read into 255 characters",
     [](MonitorTestEnvironment& env) {
         const auto seen =
             tableWindow(env, std::string(247, '-') + "Table 9" + "!", env.MansionProcess);
         tableWindow(env, std::string(250, '-') + "Table 9", env.MansionProcess);
         return std::vector{entry(seen, "mansion", "Table 9")};
     }},
};

TEST(TableListTest, RecognisesTablesByClassProgramAndTitle) {
    for (const auto& c : kListCases) {
        MonitorTestEnvironment env(HandOff::Inline);
        const auto expected = c.Arrange(env);
        TableDiscovery discovery(env.Env, env.MainWindow);
        EXPECT_EQ(discovery.listPokerTables(), expected) << c.Name;
    }
}

TEST(TableListTest, OnePassListsTheProcessesOnceWhateverTheNumberOfTables) {
    MonitorTestEnvironment env(HandOff::Inline);
    TableDiscovery discovery(env.Env, env.MainWindow);
    EXPECT_TRUE(discovery.listPokerTables().empty());
    EXPECT_EQ(env.Desktop.processListings(), 0) << "no table window, no listing";
    std::vector<std::string> expected;
    for (int i = 1; i <= 6; ++i) {
        const std::string id = "Table " + std::to_string(i);
        expected.push_back(entry(tableWindow(env, id, env.MansionProcess), "mansion", id));
    }
    expected.push_back(entry(tableWindow(env, "Hold'em", env.CDPokerProcess), "cdpoker", "none"));
    EXPECT_EQ(discovery.listPokerTables(), expected);
    EXPECT_EQ(env.Desktop.processListings(), 1);
    env.Desktop.setProcessListFails(true);
    EXPECT_TRUE(discovery.listPokerTables().empty());
    EXPECT_EQ(env.Desktop.processListings(), 2);
}

TEST(TableListTest, windowProcessPath) {
    MonitorTestEnvironment env(HandOff::Inline);
    TableDiscovery discovery(env.Env, env.MainWindow);
    const auto table = tableWindow(env, "Table 1", env.MansionProcess);
    EXPECT_EQ(discovery.windowProcessPath(table), kMansionProgramPath);
    EXPECT_EQ(discovery.windowProcessPath(kNoWindow), "");
    EXPECT_EQ(discovery.windowProcessPath(tableWindow(env, "Table 2", kNoProcess)), "");
    env.Desktop.removeWindow(table);
    EXPECT_EQ(discovery.windowProcessPath(table), "");
}

// Monitors started by discovery run on their threads; the test's thread is the main thread.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Nicknames.saveMansionNickName("bob");
        env.Clock.setRealPausePerSleep(100us);
        discovery->MonitorStarted = [this](TableMonitor& monitor) {
            started.push_back(monitor.TableWindow);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        };
        discovery->MonitorEnded = [this](TableMonitor& monitor) {
            ended.push_back(monitor.TableWindow);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        };
    }

    void TearDown() override {
        discovery->killPokerTables();
        env.Clock.releaseHeldSleeps();
        if (!env.PumpUntil([this] { return discovery->monitorCount() == 0; })) {
            // Destroying discovery now would wait for ever on monitors that wait for us.
            std::fputs("DiscoveryTest: monitors did not end; giving up\n", stderr);
            std::abort();
        }
    }

    bool panelsBuilt(std::size_t count) {
        return env.PumpUntil([&] { return env.MainWindow.monitoredWindows().size() == count; });
    }

    MonitorTestEnvironment env;
    std::unique_ptr<TableDiscovery> discovery =
        std::make_unique<TableDiscovery>(env.Env, env.MainWindow);
    std::vector<WindowHandle> started; // main thread only
    std::vector<WindowHandle> ended;   // main thread only
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DiscoveryTest, StartsOneMonitorOfTheMatchingAdapterPerTable) {
    const auto a = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1 - NL");
    const auto b = addMansionTableWindow(env.Desktop, env.MansionProcess, "Tournament 22");
    const auto c = addCDPokerTableWindow(env.Desktop, env.CDPokerProcess, "Hold'em 2/4");
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Mansion Poker Lobby");

    discovery->updateTables();
    ASSERT_EQ(discovery->monitorCount(), 3u);
    const auto& monitors = discovery->monitors();
    const WindowHandle windows[] = {a.Table, b.Table, c.Table};
    const char* titles[] = {"Table 1", "Tournament 22", "none"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(monitors[i]->TableWindow, windows[i]);
        EXPECT_EQ(monitors[i]->TableTitle, titles[i]);
        EXPECT_EQ(monitors[i]->LockWaitTime, kInfiniteWait);
    }
    EXPECT_NE(dynamic_cast<MansionSite*>(monitors[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MansionSite*>(monitors[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CDPokerSite*>(monitors[2].get()), nullptr);
    EXPECT_EQ(started, (std::vector<WindowHandle>{a.Table, b.Table, c.Table}));

    ASSERT_TRUE(panelsBuilt(3));
    EXPECT_EQ(env.Panels.panelOf(b.Table)->Title(), "Tournament 22");
}

TEST_F(DiscoveryTest, ASecondPassStartsNothing) {
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 2");
    discovery->updateTables();
    // Right away, before the monitors have built their panels.
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 2u);
    ASSERT_TRUE(panelsBuilt(2));
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 2u);
    EXPECT_EQ(env.Panels.panelCount(), 2u);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(DiscoveryTest, AWindowWhoseMonitorEndedGetsANewOneOnTheNextPass) {
    const auto table = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    discovery->updateTables();
    ASSERT_TRUE(panelsBuilt(1));

    // The client recreates the table's chat view: the monitor ends by itself.
    env.Desktop.removeWindow(env.Desktop.findChildWindow(table.Table, "AfxWnd70"));
    ASSERT_TRUE(env.PumpUntil([&] { return discovery->monitorCount() == 0; }));
    EXPECT_TRUE(env.MainWindow.monitoredWindows().empty());
    EXPECT_EQ(ended, std::vector<WindowHandle>{table.Table});
    EXPECT_TRUE(env.Panels.panelOf(table.Table)->destroyed());

    addMansionChatChain(env.Desktop, table.Table);
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 1u);
    ASSERT_TRUE(panelsBuilt(1));
    EXPECT_EQ(env.Panels.panelCount(), 2u);
    EXPECT_FALSE(env.Panels.panelOf(table.Table)->destroyed());
    EXPECT_EQ(started, (std::vector<WindowHandle>{table.Table, table.Table}));
}

TEST_F(DiscoveryTest, AClosedTableIsNotStartedAgain) {
    const auto table = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    discovery->updateTables();
    ASSERT_TRUE(panelsBuilt(1));
    env.Desktop.removeWindow(table.Table);
    ASSERT_TRUE(env.PumpUntil([&] { return discovery->monitorCount() == 0; }));
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 0u);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(DiscoveryTest, FreeMemoryIsReturnedAtTheFirstPassAfterMonitorsEndedAndOnlyThen) {
    int returns = 0;
    discovery->ReturnFreeMemory = [&] { ++returns; };
    const auto a = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    const auto b = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 2");
    discovery->updateTables();
    ASSERT_TRUE(panelsBuilt(2));
    discovery->updateTables();
    EXPECT_EQ(returns, 0); // nothing has ended

    env.Desktop.removeWindow(a.Table);
    env.Desktop.removeWindow(b.Table);
    ASSERT_TRUE(env.PumpUntil([&] { return discovery->monitorCount() == 0; }));
    EXPECT_EQ(returns, 0); // not while the monitors end, from their hand-offs
    discovery->updateTables();
    EXPECT_EQ(returns, 1); // once for both
    discovery->updateTables();
    EXPECT_EQ(returns, 1);
}

TEST_F(DiscoveryTest, NothingStartsWhileTheSetupDialogIsVisible) {
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    bool setupVisible = true;
    discovery->IsSetupDialogVisible = [&] { return setupVisible; };
    discovery->updateTables();
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 0u);

    setupVisible = false;
    discovery->updateTables();
    EXPECT_EQ(discovery->monitorCount(), 1u);
}

TEST_F(DiscoveryTest, KillPokerTablesAsksEveryMonitorAndDoesNotWait) {
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 2");
    env.Clock.holdSleeps();
    discovery->updateTables();
    ASSERT_TRUE(env.PumpUntil([&] { return env.Clock.heldSleepers() == 2; }));

    discovery->killPokerTables();
    for (const auto& monitor : discovery->monitors()) {
        EXPECT_TRUE(monitor->terminated());
    }
    // Both still sleep after their pass: nothing was waited for.
    EXPECT_EQ(discovery->monitorCount(), 2u);
    EXPECT_EQ(env.MainWindow.monitoredWindows().size(), 2u);

    env.Clock.letSleepsGo(2);
    ASSERT_TRUE(env.PumpUntil([&] { return discovery->monitorCount() == 0; }));
    EXPECT_TRUE(env.MainWindow.monitoredWindows().empty());
    EXPECT_EQ(ended.size(), 2u);
    for (const auto& panel : env.Panels.Panels()) {
        EXPECT_TRUE(panel->destroyed());
    }
    // Each ended after the pass under way: one sleep each.
    EXPECT_EQ(env.Clock.workerSleeps().size(), 2u);
}

} // namespace

namespace {

TEST(DiscoveryShutdownTest, PassesRunWhileDiscoveryIsDestroyedStartNoMonitor) {
    MonitorTestEnvironment env;
    env.Nicknames.saveMansionNickName("bob");
    env.Clock.setRealPausePerSleep(100us);
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    auto discovery = std::make_unique<TableDiscovery>(env.Env, env.MainWindow);
    int started = 0;
    discovery->MonitorStarted = [&started](TableMonitor&) { ++started; };
    discovery->updateTables();
    ASSERT_EQ(started, 1);

    // A timer's discovery pass keeps coming while the destructor serves the hand-offs, also
    // after the first monitor has ended and the table window, still open, is unmonitored.
    TableDiscovery* passes = discovery.get();
    int passesRun = 0;
    std::function<void()> pass = [&] {
        passes->updateTables();
        if (++passesRun < 200) {
            env.Env.MainThread.post(pass);
        }
    };
    env.Env.MainThread.post(pass);
    discovery.reset();
    EXPECT_EQ(started, 1);
    EXPECT_GT(passesRun, 0);
    env.Env.MainThread.runPending(); // the rest of the passes find nothing to do
}

} // namespace
