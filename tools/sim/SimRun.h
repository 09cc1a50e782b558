// One headless run of Dorvane on the simulated poker room: the room, table discovery and
// the monitors as the program runs them (a plain dispatcher stands in for the GUI's main
// thread), autoplay switched on at every Mansion table (and at the watch-only tables with the
// cdpoker fault), a scripted user, and the exit
// sequence at the end.
#pragma once

#include "sim/RoomFaults.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct SimRunOptions {
    int Tables = 2;         // Mansion tables (one watch-only table of the second room too)
    int HandsPerTable = 20; // then the exit sequence runs
    std::uint64_t Seed = 1;
    double Speed = 1.0;                              // time runs this many times faster than real
    std::optional<std::filesystem::path> DataFolder; // default: a fresh temporary folder
    std::string Nick = "hero";
    FaultSet Faults;
    // The share of alerted hands before the flop that the scripted user is slow to take over
    // (seconds instead of a moment), as a user busy at another table is.
    double SlowUserFraction = 0;
    // Receives one JSON object per event, its texts in UTF-8; empty: no log.
    std::function<void(const nlohmann::json&)> Log;
    // Receives the process's resident set once a second of real time: seconds since the
    // start and megabytes; empty: sampled for the summary only.
    std::function<void(double seconds, double residentMb)> ResidentSample;
};

// Runs to the end and gives the summary ("tables", "hands", ... "wallSeconds", "peakRssMb",
// "watchOnlyReads").
nlohmann::json runSimulation(const SimRunOptions& options);
