// A monitor's read of a table's chat page as the chat grows: the simulated room's page of
// about 10,000 and of about 1,000,000 characters, read as the monitor reads it (the page's
// end only) and, in the same run, as it was read before (the whole body copied, then cut).
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians
// and spread.
#include "monitor/BrowserText.h"
#include "sim/ManualClock.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace {

// One Mansion table whose page has grown to at least the given size, driven on a manual
// clock; floods of chat make it grow in little time.
struct GrownRoom {
    explicit GrownRoom(std::size_t pageChars) {
        RoomOptions options;
        options.Seed = 3;
        options.CashTables = 1;
        options.TournamentTable = false;
        options.CDPokerTables = 0;
        options.ScriptedUser = false;
        options.Faults.Add(FaultKind::Flood);
        options.Faults.Add(FaultKind::Huge);
        options.PlaySettingsSource = [] {
            PlaySettings settings;
            settings.MinStrength = 101; // every hand left to the room's stand-in for the user
            return settings;
        };
        room = std::make_unique<PokerRoom>(clock, options);
        platform = std::make_unique<SimPlatform>(*room);
        while (PageChars() < pageChars) {
            const auto next = room->nextEventTime();
            clock.set(next ? std::max(clock.NowMs(), *next) : clock.NowMs() + 1000);
            room->pump();
        }
    }
    WindowHandle Browser() const { return room->Tables().at(0).Browser; }
    std::size_t PageChars() const {
        return platform->Browser.readBodyProperty(Browser(), "innerHTML").size();
    }

    ManualClock clock{0};
    std::unique_ptr<PokerRoom> room;
    std::unique_ptr<SimPlatform> platform;
};

// Rooms are grown once per size for all the benchmarks of the run.
GrownRoom& roomOf(std::size_t pageChars) {
    static std::map<std::size_t, std::unique_ptr<GrownRoom>> rooms;
    std::unique_ptr<GrownRoom>& room = rooms[pageChars];
    if (!room) {
        room = std::make_unique<GrownRoom>(pageChars);
    }
    return *room;
}

// The read a monitor's pass makes now: only the page's end leaves the room.
void BM_PageReadTail(benchmark::State& state) {
    GrownRoom& grown = roomOf(static_cast<std::size_t>(state.range(0)));
    const WindowHandle browser = grown.Browser();
    std::string page;
    std::string text = chatTextBuffer();
    for (auto _ : state) {
        readBrowserText(grown.platform->Browser, browser, "innerHTML", page, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["pageChars"] = static_cast<double>(grown.PageChars());
    state.counters["textChars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PageReadTail)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The read before: the whole body copied out of the room into the kept page buffer, then its
// last 10000 characters into the text.
void BM_PageReadWholeBody(benchmark::State& state) {
    GrownRoom& grown = roomOf(static_cast<std::size_t>(state.range(0)));
    const WindowHandle browser = grown.Browser();
    std::string page;
    std::string text = chatTextBuffer();
    for (auto _ : state) {
        page.clear();
        grown.platform->Browser.readBodyPropertyInto(browser, "innerHTML", page);
        text.assign(lastChatCharacters(page));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["pageChars"] = static_cast<double>(page.size());
    state.counters["textChars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PageReadWholeBody)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
