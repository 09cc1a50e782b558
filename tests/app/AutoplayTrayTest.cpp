// The tray's pause and resume over plain switches: what each press does to which table, with
// the user and the tables changing things between the pause and the resume.
#include "app/AutoplayTray.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Tables by id, each on or off; a press flips one, as a click on its button does.
struct Tables {
    std::map<std::uint64_t, bool> On;

    std::vector<AutoplaySwitch> switches() {
        std::vector<AutoplaySwitch> all;
        for (auto& [id, on] : On) {
            all.push_back({id, on, [this, id = id] { On[id] = !On[id]; }});
        }
        return all;
    }
};

TEST(AutoplayTrayTest, ResumeSwitchesOnOnlyWhatThePauseSwitchedOffAndIsStillOpenAndOff) {
    struct Case {
        const char* Name;
        std::map<std::uint64_t, bool> Before;
        // Between the pause and the resume.
        std::vector<std::uint64_t> ClosedMeanwhile;
        std::vector<std::uint64_t> SwitchedOnMeanwhile;
        std::vector<std::uint64_t> OpenedMeanwhile; // off
        std::map<std::uint64_t, bool> After;
    };
    const Case cases[] = {
        {"two of three automated",
         {{1, true}, {2, false}, {3, true}},
         {},
         {},
         {},
         {{1, true}, {2, false}, {3, true}}},
        {"one closed while paused", {{1, true}, {2, true}}, {2}, {}, {}, {{1, true}}},
        {"the user switched one on again",
         {{1, true}, {2, true}},
         {},
         {2},
         {},
         {{1, true}, {2, true}}},
        {"a table opened while paused", {{1, true}}, {}, {}, {4}, {{1, true}, {4, false}}},
        {"a never automated table switched on",
         {{1, true}, {2, false}},
         {},
         {2},
         {},
         {{1, true}, {2, true}}},
    };
    for (const Case& c : cases) {
        Tables tables{c.Before};
        AutoplayTray tray;
        tray.PauseAll(tables.switches());
        for (const auto& [id, on] : tables.On) {
            EXPECT_FALSE(on) << c.Name << ": table " << id << " paused";
        }
        EXPECT_TRUE(tray.Paused()) << c.Name;
        for (const std::uint64_t id : c.ClosedMeanwhile) {
            tables.On.erase(id);
        }
        for (const std::uint64_t id : c.SwitchedOnMeanwhile) {
            tables.On[id] = true;
        }
        for (const std::uint64_t id : c.OpenedMeanwhile) {
            tables.On[id] = false;
        }
        tray.resume(tables.switches());
        EXPECT_EQ(tables.On, c.After) << c.Name;
        EXPECT_FALSE(tray.Paused()) << c.Name;
    }
}

TEST(AutoplayTrayTest, TheMenuOffersOnlyWhatWouldDoSomething) {
    Tables tables{{{1, false}, {2, false}}};
    AutoplayTray tray;
    AutoplayTrayState state = tray.State(tables.switches());
    EXPECT_EQ(state.ToolTip, "Dorvane: 0 of 2 tables automated");
    EXPECT_FALSE(state.CanPause) << "nothing automated";
    EXPECT_FALSE(state.CanResume);
    tray.PauseAll(tables.switches());
    EXPECT_FALSE(tray.Paused()) << "a pause of nothing is no pause";

    tables.On[2] = true;
    tray.PauseAll(tables.switches());
    state = tray.State(tables.switches());
    EXPECT_EQ(state.ToolTip, "Dorvane: autoplay paused (2 tables)");
    EXPECT_FALSE(state.CanPause);
    EXPECT_TRUE(state.CanResume);
}

} // namespace

namespace {

// The tooltip says how many kept tables wait for the user; the notice when one joins others.
TEST(AutoplayTrayTest, TheTooltipCountsTheTablesWaitingForTheUser) {
    struct Case {
        int Waiting;
        const char* ToolTip;
        const char* Notice;
    };
    const Case cases[] = {
        {0, "Dorvane: 2 of 3 tables automated", nullptr},
        {1, "Dorvane: 2 of 3 tables automated, 1 table waiting for you",
         "Take over! 1 table is waiting for you"},
        {3, "Dorvane: 2 of 3 tables automated, 3 tables waiting for you",
         "Take over! 3 tables are waiting for you"},
    };
    Tables tables{{{1, true}, {2, false}, {3, true}}};
    AutoplayTray tray;
    for (const Case& c : cases) {
        EXPECT_EQ(tray.State(tables.switches(), c.Waiting).ToolTip, c.ToolTip);
        if (c.Notice != nullptr) {
            EXPECT_EQ(tablesWaitingNotice(c.Waiting), c.Notice);
        }
    }
}

} // namespace

namespace {

// The shortcut's one key for both: it pauses what is on, then resumes what it paused.
TEST(AutoplayTrayTest, PauseOrResumeAlternatesAndResumesOnlyWhatItPaused) {
    Tables tables{{{1, true}, {2, false}, {3, true}}};
    AutoplayTray tray;
    EXPECT_TRUE(tray.PauseOrResume(tables.switches()));
    EXPECT_EQ(tables.On, (std::map<std::uint64_t, bool>{{1, false}, {2, false}, {3, false}}));
    EXPECT_TRUE(tray.Paused());
    EXPECT_FALSE(tray.PauseOrResume(tables.switches()));
    EXPECT_EQ(tables.On, (std::map<std::uint64_t, bool>{{1, true}, {2, false}, {3, true}}));
    EXPECT_FALSE(tray.Paused());
    // Nothing on: a pause pauses nothing, and the next press pauses again.
    Tables off{{{5, false}}};
    AutoplayTray idle;
    EXPECT_TRUE(idle.PauseOrResume(off.switches()));
    EXPECT_FALSE(idle.Paused());
    EXPECT_TRUE(idle.PauseOrResume(off.switches()));
    EXPECT_EQ(off.On, (std::map<std::uint64_t, bool>{{5, false}}));
}

} // namespace
