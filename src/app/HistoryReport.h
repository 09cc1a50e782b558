// The history window's contents as text, for whichever front end draws them: the totals of
// the filtered decisions, their newest rows, and the choices of the filter controls.
#pragma once

#include "app/HistoryQuery.h"
#include "app/SessionReport.h"
#include "common/NumberFormat.h"

#include <string>
#include <vector>

// One row: decisions, hands, kept, rejected, checked, folded, alerts, alert median and
// 95th percentile in seconds ("" when no alert).
TextTable historyTotalsTable(const HistoryTotals& totals, const NumberFormat& format);
// Newest first, at most limit rows: time, table, hand, cards, rank, strength, verdict, rule,
// action (or why none), latency in seconds.
TextTable historyRowsTable(const DecisionHistory& history,
                           const std::vector<std::uint32_t>& selected, std::size_t limit,
                           const NumberFormat& format);
// "1,840 decisions in 12 files; 3 lines of an unknown format and 1 unreadable line skipped"
std::string historyReadSummary(const DecisionHistory& history);

// The filter's choices, "" (any) first, in the order the log writes them.
std::vector<std::string> historyRuleChoices();
std::vector<std::string> historyActionChoices();
// Sets the filter's rule or action from a choice; "" clears it. False for another text.
bool setHistoryRule(HistoryFilter& filter, const std::string& choice);
bool setHistoryAction(HistoryFilter& filter, const std::string& choice);
