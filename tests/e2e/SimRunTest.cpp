// End to end: Dorvane's monitors on the simulated room, judged by the room's referee. A
// shorter version of the long runs in docs/testing.md: no click that should not have happened,
// and no rejected hand left unplayed, with the default settings and with every fault.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct RunCase {
    const char* name;
    bool allFaults;
    std::uint64_t seed;
    // Enough hands that the rarest faults (a few in a hundred hands) strike whatever the
    // run's timing does to the draws.
    int handsPerTable;
};

class SimRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(SimRunTest, NoWrongClickAndNoMissedHand) {
    SimRunOptions options;
    options.Tables = 3;
    options.HandsPerTable = GetParam().handsPerTable;
    options.Seed = GetParam().seed;
    // Fast enough for CI, slow enough that a loaded machine still answers the room in time.
    options.Speed = 20;
    if (GetParam().allFaults) {
        options.Faults = FaultSet::all();
    }
    std::map<std::string, int> struck; // fault kind: times
    options.Log = [&struck](const nlohmann::json& event) {
        if (event.at("event") == "fault") {
            ++struck[event.at("kind").get<std::string>()];
        }
    };
    const auto summary = runSimulation(options);
    SCOPED_TRACE(summary.dump());

    EXPECT_EQ(summary.at("wrong"), 0);
    EXPECT_EQ(summary.at("missed"), 0);
    EXPECT_EQ(summary.at("keptUnalerted"), 0);
    EXPECT_GE(summary.at("hands").get<int>(), 3 * 25);
    EXPECT_GT(summary.at("rejected").get<int>(), 0);
    EXPECT_GT(summary.at("checked").get<int>() + summary.at("folded").get<int>(), 0);
    EXPECT_GT(summary.at("alerts").get<int>(), 0);
    // One delay per alert, and no alert before its turn opened.
    EXPECT_EQ(summary.at("alertMs").at("count"), summary.at("alerts"));
    EXPECT_GE(summary.at("alertMs").at("medianMs").get<int>(), 0);
    // The exit sequence ended every monitor it started.
    EXPECT_EQ(summary.at("monitorsStarted"), summary.at("monitorsEnded"));
    EXPECT_EQ(summary.at("monitorsLeft"), 0);
    EXPECT_GT(summary.at("peakRssMb").get<double>(), 1.0);

    // Every fault struck, and the watch-only table was read (but never acted on: no wrong).
    for (const FaultKind kind : kAllFaultKinds) {
        const std::string name(faultName(kind));
        if (kind == FaultKind::CDPoker) {
            EXPECT_EQ(summary.at("watchOnlyReads").get<int>() > 0, GetParam().allFaults);
        } else if (kind != FaultKind::Close && kind != FaultKind::Recreate) {
            // (a close or a recreate may not come within these few hands)
            EXPECT_EQ(struck[name] > 0, GetParam().allFaults) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SimRunTest,
                         testing::Values(RunCase{"DefaultSettings", false, 3, 25},
                                         RunCase{"AllFaults", true, 5, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
