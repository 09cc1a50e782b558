// One monitoring pass of a Mansion table on a 10000-character chat page: when the current
// game's text changed (the full game processing) and when it did not (the usual pass), and a
// page whose current game holds a long run of digits. Next to them the floor of each: the
// least work a pass on such a page must do, plain text searches and nothing else.
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "monitor/StandaloneMonitorPorts.h"
#include "settings/SettingsValues.h"
#include "support/ChatPages.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct BenchMonitor {
    StandaloneMonitorPorts ports{"hero", kBenchAppData};
    MansionSite table{ports.Environment};

    BenchMonitor() {
        const NumberFormat format;
        replacePlaySettings(playSettingsFromValues(defaultSettingsValues(format), format));
        setImagePathPattern(buildImagePathPattern(kBenchAppData));
        buildRankTable(table.Odds.Ranks);
        table.Info.NickName = "hero";
        table.resetHand();
    }
};

void BM_PassChangedPage(benchmark::State& state) {
    BenchMonitor monitor;
    // Two different hands, so every pass starts a new hand and reads all its lines.
    const std::string pages[2] = {makeChatPage(10000, 4100, 5), makeChatPage(10000, 4101, 4)};
    int next = 0;
    for (auto _ : state) {
        monitor.table.Info.DocumentText = pages[next];
        monitor.table.processChat();
        next ^= 1;
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassChangedPage);

void BM_PassUnchangedPage(benchmark::State& state) {
    BenchMonitor monitor;
    const std::string page = makeChatPage(10000, 4100, 5);
    monitor.table.Info.DocumentText = page;
    monitor.table.processChat();
    for (auto _ : state) {
        monitor.table.Info.DocumentText = page;
        monitor.table.processChat();
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassUnchangedPage);

// A player's chat line of 9000 digits in the current game: the suit patterns must not scan
// the run again from each of its digits.
void BM_PassPageWithALongDigitRun(benchmark::State& state) {
    BenchMonitor monitor;
    const std::string digits = "<br>eve: " + std::string(9000, '7') + "<br>";
    const std::string pages[2] = {makeChatPage(10000, 4100, 5) + digits,
                                  makeChatPage(10000, 4101, 4) + digits};
    int next = 0;
    for (auto _ : state) {
        monitor.table.Info.DocumentText = pages[next];
        monitor.table.processChat();
        next ^= 1;
    }
    benchmark::DoNotOptimize(monitor.table.Info.StatusLine);
}
BENCHMARK(BM_PassPageWithALongDigitRun);

// The least a changed pass must do: copy the page, compare it with the last one, find the last
// game start, its hand number, the suit pictures, the streets, the user's fold and the end of
// the hand, each by a plain search.
struct PassFloor {
    std::string Page;
    std::string Last;
    std::size_t Found = 0;

    // glibc's memmem, the quickest plain search at hand.
    static std::size_t find(std::string_view text, std::string_view needle, std::size_t from) {
        const void* at =
            memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        return at == nullptr ? std::string_view::npos
                             : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
    }

    // Counts what it finds, so that no search can be left out.
    void Count(std::string_view text, std::string_view needle) {
        for (std::size_t at = find(text, needle, 0); at != std::string_view::npos;
             at = find(text, needle, at + needle.size())) {
            ++Found;
        }
    }

    void pass(const std::string& page) {
        Page = page;
        if (Page == Last) {
            return;
        }
        Last = Page;
        const std::string_view text = Page;
        std::size_t start = 0;
        for (std::size_t at = find(text, "DEALER: Game starts", 0); at != std::string_view::npos;
             at = find(text, "DEALER: Game starts", at + 1)) {
            start = at;
        }
        const std::string_view game = text.substr(start);
        Found += find(game, "hand #", 0);
        Count(game, "suit_");
        Count(game, "DEALER: The flop is ");
        Count(game, "DEALER: The turn is ");
        Count(game, "DEALER: The river is ");
        Count(game, "DEALER: hero folds");
        Count(game, " wins ");
    }
};

void BM_FloorChangedPage(benchmark::State& state) {
    PassFloor floor;
    const std::string pages[2] = {makeChatPage(10000, 4100, 5), makeChatPage(10000, 4101, 4)};
    int next = 0;
    for (auto _ : state) {
        floor.pass(pages[next]);
        next ^= 1;
    }
    benchmark::DoNotOptimize(floor.Found);
}
BENCHMARK(BM_FloorChangedPage);

// The least an unchanged pass must do: copy the page and compare it with the last one.
void BM_FloorUnchangedPage(benchmark::State& state) {
    PassFloor floor;
    const std::string page = makeChatPage(10000, 4100, 5);
    floor.pass(page);
    for (auto _ : state) {
        floor.pass(page);
    }
    benchmark::DoNotOptimize(floor.Found);
}
BENCHMARK(BM_FloorUnchangedPage);

} // namespace
