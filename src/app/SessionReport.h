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
// alerts, alert latency median and 95th percentile in seconds ("" when no alert yet).
TextTable SessionFiguresTable(const SessionSnapshot& snapshot, const NumberFormat& format);
// Newest first: table, hand, cards, rank, verdict (with its rule), action (or why none),
// delay and latency in seconds.
TextTable LastDecisionsTable(const SessionSnapshot& snapshot, const NumberFormat& format);
