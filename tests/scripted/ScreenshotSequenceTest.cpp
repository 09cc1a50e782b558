// The screenshot tour's sequence over a recording desktop: the setup dialog pictured before
// Start, the nickname typed before its picture and saved after, the tables awaited, the room
// frozen for the pictures in the plan's order and thawed before File, Exit; a picture that
// could not be written fails the tour. And the file names both programs share.
#include "scripted/ScreenshotSequence.h"

#include "sim/PokerRoom.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingTourDesktop : public ITourDesktop {
public:
    bool SetupShowing = false;
    bool PromptShowing = false;
    // Compared with the bare file name, without its folder. Such a picture is still logged by
    // capture, which then returns false.
    std::set<std::string> Unwritable; // file names whose picture fails
    // What prepare returns for every window. Zero asks for no wait between preparing a window and
    // picturing it.
    std::chrono::milliseconds PaintTime{0};
    std::vector<std::string> Log;

    bool setupDialogShowing() override { return SetupShowing; }
    void pressStart() override { Log.push_back("start"); }
    bool nicknamePromptShowing() override { return PromptShowing; }
    void typeNickname(const std::string& nickname) override { Log.push_back("type " + nickname); }
    void saveNickname() override { Log.push_back("save nickname"); }
    void switchAutoplayOnAtMansionPanels() override { Log.push_back("autoplay"); }
    bool capture(TourWindow, const std::filesystem::path& file) override {
        Log.push_back("picture " + file.filename().string());
        return Unwritable.count(file.filename().string()) == 0;
    }
    std::chrono::milliseconds prepare(TourWindow window) override {
        Log.push_back("prepare " + tourFileName(window));
        return PaintTime;
    }
    void picturesTaken() override { Log.push_back("pictures taken"); }
    void FreezeRoom() override { Log.push_back("freeze"); }
    void thawRoom() override { Log.push_back("thaw"); }
    void takeExit() override { Log.push_back("exit"); }
};

// A room without any tables, so that the log holds only what the tour itself does. Whether tables
// count as ready is decided by the plan's TablesReady and not by this room.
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
        // Captures the fixture and reads the flag at each call, so a test can make the tables
        // ready after the tour was built. The room passed in is ignored.
        made.TablesReady = [this](const PokerRoom&) { return tablesReady; };
        made.TablesLate = "late";
        made.FreezeRoom = freeze;
        // Only the pictures taken once the tables are ready. Those of the setup dialog and the
        // nickname prompt come earlier and are not listed in the plan.
        made.Pictures = {TourWindow::MainWindow, TourWindow::TableWindow, TourWindow::RankChart};
        return made;
    }

    TemporaryFolder folder;
    FakeClock clock;
    // Built from the clock, which must therefore be declared before it.
    PokerRoom room{clock, emptyRoom()};
    RecordingTourDesktop desktop;
    std::ostringstream errors;
    bool tablesReady = false;
};

TEST_F(ScreenshotSequenceTest, WalksTheWindowsInOrderAndExits) {
    // The folder "shots" does not exist yet. The check right after this, before any step, requires
    // the constructor to create it.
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
    // The steps up to here ran with the tables not ready, which is why the log below holds
    // "autoplay" twice. In the next test they are ready from the start and it appears once.
    tablesReady = true;
    tour.Step();
    EXPECT_FALSE(tour.succeeded());
    // The number of steps the pictures take is left open. The limit of 10 makes a tour that never
    // finishes fail the checks below and not hang the test.
    for (int step = 0; step < 10 && !tour.succeeded(); ++step) {
        tour.Step();
    }
    EXPECT_THAT(desktop.Log,
                ElementsAre("picture SelectPokersiteForm.png", "start", "type hero",
                            "picture NickNameForm.png", "save nickname", "autoplay", "autoplay",
                            "freeze", "prepare MainWindow.png", "picture MainWindow.png",
                            "prepare SimTableWindow.png", "picture SimTableWindow.png",
                            "prepare HandRanks.png", "picture HandRanks.png", "pictures taken",
                            "thaw", "exit"));
    EXPECT_TRUE(tour.succeeded());
    EXPECT_EQ(errors.str(), "");

    // Done: no second exit.
    tour.Step();
    EXPECT_EQ(desktop.Log.back(), "exit");
    // The 17 entries are those listed above: 7 up to the second "autoplay", "freeze", 6 for the
    // three pictures, then "pictures taken", "thaw" and "exit". The extra step must not add
    // another.
    EXPECT_EQ(desktop.Log.size(), 17u);
}

TEST_F(ScreenshotSequenceTest, APictureThatCannotBeWrittenFailsTheTourButItGoesOn) {
    desktop.Unwritable = {"MainWindow.png"};
    desktop.SetupShowing = true;
    desktop.PromptShowing = true;
    tablesReady = true;
    ScreenshotSequence tour(desktop, room, folder.Path(), plan(false), errors);
    // A fixed number of steps, because succeeded() stays false after a failed picture and cannot
    // end the loop. With plan(false) the log also shows that neither "freeze" nor "thaw" happens
    // when the plan does not ask for it.
    for (int step = 0; step < 20; ++step) {
        tour.Step();
    }
    EXPECT_THAT(desktop.Log, ElementsAre("picture SelectPokersiteForm.png", "start", "type hero",
                                         "picture NickNameForm.png", "save nickname", "autoplay",
                                         "prepare MainWindow.png", "picture MainWindow.png",
                                         "prepare SimTableWindow.png", "picture SimTableWindow.png",
                                         "prepare HandRanks.png", "picture HandRanks.png",
                                         "pictures taken", "exit"));
    // The failed picture is remembered to the end: the two later ones were written and the exit
    // was taken, yet the tour does not count as succeeded.
    EXPECT_FALSE(tour.succeeded());
}

// A window that asks for time to paint is pictured only once that time has passed, the
// program's events running in between (the steps return).
TEST_F(ScreenshotSequenceTest, AWindowIsPicturedOnlyAfterThePaintTimeItAskedFor) {
    desktop.SetupShowing = true;
    desktop.PromptShowing = true;
    desktop.PaintTime = std::chrono::milliseconds(80);
    tablesReady = true;
    ScreenshotSequence tour(desktop, room, folder.Path(), plan(false), errors);
    // The check for an empty log has to come first, since back() on an empty vector is undefined.
    // The loop stops right after the window was prepared, while its paint time is still running.
    while (desktop.Log.empty() || desktop.Log.back() != "prepare MainWindow.png") {
        tour.Step();
    }
    // Has to run within the 80 ms asked for, and must then leave the log unchanged.
    tour.Step();
    EXPECT_EQ(desktop.Log.back(), "prepare MainWindow.png");
    // Real time has to pass here: the test does not advance the fixture's FakeClock. 100 ms leaves
    // a margin over the 80 ms asked for.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tour.Step();
    EXPECT_EQ(desktop.Log.back(), "picture MainWindow.png");
}

TEST(TourFileNameTest, EachWindowIsNamedAfterItsClass) {
    struct Case {
        TourWindow Window;
        const char* Name;
    };
    // The names are written out because they do not follow from the enumerators: RankChart gives
    // HandRanks.png, and the two settings pictures share a stem and differ by a suffix.
    for (const Case& c :
         {Case{TourWindow::SetupDialog, "SelectPokersiteForm.png"},
          Case{TourWindow::NicknamePrompt, "NickNameForm.png"},
          Case{TourWindow::MainWindow, "MainWindow.png"},
          Case{TourWindow::TableWindow, "SimTableWindow.png"},
          Case{TourWindow::SettingsHandSelection, "SettingsForm-HandSelection.png"},
          Case{TourWindow::SettingsMisc, "SettingsForm-Misc.png"},
          Case{TourWindow::RankChart, "HandRanks.png"},
          Case{TourWindow::KeepChart, "KeepChart.png"}, Case{TourWindow::Session, "Session.png"}}) {
        EXPECT_EQ(tourFileName(c.Window), c.Name);
    }
}

// With no tables at all both questions must answer false, not true for want of a counterexample,
// and the list of tables must be empty.
TEST(TourRoomTest, AnEmptyRoomShowsNoStreetsAndNoTablesToPicture) {
    FakeClock clock;
    PokerRoom room(clock, emptyRoom());
    EXPECT_FALSE(threeStreetsShowing(room));
    EXPECT_FALSE(aFlopShowing(room));
    EXPECT_THAT(tablesBestPicturedFirst(room), IsEmpty());
}

} // namespace
