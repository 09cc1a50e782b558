// Reading a year of decision logs: a log of the given number of lines, made here as the
// decision log writes it (files of about 1 MB, twelve tables, every kind of decision), read
// back, filtered and totalled, and the what-if of the whole year. Prints the times.
//
//   dorvane_bench_history [lines=1000000]
#include "app/DecisionHistory.h"
#include "app/DecisionLog.h"
#include "app/HistoryQuery.h"
#include "app/HistoryWhatIf.h"
#include "cards/Deck.h"
#include "monitor/RankTable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    const auto folder = std::filesystem::temp_directory_path() / "dorvane-bench-history";
    // Lines left by an earlier run would be read back too and upset the count compared at the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // A fixed seed, so each run with the same line count draws the same hands and delays.
    std::mt19937 random(29);
    const auto yearStart = std::chrono::system_clock::time_point{std::chrono::seconds{1767225600}};
    // Spreads the lines evenly over 365 days: 1000000 lines are 31536 ms apart. The lower bound of
    // 1 avoids a division by zero when no lines are asked for.
    const auto step = std::chrono::milliseconds(365LL * 86'400'000 / std::max(lines, 1L));
    std::ofstream out;
    std::uintmax_t fileBytes = 0, totalBytes = 0;
    int fileNumber = 0;
    ROddsCalculator odds;
    buildRankTable(odds.Ranks);
    CardSet cards;
    for (long n = 0; n < lines; ++n) {
        Decision d;
        d.Table = "Table " + std::to_string(random() % 12 + 1) + " - NL Hold'em";
        d.HandNumber = std::to_string(4'000'000'000LL + n);
        const auto first = random() % 52;
        // Draws from the 51 cards left and steps over the first one, so the two never match: with
        // first 10, a draw of 9 stays 9 and a draw of 10 becomes 11.
        auto second = random() % 51;
        second += second >= first ? 1 : 0;
        d.HoleCards =
            std::string(kDeckCardTexts[first]) + " " + std::string(kDeckCardTexts[second]);
        // Rated as a monitor rates them, so the what-if keeps what was kept.
        holeCardsFromText(d.HoleCards, cards);
        rateHand(odds, cards, NumberFormat{'.'});
        d.Rank = static_cast<int>(odds.HandRank);
        d.Strength = odds.Strength;
        const bool kept = d.Strength >= 69;
        d.Reason = kept ? KeepReason::Strength : KeepReason::Rejected;
        // Rejected hands take turns by line number: 7 gets no action, 8 folds, 9 checks.
        d.Action = kept ? DecisionAction::Alert
                        : (n % 7 == 0 ? DecisionAction::None
                                      : (n % 2 ? DecisionAction::Check : DecisionAction::Fold));
        d.NoActionReason = d.Action == DecisionAction::None ? "turn ended" : "";
        d.ResponseDelayMs = kept ? 0 : 1000 + static_cast<int>(random() % 2000);
        d.LatencyMs = d.ResponseDelayMs + static_cast<int>(random() % 400);
        // Rejected hands carry -1 in both of these times, since 0 is a value a kept hand can draw.
        d.SignMs = kept ? static_cast<int>(random() % 300) : -1;
        d.FrontMs = kept ? static_cast<int>(random() % 900) : -1;
        const std::string line = decisionLogLine(d, yearStart + step * n) + "\n";
        // Starts a file for the first line and whenever the next line would take the current one
        // past 1 MiB, so lines are never split. The first close() fails on a stream not yet open,
        // but a successful open() clears that error.
        if (!out.is_open() || fileBytes + line.size() > 1024 * 1024) {
            out.close();
            char name[80];
            std::snprintf(name, sizeof name, "decisions-20260101-000000-bench-%05d.jsonl",
                          ++fileNumber);
            // Binary mode keeps the newline one byte, so the counted sizes match the files.
            out.open(folder / name, std::ios::binary);
            fileBytes = 0;
        }
        out << line;
        fileBytes += line.size();
        totalBytes += line.size();
    }
    // Flushes the last file, which must be complete before it is read back.
    out.close();
    std::printf("log: %ld lines, %d files, %.1f MB\n", lines, fileNumber,
                static_cast<double>(totalBytes) / 1e6);

    const auto start = Clock::now();
    const DecisionHistory history = readDecisionHistory(folder);
    const double read = secondsSince(start);
    const auto totalsStart = Clock::now();
    const auto all = filterHistory(history, {});
    const HistoryTotals totals = totalHistory(history, all);
    HistoryFilter oneTable;
    // Must match the table text built in the loop, which numbers tables 1 to 12.
    oneTable.Table = "Table 3 - NL Hold'em";
    oneTable.Kept = false;
    const HistoryTotals tableTotals = totalHistory(history, filterHistory(history, oneTable));
    const double totalling = secondsSince(totalsStart);
    const auto whatIfStart = Clock::now();
    PlaySettings settings;
    // Below the 69 used for the log, so hands rated from 60 up to 69 were rejected there but meet
    // this minimum.
    settings.MinStrength = 60;
    // Reuses the selection made above, so its time leaves out the filtering.
    const WhatIfResult whatIf = WhatIf(history, all, settings);
    const double whatIfTime = secondsSince(whatIfStart);

    std::printf("read: %zu decisions (%zu skipped) in %.3f s\n", history.Decisions.size(),
                history.UnknownFormatLines + history.UnreadableLines, read);
    std::printf("totals (all, and one table's rejected: %zu hands, %zu): %.3f s\n", totals.Hands,
                tableTotals.Rejected, totalling);
    std::printf("what-if (%s): %.3f s\n", whatIfText(whatIf, settings).c_str(), whatIfTime);
    std::printf("read and totals: %.3f s (goal: under 1 s)\n", read + totalling);
    std::filesystem::remove_all(folder);
    // Fails the run if any written line did not come back as a decision.
    return history.Decisions.size() == static_cast<std::size_t>(lines) ? 0 : 1;
}
