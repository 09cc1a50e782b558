// One headless run of Dorvane on Windows against the simulated room's client programs with
// real windows: the room runs here and serves its windows over a pipe, copies of
// dorvane-simclient installed as the room's program files show them, and the monitors watch
// them through the Win32 ports, as dorvane-sim's run does through the simulated ones.
#pragma once

#include "sim/RoomFaults.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct Win32SimRunOptions {
    int Tables = 2; // Mansion tables (one watch-only table of the second room too)
    int HandsPerTable = 20;
    std::uint64_t Seed = 1;
    double Speed = 1.0;
    std::string Nick = "hero";
    FaultSet Faults;
    // The chance of a freeze at a click's press, in place of the room's (a test's run of a
    // few hands sees one that way); nullopt: the room's.
    std::optional<double> FreezePerClick;
    // The client program that is installed as the room's programs.
    std::filesystem::path ClientProgram;
    // Receives one JSON object per event; empty: no log.
    std::function<void(const nlohmann::json&)> Log;
};

// Runs to the end and gives the summary in dorvane-sim's shape; throws std::runtime_error
// when the client programs cannot be installed or started.
nlohmann::json runWin32Simulation(const Win32SimRunOptions& options);
