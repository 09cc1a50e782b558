/*
 * Flattens a session snapshot into two tables of finished strings. Both public functions read only
 * their arguments and keep no state. Each sets Headers first and then appends rows whose cells
 * belong to a header by position alone, so a column that is added or moved must change in both
 * places. Times stay in milliseconds until seconds() formats them; a negative time means no
 * measurement and becomes an empty cell.
 */
#include "app/SessionReport.h"

namespace {

// Zero counts as a measurement and is printed; 1500 is passed on for formatting as 1.5.
std::string seconds(std::int64_t milliseconds, const NumberFormat& format) {
    if (milliseconds < 0) {
        return {};
    }
    return formatFixed2(static_cast<long double>(milliseconds) / 1000.0L, format) + " s";
}

std::vector<std::string> figuresRow(const TableStatistics& figures, const NumberFormat& format) {
    return {figures.Table,
            std::to_string(figures.HandsSeen),
            std::to_string(figures.Rejected),
            std::to_string(figures.AutoChecked),
            std::to_string(figures.AutoFolded),
            std::to_string(figures.Kept),
            std::to_string(figures.Alerts),
            seconds(figures.AlertLatencyMedianMs, format),
            seconds(figures.AlertLatencyP95Ms, format),
            seconds(figures.FrontLatencyMedianMs, format),
            seconds(figures.FrontLatencyP95Ms, format)};
}

std::string verdictText(const Decision& decision) {
    if (decision.Reason == KeepReason::Rejected) {
        return "rejected";
    }
    return std::string("kept (") + keepReasonName(decision.Reason) + ")";
}

std::string actionText(const Decision& decision) {
    if (decision.Action == DecisionAction::None) {
        return decision.NoActionReason.empty() ? "none" : "none: " + decision.NoActionReason;
    }
    return decisionActionName(decision.Action);
}

// An alert's latency is to its first sign; a click's to the click.
std::int64_t alertOrClick(const Decision& decision) {
    // An alert with SignMs -1 and LatencyMs 800 gives 800. SessionStatistics::Record falls back
    // the same way, so this column and the alert medians rest on the same numbers.
    return decision.Action == DecisionAction::Alert && decision.SignMs >= 0 ? decision.SignMs
                                                                            : decision.LatencyMs;
}

} // namespace

TextTable sessionFiguresTable(const SessionSnapshot& snapshot, const NumberFormat& format) {
    TextTable table;
    table.Headers = {"Table",  "Hands",        "Rejected",  "Checked",      "Folded",   "Kept",
                     "Alerts", "Alert median", "Alert 95%", "Front median", "Front 95%"};
    for (const TableStatistics& figures : snapshot.Tables) {
        table.Rows.push_back(figuresRow(figures, format));
    }
    // Added even when no table has been seen, so the result has at least this row.
    table.Rows.push_back(figuresRow(snapshot.Total, format));
    return table;
}

TextTable lastDecisionsTable(const SessionSnapshot& snapshot, const NumberFormat& format) {
    TextTable table;
    table.Headers = {"Table",  "Hand",  "Cards",   "Rank", "Verdict",
                     "Action", "Delay", "Latency", "Front"};
    for (const Decision& decision : snapshot.LastDecisions) {
        const bool clicked =
            decision.Action == DecisionAction::Check || decision.Action == DecisionAction::Fold;
        // Rank 12 reads "12/169", and a rank of 0 leaves the cell empty. A delay of 0 is blank
        // too, while a latency of 0 after a click or an alert is shown.
        table.Rows.push_back(
            {decision.Table, decision.HandNumber, decision.HoleCards,
             decision.Rank > 0 ? std::to_string(decision.Rank) + "/169" : "", verdictText(decision),
             actionText(decision),
             decision.ResponseDelayMs > 0 ? seconds(decision.ResponseDelayMs, format) : "",
             clicked || decision.Action == DecisionAction::Alert
                 ? seconds(alertOrClick(decision), format)
                 : "",
             decision.Action == DecisionAction::Alert ? seconds(decision.FrontMs, format) : ""});
    }
    return table;
}
