/*
 * Collects counts and raw latencies per table under one mutex and works out percentiles and totals
 * only when a snapshot is taken. handDealt and Record both reach a table's counters through
 * countsOf, which creates them on first use. Snapshot returns copies, so its result can be read
 * without the lock while recording goes on.
 */
#include "app/SessionStatistics.h"

#include <algorithm>
#include <cmath>

// Takes the values by copy because it sorts them; the caller's list keeps its order.
std::int64_t nearestRankPercentile(std::vector<std::int64_t> values, double percent) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    // For 10 values, 95 percent gives 9.5, rounded up to rank 10, the largest; 50 percent gives
    // rank 5, the lower of the two middle values.
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

SessionStatistics::Counts& SessionStatistics::countsOf(const std::string& table) {
    const auto found = m_table.find(table);
    if (found != m_table.end()) {
        return found->second;
    }
    // The name goes into both containers together: m_order keeps the first-seen order that the
    // sorted map loses, and Snapshot looks up each of its names with at(), which throws for a
    // missing one.
    m_order.push_back(table);
    Counts& counts = m_table[table];
    counts.Figures.Table = table;
    return counts;
}

void SessionStatistics::handDealt(const std::string& table) {
    const std::lock_guard lock(m_mutex);
    ++countsOf(table).Figures.HandsSeen;
}

void SessionStatistics::Record(const Decision& decision) {
    const std::lock_guard lock(m_mutex);
    Counts& counts = countsOf(decision.Table);
    TableStatistics& figures = counts.Figures;
    // A click the client did not take is decided on again at a later pass: the hand is
    // counted once, at its first decision.
    if (decision.HandNumber.empty() || decision.HandNumber != counts.LastCountedHand) {
        // Only the latest counted hand is remembered, so a hand decided on again after another
        // hand at the same table counts twice. Decisions without a hand number each count.
        counts.LastCountedHand = decision.HandNumber;
        if (decision.Reason == KeepReason::Rejected) {
            ++figures.Rejected;
        } else {
            ++figures.Kept;
        }
    }
    // Unlike the verdict, the action is counted at every decision: a rejected hand whose first
    // click was not taken and whose second folded adds one to Rejected, ClicksNotTaken and
    // AutoFolded.
    switch (decision.Action) {
    case DecisionAction::Check:
        ++figures.AutoChecked;
        break;
    case DecisionAction::Fold:
        ++figures.AutoFolded;
        break;
    case DecisionAction::Alert:
        ++figures.Alerts;
        counts.AlertLatencies.push_back(decision.SignMs >= 0 ? decision.SignMs
                                                             : decision.LatencyMs);
        if (decision.FrontMs >= 0) {
            counts.FrontLatencies.push_back(decision.FrontMs);
        }
        break;
    case DecisionAction::None:
        if (decision.NoActionReason == kNoActionClientNotResponding) {
            ++figures.ClicksNotTaken;
        }
        break;
    }
    m_last.push_front(decision);
    if (m_last.size() > kLastDecisions) {
        m_last.pop_back();
    }
}

SessionSnapshot SessionStatistics::Snapshot() const {
    const std::lock_guard lock(m_mutex);
    SessionSnapshot snapshot;
    snapshot.Total.Table = "Total";
    std::vector<std::int64_t> allLatencies;
    std::vector<std::int64_t> allFrontLatencies;
    for (const std::string& table : m_order) {
        const Counts& counts = m_table.at(table);
        TableStatistics figures = counts.Figures;
        figures.AlertLatencyMedianMs = nearestRankPercentile(counts.AlertLatencies, 50);
        figures.AlertLatencyP95Ms = nearestRankPercentile(counts.AlertLatencies, 95);
        figures.FrontLatencyMedianMs = nearestRankPercentile(counts.FrontLatencies, 50);
        figures.FrontLatencyP95Ms = nearestRankPercentile(counts.FrontLatencies, 95);
        snapshot.Tables.push_back(figures);

        TableStatistics& total = snapshot.Total;
        total.HandsSeen += figures.HandsSeen;
        total.Rejected += figures.Rejected;
        total.AutoChecked += figures.AutoChecked;
        total.AutoFolded += figures.AutoFolded;
        total.Kept += figures.Kept;
        total.Alerts += figures.Alerts;
        total.ClicksNotTaken += figures.ClicksNotTaken;
        allLatencies.insert(allLatencies.end(), counts.AlertLatencies.begin(),
                            counts.AlertLatencies.end());
        allFrontLatencies.insert(allFrontLatencies.end(), counts.FrontLatencies.begin(),
                                 counts.FrontLatencies.end());
    }
    // Percentiles cannot be combined from the tables' own, so the raw values are pooled: latencies
    // {100} and {200, 300} give a total median of 200.
    snapshot.Total.AlertLatencyMedianMs = nearestRankPercentile(allLatencies, 50);
    snapshot.Total.AlertLatencyP95Ms = nearestRankPercentile(allLatencies, 95);
    snapshot.Total.FrontLatencyMedianMs = nearestRankPercentile(allFrontLatencies, 50);
    snapshot.Total.FrontLatencyP95Ms = nearestRankPercentile(allFrontLatencies, 95);
    snapshot.LastDecisions.assign(m_last.begin(), m_last.end());
    return snapshot;
}
