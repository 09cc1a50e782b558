// One monitoring pass of a Mansion table on a 10000-character chat page: when the current
// game's text changed (the full game processing) and when it did not (the usual pass), and a
// page whose current game holds a long run of digits.
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "monitor/StandaloneMonitorPorts.h"
#include "settings/SettingsValues.h"
#include "support/ChatPages.h"

#include <benchmark/benchmark.h>

namespace {

struct BenchMonitor {
    StandaloneMonitorPorts ports{"hero", kBenchAppData};
    MansionSite table{ports.Environment};

    BenchMonitor() {
        const NumberFormat format;
        ReplacePlaySettings(PlaySettingsFromValues(DefaultSettingsValues(format), format));
        SetImagePathPattern(BuildImagePathPattern(kBenchAppData));
        BuildRankTable(table.Odds.Ranks);
        table.Info.NickName = "hero";
        table.ResetHand();
    }
};

void BM_PassChangedPage(benchmark::State& state) {
    BenchMonitor monitor;
    // Two different hands, so every pass starts a new hand and reads all its lines.
    const std::string pages[2] = {MakeChatPage(10000, 4100, 5), MakeChatPage(10000, 4101, 4)};
    int next = 0;
    for (auto _ : state) {
        monitor.table.Info.DocumentText = pages[next];
        monitor.table.ProcessChat();
        next ^= 1;
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassChangedPage);

void BM_PassUnchangedPage(benchmark::State& state) {
    BenchMonitor monitor;
    const std::string page = MakeChatPage(10000, 4100, 5);
    monitor.table.Info.DocumentText = page;
    monitor.table.ProcessChat();
    for (auto _ : state) {
        monitor.table.Info.DocumentText = page;
        monitor.table.ProcessChat();
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassUnchangedPage);

// A player's chat line of 9000 digits in the current game: the suit patterns must not scan
// the run again from each of its digits.
void BM_PassPageWithALongDigitRun(benchmark::State& state) {
    BenchMonitor monitor;
    const std::string digits = "<br>eve: " + std::string(9000, '7') + "<br>";
    const std::string pages[2] = {MakeChatPage(10000, 4100, 5) + digits,
                                  MakeChatPage(10000, 4101, 4) + digits};
    int next = 0;
    for (auto _ : state) {
        monitor.table.Info.DocumentText = pages[next];
        monitor.table.ProcessChat();
        next ^= 1;
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassPageWithALongDigitRun);

} // namespace
