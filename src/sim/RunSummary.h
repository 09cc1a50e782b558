// The one-line summary of a run on the simulated room: the referee's counts with the spread
// of the alerts' delays ("alertMs") and of the first signs' ("firstSignMs"), the monitors' starts
// and ends and their clicks the client did not take, and what the run cost. Both programs print it
// in the same shape.
#pragma once

#include "sim/Referee.h"

#include <nlohmann/json.hpp>

#include <cstddef>

struct MonitorCounts {
    int Started = 0;
    int Ended = 0;
    std::size_t Left = 0; // still running when the summary was taken
    // The monitors' clicks that the client did not take (it had stopped responding).
    int ClicksNotTaken = 0;
};

nlohmann::json runSummaryJson(const RefereeCounts& counts, const MonitorCounts& monitors,
                              double cpuSeconds, double wallSeconds);
