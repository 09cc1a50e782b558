// The decision logs of all sessions read back: every line of every log file in the logs
// folder, oldest session first. A line of a format this program does not know, or one it
// cannot read, is skipped and counted; nothing in a log stops the reading.
#pragma once

#include "monitor/DecisionRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HistoryDecision {
    std::int64_t TimeMs = 0; // since 1970-01-01 UTC
    std::uint32_t Table = 0; // index into DecisionHistory::Tables
    std::string Hand;
    std::string Cards; // "9s 5d"
    int Rank = 0;
    double Strength = 0;
    bool Kept = false;
    KeepReason Rule = KeepReason::Rejected;
    DecisionAction Action = DecisionAction::None;
    std::string Why; // for DecisionAction::None
    std::int64_t DelayMs = 0;
    std::int64_t LatencyMs = 0;
    std::int64_t SignMs = -1;  // alerts only
    std::int64_t FrontMs = -1; // alerts only; -1 also when the table never came to the front
};

struct DecisionHistory {
    // Each table's name once, in the order first read.
    std::vector<std::string> Tables;
    std::vector<HistoryDecision> Decisions;
    std::size_t Files = 0;
    std::size_t UnknownFormatLines = 0; // a "v" this program does not know
    std::size_t UnreadableLines = 0;    // not a log line at all, or a field missing or wrong

    const std::string& TableName(const HistoryDecision& decision) const {
        return Tables[decision.Table];
    }
};

// How one line was taken.
enum class HistoryLine { Read, UnknownFormat, Unreadable, Blank };

// Adds the line's decision to the history (or counts it as skipped).
HistoryLine readHistoryLine(std::string_view line, DecisionHistory& history);
// Every line of the text, as a log file holds them.
void readHistoryText(std::string_view text, DecisionHistory& history);

// Told the bytes read so far and the total of all files; false stops the reading (the
// history then holds what was read).
using HistoryProgress = std::function<bool(std::uintmax_t done, std::uintmax_t total)>;

// The log files ("decisions-*.jsonl") of the folder, in the order their names sort (session
// start, then number within the session). A missing folder gives an empty history; a file
// that cannot be opened is left out.
DecisionHistory readDecisionHistory(const std::filesystem::path& folder,
                                    const HistoryProgress& progress = {});

// "2026-12-15T09:41:07.250Z"; the time of the line as it was written.
std::string historyTimeText(std::int64_t timeMs);
// Milliseconds since 1970 of a time as the log writes it; false for another text.
bool parseHistoryTime(std::string_view text, std::int64_t& timeMs);
// Days since 1970-01-01 of "YYYY-MM-DD"; false for another text or no such day.
bool parseHistoryDate(std::string_view text, std::int64_t& days);
