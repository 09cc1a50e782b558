// Which decisions of the history a player looks at, and the totals of those.
#pragma once

#include "app/DecisionHistory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HistoryFilter {
    // "YYYY-MM-DD", both days included, as the log's (UTC) dates; empty: no bound.
    std::string From;
    std::string To;
    std::string Table; // empty: every table
    std::optional<bool> Kept;
    std::optional<KeepReason> Rule;
    std::optional<DecisionAction> Action;
};

// The indexes of the matching decisions, oldest first. Throws std::invalid_argument
// ("Not a date: <text>") for a bound that is not a day written "YYYY-MM-DD".
std::vector<std::uint32_t> filterHistory(const DecisionHistory& history,
                                         const HistoryFilter& filter);

struct HistoryTotals {
    std::size_t Decisions = 0;
    std::size_t Hands = 0; // a hand decided on again (a click not taken) counts once
    std::size_t Kept = 0;
    std::size_t Rejected = 0;
    std::size_t Checked = 0;
    std::size_t Folded = 0;
    std::size_t Alerts = 0;
    // Of the alerts, to the first sign (the latency where no sign was recorded); -1 for none.
    std::int64_t AlertMedianMs = -1;
    std::int64_t AlertP95Ms = -1;
};

HistoryTotals totalHistory(const DecisionHistory& history,
                           const std::vector<std::uint32_t>& selected);
