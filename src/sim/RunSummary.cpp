/*
 * Flattens the referee's counts, the monitors' counts and the two run times into one JSON object.
 * Plain counts are copied under their own keys, while the four lists of delays first pass through
 * alertLatencyJson to be condensed. Nothing is checked or added up here, so the caller must pass
 * final figures.
 */
#include "sim/RunSummary.h"

nlohmann::json runSummaryJson(const RefereeCounts& counts, const MonitorCounts& monitors,
                              double cpuSeconds, double wallSeconds) {
    // nlohmann::json makes an object of this list because each entry is a pair that starts with a
    // string. Its default object type sorts the keys, so the order here does not set the order
    // printed.
    return {
        {"tables", counts.Tables},
        {"hands", counts.Hands},
        {"heroHands", counts.HeroHands},
        {"rejected", counts.Rejected},
        {"checked", counts.Checked},
        {"folded", counts.Folded},
        {"alerts", counts.Alerts},
        {"alertMs", alertLatencyJson(counts.AlertDelaysMs)},
        {"alertFromShownMs", alertLatencyJson(counts.AlertShownDelaysMs)},
        {"firstSignMs", alertLatencyJson(counts.FirstSignDelaysMs)},
        {"firstSignFromShownMs", alertLatencyJson(counts.FirstSignShownDelaysMs)},
        {"wrong", counts.Wrong},
        {"missed", counts.Missed},
        {"keptUnalerted", counts.KeptUnalerted},
        {"timeouts", counts.Timeouts},
        {"closedTurns", counts.ClosedTurns},
        {"floodedTurns", counts.FloodedTurns},
        {"frozenTurns", counts.FrozenTurns},
        {"stalledMs", counts.StalledMs},
        {"monitorsStarted", monitors.Started},
        {"monitorsEnded", monitors.Ended},
        {"monitorsLeft", monitors.Left},
        {"clicksNotTaken", monitors.ClicksNotTaken},
        {"cpuSeconds", cpuSeconds},
        {"wallSeconds", wallSeconds},
    };
}
