// The scripted user's sequence over a recording desktop: Start, or the install path (Yes,
// Go! once, Done once the client is there); the nickname answered; autoplay switched on at
// the Mansion tables only; File, Exit once when the room is done; the summary's monitors.
#include "scripted/UnattendedUser.h"

#include "app/TableDiscovery.h"
#include "sim/PokerRoom.h"
#include "support/FakeClock.h"
#include "support/FakeTableWindows.h"
#include "support/MonitorTestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ClientShell reports the program folder without a closing backslash, yet the path asked for has
// two before MANSION. fileExists compares the whole string, so Done would never be pressed if the
// path were built with one.
constexpr const char* kClient = "C:\\Program Files\\\\MANSION\\Villa\\Mansion.exe";

class ClientShell : public IShell {
public:
    bool Installed = false;
    std::string shellFolderPath(int folderId) override {
        return folderId == kFolderProgramFiles ? "C:\\Program Files" : std::string();
    }
    bool fileExists(const std::string& path) override { return Installed && path == kClient; }
};

// The windows as the script sees them; what it pressed and typed, in order.
class RecordingDesktop : public IScriptedDesktop {
public:
    bool SetupShowing = true;
    // Pressing a button does not change this set. A test moves the dialog on by assigning the
    // buttons of the next state itself.
    std::set<SetupControl> ButtonsShowing;
    bool PromptShowing = false;
    std::vector<std::string> PanelTitles;
    std::vector<std::string> Log;

    bool setupDialogShowing() override { return SetupShowing; }
    bool setupButtonShowing(SetupControl button) override {
        return ButtonsShowing.count(button) > 0;
    }
    void pressSetupButton(SetupControl button) override {
        Log.push_back("press " + std::to_string(static_cast<int>(button)));
    }
    bool nicknamePromptShowing() override { return PromptShowing; }
    void answerNicknamePrompt(const std::string& nickname) override {
        Log.push_back("nickname " + nickname);
    }
    // Offers each waiting title to the script's accept and logs those it takes. The titles are
    // then cleared, accepted or not, so a panel counts as new for one call only.
    void switchAutoplayOnNewPanels(
        const std::function<bool(const std::string& title)>& accept) override {
        for (const std::string& title : PanelTitles) {
            if (accept(title)) {
                Log.push_back("autoplay " + title);
            }
        }
        PanelTitles.clear();
    }
    void takeExit() override { Log.push_back("exit"); }
};

// Must build the same text as pressSetupButton above, or no expected press would match the log.
std::string pressed(SetupControl button) {
    return "press " + std::to_string(static_cast<int>(button));
}

// With no tables there is nothing left to play, so clientRunning alone decides whether the room
// counts as done, which the test of the exit uses.
RoomOptions emptyRoom(bool clientRunning) {
    RoomOptions options;
    options.CashTables = 0;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = clientRunning;
    return options;
}

class UnattendedUserTest : public ::testing::Test {
protected:
    // Runs before any member is destroyed, while discovery and env can still work together. The
    // tables are ended and the held sleeps released first, so that the monitors can finish; only
    // then does it wait for their count to reach 0.
    ~UnattendedUserTest() override {
        discovery.killPokerTables();
        env.Clock.releaseHeldSleeps();
        if (!env.PumpUntil([this] { return discovery.monitorCount() == 0; })) {
            // Destroying discovery now would wait for ever on monitors that wait for us.
            std::abort();
        }
    }

    MonitorTestEnvironment env;
    // Uses env, so it is declared after it and destroyed before it.
    TableDiscovery discovery{env.Env, env.MainWindow};
    FakeClock roomClock;
    ClientShell shell;
    RecordingDesktop desktop;
    // The script reads this through a lambda that captures the fixture, so a test can change the
    // value between two readings.
    double cpu = 1.0;
};

TEST_F(UnattendedUserTest, PressesStartWhenItShows) {
    PokerRoom room(roomClock, emptyRoom(false));
    UnattendedUser user(discovery, room, shell, desktop, [this] { return cpu; });
    desktop.ButtonsShowing = {SetupControl::StartButton};
    user.Step();
    EXPECT_THAT(desktop.Log, ElementsAre(pressed(SetupControl::StartButton)));
    // Start stays in ButtonsShowing while the dialog goes away. The next step must still press
    // nothing.
    desktop.SetupShowing = false;
    user.Step();
    EXPECT_EQ(desktop.Log.size(), 1u);
}

TEST_F(UnattendedUserTest, WalksTheInstallPathAndPressesDoneOnceTheClientIsThere) {
    PokerRoom room(roomClock, emptyRoom(false));
    UnattendedUser user(discovery, room, shell, desktop, [this] { return cpu; });
    desktop.ButtonsShowing = {SetupControl::YesButton, SetupControl::NoButton};
    user.Step();
    // Go! and Done show together, but the first step here presses only Go!. Done stays unpressed
    // over three steps until the shell reports the client installed.
    desktop.ButtonsShowing = {SetupControl::GoButton, SetupControl::DoneButton};
    user.Step();
    // The install runs: Go! is not pressed again, and Done waits for the client.
    user.Step();
    user.Step();
    EXPECT_THAT(desktop.Log,
                ElementsAre(pressed(SetupControl::YesButton), pressed(SetupControl::GoButton)));
    shell.Installed = true;
    user.Step();
    EXPECT_THAT(desktop.Log,
                ElementsAre(pressed(SetupControl::YesButton), pressed(SetupControl::GoButton),
                            pressed(SetupControl::DoneButton)));
}

TEST_F(UnattendedUserTest, AnswersTheNicknamePromptWhenItShows) {
    PokerRoom room(roomClock, emptyRoom(false));
    UnattendedUser user(discovery, room, shell, desktop, [this] { return cpu; });
    desktop.SetupShowing = false;
    user.Step();
    EXPECT_THAT(desktop.Log, IsEmpty());
    desktop.PromptShowing = true;
    user.Step();
    EXPECT_THAT(desktop.Log, ElementsAre("nickname hero"));
}

TEST_F(UnattendedUserTest, TakesExitOnceWhenTheRunningClientsTablesAreDone) {
    struct Case {
        bool ClientRunning;
        std::vector<std::string> Expected;
    };
    // An empty room whose client never ran is not a finished one: without a running client no exit
    // is taken. The second step in each case shows that exit is not taken twice.
    for (const Case& c : {Case{false, {}}, Case{true, {"exit"}}}) {
        PokerRoom room(roomClock, emptyRoom(c.ClientRunning));
        RecordingDesktop quiet;
        quiet.SetupShowing = false;
        UnattendedUser user(discovery, room, shell, quiet, [this] { return cpu; });
        user.Step();
        user.Step();
        EXPECT_EQ(quiet.Log, c.Expected) << "client running: " << c.ClientRunning;
        EXPECT_EQ(user.exitTaken(), c.ClientRunning);
    }
}

TEST_F(UnattendedUserTest, SwitchesAutoplayOnAtMansionTablesOnlyAndCountsTheMonitors) {
    env.Nicknames.saveMansionNickName("bob");
    env.Clock.setRealPausePerSleep(100us);
    PokerRoom room(roomClock, emptyRoom(false));
    desktop.SetupShowing = false;
    UnattendedUser user(discovery, room, shell, desktop, [this] { return cpu; });
    addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1 - NL");
    addCDPokerTableWindow(env.Desktop, env.CDPokerProcess, "Hold'em 2/4");
    discovery.updateTables();
    // An ASSERT, because the counts checked further down mean nothing unless both windows have a
    // monitor.
    ASSERT_EQ(discovery.monitorCount(), 2u);

    // Of the three titles only "Table 1" belongs to a window opened above, "Table 1 - NL". "Table
    // 9" has the same form but no such window, so accepting by the look of a title would fail
    // here.
    desktop.PanelTitles = {"Table 1", "none", "Table 9"};
    user.Step();
    EXPECT_THAT(desktop.Log, ElementsAre("autoplay Table 1"));

    // Changed after the step, so the summary has to subtract an earlier reading: 3.5 - 1.0 = 2.5
    // seconds.
    cpu = 3.5;
    const nlohmann::json summary = user.Summary();
    EXPECT_EQ(summary["monitorsStarted"], 2);
    EXPECT_EQ(summary["monitorsEnded"], 0);
    // Both monitors are still running, so 2 started less 0 ended leaves 2. They are ended only in
    // the fixture's destructor.
    EXPECT_EQ(summary["monitorsLeft"], 2);
    EXPECT_DOUBLE_EQ(summary["cpuSeconds"].get<double>(), 2.5);
}

} // namespace
