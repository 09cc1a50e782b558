// The first-run hint: shown at Start until a table has been switched on once, in this run or
// an earlier one, and then never again.
#include "presenters/FirstRunGuidance.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::vector<AutoplaySwitch> switches(std::initializer_list<bool> on) {
    std::vector<AutoplaySwitch> all;
    std::uint64_t id = 0;
    for (const bool state : on) {
        all.push_back({++id, state, [] {}});
    }
    return all;
}

} // namespace

TEST(FirstRunGuidanceTest, TheHintShowsUntilATableIsSwitchedOnAndThenNeverAgain) {
    TemporaryFolder folder;
    IniFile file(folder.Path() / "dorvane.ini");
    {
        FirstRunGuidance guidance(file);
        EXPECT_EQ(guidance.hintAtStart(), kAutoplayHint);
        // Tables open with autoplay off: the hint stays.
        EXPECT_FALSE(guidance.switchesSeen({}));
        EXPECT_FALSE(guidance.switchesSeen(switches({false, false})));
        EXPECT_EQ(file.readString("Program", "AutoplayUsed", "<absent>"), "<absent>");
        // The first switch on: the hint goes, once.
        EXPECT_TRUE(guidance.switchesSeen(switches({false, true})));
        EXPECT_FALSE(guidance.switchesSeen(switches({true, true})));
        EXPECT_EQ(guidance.hintAtStart(), "");
    }
    EXPECT_EQ(file.readString("Program", "AutoplayUsed", ""), "1");
    // The next start shows nothing.
    FirstRunGuidance next(file);
    EXPECT_EQ(next.hintAtStart(), "");
    EXPECT_FALSE(next.switchesSeen(switches({true})));
}

TEST(FirstRunGuidanceTest, AFileThatRefusesTheWriteStillEndsTheHintForThisRun) {
    TemporaryFolder folder;
    const auto blocker = folder.Path() / "data";
    std::ofstream(blocker) << "not a folder";
    IniFile file(blocker / "dorvane.ini");
    FirstRunGuidance guidance(file);
    EXPECT_TRUE(guidance.switchesSeen(switches({true})));
    EXPECT_EQ(guidance.hintAtStart(), "");
    EXPECT_EQ(FirstRunGuidance(file).hintAtStart(), kAutoplayHint);
}
