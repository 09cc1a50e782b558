/*
 * Selects decisions by date, table, verdict, rule and action, and adds up a selection. A selection
 * is a list of indexes, not copies, so it holds only for the history it was made from and while
 * that history's decisions stay in place. filterHistory keeps the history's order, and
 * totalHistory depends on that order when it tells a repeated decision from a new hand.
 */
#include "app/HistoryQuery.h"

#include "app/SessionStatistics.h"

#include <limits>
#include <stdexcept>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Gives the first millisecond of the date moved on by dayOffset days, or open when there is no
// date. If a date parses to day 20,000, offset 0 gives 1,728,000,000,000 and offset 1 gives
// 1,728,086,400,000.
std::int64_t dayStartMs(const std::string& date, std::int64_t dayOffset, std::int64_t open) {
    if (date.empty()) {
        return open;
    }
    std::int64_t days = 0;
    if (!parseHistoryDate(date, days)) {
        throw std::invalid_argument("Not a date: " + date);
    }
    return (days + dayOffset) * kMsPerDay;
}

} // namespace

std::vector<std::uint32_t> filterHistory(const DecisionHistory& history,
                                         const HistoryFilter& filter) {
    const std::int64_t from = dayStartMs(filter.From, 0, std::numeric_limits<std::int64_t>::min());
    // The upper bound is the start of the day after To and is itself excluded below, which takes
    // in the last day to its final millisecond.
    const std::int64_t until = dayStartMs(filter.To, 1, std::numeric_limits<std::int64_t>::max());
    // A table name that is not in the history matches nothing.
    std::optional<std::uint32_t> table;
    if (!filter.Table.empty()) {
        // One past the last index, a value no table has. Leaving the optional unset instead would
        // select every table.
        table = static_cast<std::uint32_t>(history.Tables.size());
        for (std::size_t i = 0; i < history.Tables.size(); ++i) {
            if (history.Tables[i] == filter.Table) {
                table = static_cast<std::uint32_t>(i);
            }
        }
    }
    std::vector<std::uint32_t> selected;
    for (std::size_t i = 0; i < history.Decisions.size(); ++i) {
        const HistoryDecision& d = history.Decisions[i];
        // A condition that is not set lets everything through. For Kept the optional and its value
        // are tested apart, so a filter set to false selects the rejected hands rather than
        // switching itself off.
        if (d.TimeMs < from || d.TimeMs >= until || (table && d.Table != *table) ||
            (filter.Kept && d.Kept != *filter.Kept) || (filter.Rule && d.Rule != *filter.Rule) ||
            (filter.Action && d.Action != *filter.Action)) {
            continue;
        }
        selected.push_back(static_cast<std::uint32_t>(i));
    }
    return selected;
}

HistoryTotals totalHistory(const DecisionHistory& history,
                           const std::vector<std::uint32_t>& selected) {
    HistoryTotals totals;
    std::vector<std::int64_t> alertLatencies;
    // A hand decided on again follows its first decision at the same table before that
    // table's next hand, so each table's last hand is all there is to compare with.
    std::vector<const std::string*> lastHand(history.Tables.size(), nullptr);
    for (const std::uint32_t index : selected) {
        const HistoryDecision& d = history.Decisions[index];
        ++totals.Decisions;
        // A reference to the table's slot, so the assignment below updates the vector. Hands 5, 5,
        // 6 at one table count as two, even with another table's decisions in between.
        const std::string*& last = lastHand[d.Table];
        // Without a hand number every decision is a hand of its own.
        if (d.Hand.empty() || !last || *last != d.Hand) {
            ++totals.Hands;
        }
        last = &d.Hand;
        ++(d.Kept ? totals.Kept : totals.Rejected);
        switch (d.Action) {
        case DecisionAction::Check:
            ++totals.Checked;
            break;
        case DecisionAction::Fold:
            ++totals.Folded;
            break;
        case DecisionAction::Alert:
            ++totals.Alerts;
            // A sign time of 0 counts as recorded; only a negative one falls back to the latency.
            alertLatencies.push_back(d.SignMs >= 0 ? d.SignMs : d.LatencyMs);
            break;
        case DecisionAction::None:
            break;
        }
    }
    totals.AlertMedianMs = nearestRankPercentile(alertLatencies, 50);
    // The list is given away here, so the median has to be taken before.
    totals.AlertP95Ms = nearestRankPercentile(std::move(alertLatencies), 95);
    return totals;
}
