// The session window's contents as text: the figures table and the last decisions table,
// headers and cells, for whichever front end draws them.
#pragma once

#include "app/SessionStatistics.h"
#include "common/NumberFormat.h"

#include <string>
#include <vector>

struct TextTable {
    std::vector<std::string> Headers;
    std::vector<std::vector<std::string>> Rows;
};

// One row per table, then "Total": hands seen, rejected, auto-checked, auto-folded, kept,
// alerts, alert latency (to the first sign) median and 95th percentile, and apart the time
// until the alerted table came to the front, median and 95th percentile, in seconds ("" when
// none yet).
TextTable sessionFiguresTable(const SessionSnapshot& snapshot, const NumberFormat& format);
// Newest first: table, hand, cards, rank, verdict (with its rule), action (or why none),
// delay and latency (an alert's to its first sign) in seconds, and for an alert the time until
// its table came to the front ("" when it never did).
TextTable lastDecisionsTable(const SessionSnapshot& snapshot, const NumberFormat& format);
