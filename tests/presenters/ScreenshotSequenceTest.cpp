// The screenshot tour's sequence over a recording desktop: the setup dialog pictured before
// Start, the nickname typed before its picture and saved after, the tables awaited, the room
// frozen for the pictures in the plan's order and thawed before File, Exit; a picture that
// could not be written fails the tour. And the file names both programs share.
#include "presenters/ScreenshotSequence.h"

#include "sim/PokerRoom.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps a ScreenshotSequence over a desktop double that writes each command to a single log, so
// the order of pictures, typing, freezing and exit is compared as one list. Between calls of
// Step() the tests switch the double's flags and the fixture's readiness flag, and a step whose
// window is not showing yet leaves the log as it was. The room is a real PokerRoom without tables
// on a fake clock; readiness comes from the plan's callback. The last tests check the picture file
// names and the room queries on their own.
class RecordingTourDesktop : public ITourDesktop {
public:
    bool SetupShowing = false;
    bool PromptShowing = false;
    // Bare names such as "MainWindow.png", without the folder, because Capture looks up the file
    // name alone.
    std::set<std::string> Unwritable; // file names whose picture fails
    std::vector<std::string> Log;

    bool SetupDialogShowing() override { return SetupShowing; }
    void PressStart() override { Log.push_back("start"); }
    bool NicknamePromptShowing() override { return PromptShowing; }
    void TypeNickname(const std::string& nickname) override { Log.push_back("type " + nickname); }
    void SaveNickname() override { Log.push_back("save nickname"); }
    void SwitchAutoplayOnAtMansionPanels() override { Log.push_back("autoplay"); }
    // The attempt is logged before the answer, so a failed picture still shows in the log. No file
    // is written, whatever is returned.
    bool Capture(TourWindow, const std::filesystem::path& file) override {
        Log.push_back("picture " + file.filename().string());
        return Unwritable.count(file.filename().string()) == 0;
    }
    void FreezeRoom() override { Log.push_back("freeze"); }
    void ThawRoom() override { Log.push_back("thaw"); }
    void TakeExit() override { Log.push_back("exit"); }
};

// All three settings are cleared so that the room has no tables; TourRoomTest rests on that.
RoomOptions emptyRoom() {
    RoomOptions options;
    options.CashTables = 0;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    return options;
}

class ScreenshotSequenceTest : public ::testing::Test {
protected:
    TourPlan plan(bool freeze) {
        TourPlan made;
        // Captures the fixture, not the flag's value, so a test can switch tablesReady after the
        // tour is built and the next call sees it.
        made.TablesReady = [this](const PokerRoom&) { return tablesReady; };
        made.TablesLate = "late";
        made.FreezeRoom = freeze;
        // The setup dialog and the nickname prompt are not listed, yet both are pictured: the tour
        // takes those two itself.
        made.Pictures = {TourWindow::MainWindow, TourWindow::TableWindow, TourWindow::RankChart};
        return made;
    }

    TemporaryFolder folder;
    FakeClock clock;
    // Built from clock, so it has to be declared after it.
    PokerRoom room{clock, emptyRoom()};
    RecordingTourDesktop desktop;
    std::ostringstream errors;
    bool tablesReady = false;
};

TEST_F(ScreenshotSequenceTest, WalksTheWindowsInOrderAndExits) {
    // "shots" does not exist beforehand. The check on the next line comes before the first step,
    // so the constructor must create it.
    ScreenshotSequence tour(desktop, room, folder.Path() / "shots", plan(true), errors);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "shots"));
    tour.Step();
    EXPECT_THAT(desktop.Log, IsEmpty()) << "nothing before the setup dialog shows";

    desktop.SetupShowing = true;
    tour.Step();
    EXPECT_THAT(desktop.Log, ElementsAre("picture SelectPokersiteForm.png", "start"));
    tour.Step(); // the prompt is not there yet
    desktop.PromptShowing = true;
    tour.Step();
    tour.Step(); // the tables are not ready yet
    tablesReady = true;
    tour.Step();
    // The exit is still to come, so the tour does not count as succeeded yet.
    EXPECT_FALSE(tour.Succeeded());
    tour.Step();
    // Autoplay appears twice because two steps dealt with the tables, one finding them not ready
    // and one ready. The next test has them ready from the start and logs it once.
    EXPECT_THAT(desktop.Log,
                ElementsAre("picture SelectPokersiteForm.png", "start", "type hero",
                            "picture NickNameForm.png", "save nickname", "autoplay", "autoplay",
                            "freeze", "picture MainWindow.png", "picture SimTableWindow.png",
                            "picture HandRanks.png", "thaw", "exit"));
    EXPECT_TRUE(tour.Succeeded());
    EXPECT_EQ(errors.str(), "");

    // Done: no second exit.
    tour.Step();
    EXPECT_EQ(desktop.Log.back(), "exit");
    // 2 entries at setup, 3 for the nickname, 2 autoplay, freeze, 3 pictures, thaw and exit make
    // 13. The last entry alone would not reveal a second exit.
    EXPECT_EQ(desktop.Log.size(), 13u);
}

TEST_F(ScreenshotSequenceTest, APictureThatCannotBeWrittenFailsTheTourButItGoesOn) {
    // The first of the plan's three pictures fails, so the two after it show that the tour goes
    // on.
    desktop.Unwritable = {"MainWindow.png"};
    desktop.SetupShowing = true;
    desktop.PromptShowing = true;
    tablesReady = true;
    ScreenshotSequence tour(desktop, room, folder.Path(), plan(false), errors);
    // Four steps are enough as each flag is set beforehand; the test above takes seven because
    // three of its steps find nothing ready.
    for (int step = 0; step < 4; ++step) {
        tour.Step();
    }
    EXPECT_THAT(desktop.Log, ElementsAre("picture SelectPokersiteForm.png", "start", "type hero",
                                         "picture NickNameForm.png", "save nickname", "autoplay",
                                         "picture MainWindow.png", "picture SimTableWindow.png",
                                         "picture HandRanks.png", "exit"));
    // Reaching the exit is not enough for success: one failed picture decides the result.
    EXPECT_FALSE(tour.Succeeded());
}

TEST(TourFileNameTest, EachWindowIsNamedAfterItsClass) {
    struct Case {
        TourWindow Window;
        const char* Name;
    };
    // The two settings pictures share a class name, so a suffix for the page keeps one from
    // overwriting the other.
    for (const Case& c :
         {Case{TourWindow::SetupDialog, "SelectPokersiteForm.png"},
          Case{TourWindow::NicknamePrompt, "NickNameForm.png"},
          Case{TourWindow::MainWindow, "MainWindow.png"},
          Case{TourWindow::TableWindow, "SimTableWindow.png"},
          Case{TourWindow::SettingsHandSelection, "SettingsForm-HandSelection.png"},
          Case{TourWindow::SettingsMisc, "SettingsForm-Misc.png"},
          Case{TourWindow::RankChart, "HandRanks.png"},
          Case{TourWindow::KeepChart, "KeepChart.png"}, Case{TourWindow::Session, "Session.png"}}) {
        EXPECT_EQ(TourFileName(c.Window), c.Name);
    }
}

// With no tables, both questions must answer false instead of holding for want of a
// counterexample.
TEST(TourRoomTest, AnEmptyRoomShowsNoStreetsAndNoTablesToPicture) {
    FakeClock clock;
    PokerRoom room(clock, emptyRoom());
    EXPECT_FALSE(ThreeStreetsShowing(room));
    EXPECT_FALSE(AFlopShowing(room));
    EXPECT_THAT(TablesBestPicturedFirst(room), IsEmpty());
}

} // namespace
