/*
 * Turns history figures and rows into ready-made text cells, and filter choices from text back
 * into filter values. The two constant lists serve both directions: the choices offered come from
 * them, and the setters look a chosen text up in them. Counts go through groupedCount and
 * fractions through the caller's number format.
 */
#include "app/HistoryReport.h"

#include "app/HistoryWhatIf.h"

namespace {

// A rule left out of this list can neither be offered as a choice nor set in the filter.
constexpr KeepReason kRules[] = {KeepReason::Strength, KeepReason::Suited, KeepReason::Connectors,
                                 KeepReason::PocketPairs, KeepReason::Rejected};
constexpr DecisionAction kActions[] = {DecisionAction::Check, DecisionAction::Fold,
                                       DecisionAction::Alert, DecisionAction::None};

// A negative time, the mark for none, becomes an empty cell. The division is done in floating
// point to keep the fraction: 1530 ms gives 1.53 s, with the format's own separator.
std::string seconds(std::int64_t ms, const NumberFormat& format) {
    return ms < 0 ? std::string()
                  : formatFixed2(static_cast<long double>(ms) / 1000, format) + " s";
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return groupedCount(count) + " " + (count == 1 ? one : many);
}

} // namespace

TextTable historyTotalsTable(const HistoryTotals& totals, const NumberFormat& format) {
    TextTable table;
    // Headers and cells are matched by position, so both lists must change together.
    table.Headers = {"Decisions", "Hands",  "Kept",         "Rejected", "Checked",
                     "Folded",    "Alerts", "Alert median", "Alert 95%"};
    table.Rows.push_back({groupedCount(totals.Decisions), groupedCount(totals.Hands),
                          groupedCount(totals.Kept), groupedCount(totals.Rejected),
                          groupedCount(totals.Checked), groupedCount(totals.Folded),
                          groupedCount(totals.Alerts), seconds(totals.AlertMedianMs, format),
                          seconds(totals.AlertP95Ms, format)});
    return table;
}

TextTable historyRowsTable(const DecisionHistory& history,
                           const std::vector<std::uint32_t>& selected, std::size_t limit,
                           const NumberFormat& format) {
    TextTable table;
    table.Headers = {"Time",     "Table",   "Hand",   "Cards",  "Rank",
                     "Strength", "Verdict", "Action", "Latency"};
    // Walks the selection from its end, since it is stored oldest first: with five entries and a
    // limit of 2, it takes entries 4 and 3. An empty selection never enters the loop, so the
    // unsigned subtraction below cannot wrap.
    for (std::size_t n = 0; n < selected.size() && n < limit; ++n) {
        const HistoryDecision& d = history.Decisions[selected[selected.size() - 1 - n]];
        std::string time = historyTimeText(d.TimeMs);
        // Position 10 is the character between date and time; the cut to 19 then drops whatever
        // follows the seconds. Both steps rely on historyTimeText giving at least that many
        // characters.
        time[10] = ' ';
        time.resize(19); // "2026-12-15 09:41:07"
        const std::string verdict =
            d.Kept ? std::string("kept (") + keepReasonName(d.Rule) + ")" : std::string("rejected");
        // Without an action the reason takes its place, as the table has no column for it.
        const std::string action = d.Action == DecisionAction::None
                                       ? "none (" + d.Why + ")"
                                       : std::string(decisionActionName(d.Action));
        // For an alert the last cell shows the time to the first sign where one was recorded, the
        // same choice totalHistory makes for the median, so rows and totals agree.
        table.Rows.push_back(
            {time, history.TableName(d), d.Hand, d.Cards, std::to_string(d.Rank),
             formatFixed2(d.Strength, format) + "%", verdict, action,
             seconds(d.Action == DecisionAction::Alert && d.SignMs >= 0 ? d.SignMs : d.LatencyMs,
                     format)});
    }
    return table;
}

std::string historyReadSummary(const DecisionHistory& history) {
    std::string text = plural(history.Decisions.size(), "decision", "decisions") + " in " +
                       plural(history.Files, "file", "files");
    // Once either count is above zero both are named, so one of them may read as 0.
    if (history.UnknownFormatLines + history.UnreadableLines > 0) {
        text += "; skipped: " +
                plural(history.UnknownFormatLines, "line of an unknown format",
                       "lines of an unknown format") +
                ", " + plural(history.UnreadableLines, "unreadable line", "unreadable lines");
    }
    return text;
}

std::vector<std::string> historyRuleChoices() {
    std::vector<std::string> choices = {""};
    for (const KeepReason rule : kRules) {
        choices.emplace_back(keepReasonName(rule));
    }
    return choices;
}

std::vector<std::string> historyActionChoices() {
    std::vector<std::string> choices = {""};
    for (const DecisionAction action : kActions) {
        choices.emplace_back(decisionActionName(action));
    }
    return choices;
}

// An unknown text leaves the filter as it was and gives false; only the empty choice removes the
// condition.
bool setHistoryRule(HistoryFilter& filter, const std::string& choice) {
    if (choice.empty()) {
        filter.Rule.reset();
        return true;
    }
    for (const KeepReason rule : kRules) {
        if (choice == keepReasonName(rule)) {
            filter.Rule = rule;
            return true;
        }
    }
    return false;
}

// DecisionAction::None is a choice of its own and finds the decisions without an action, while the
// empty choice accepts every action.
bool setHistoryAction(HistoryFilter& filter, const std::string& choice) {
    if (choice.empty()) {
        filter.Action.reset();
        return true;
    }
    for (const DecisionAction action : kActions) {
        if (choice == decisionActionName(action)) {
            filter.Action = action;
            return true;
        }
    }
    return false;
}
