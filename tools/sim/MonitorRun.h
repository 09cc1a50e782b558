// What the headless runners share (dorvane-sim over the simulated ports, dorvane-sim-win32
// over the Win32 ports): the room a run plays in, its settings folder, and Dorvane's core
// running the monitors against the room until every table has dealt its hands.
#pragma once

#include "app/DorvaneCore.h"
#include "platform/MainThread.h"
#include "sim/PokerRoom.h"
#include "sim/RoomFaults.h"
#include "sim/RunSummary.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Receives one JSON object per event, its texts in UTF-8; it is called from several
// threads, one at a time.
using RunLog = std::function<void(const nlohmann::json&)>;

struct RoomRunBasics {
    int Tables = 2; // Mansion tables (one watch-only table of the second room too)
    int HandsPerTable = 20;
    std::uint64_t Seed = 1;
    std::string Nick = "hero"; // Windows-1252, as the dealer writes it
    FaultSet Faults;
    // The share of alerted hands the scripted user is slow to take over.
    double SlowUserFraction = 0;
};

// The room of a run: the tournament table among the Mansion tables from two tables on, one
// watch-only table, the room's events to the log when there is one.
RoomOptions runRoomOptions(const RoomRunBasics& basics, RunLog log);

// A new empty folder under the system's temporary folder.
std::filesystem::path freshDataFolder(std::uint64_t seed);

struct MonitorRunSetup {
    std::filesystem::path SettingsFile;
    bool SaveNick = true; // store Nick as the Mansion nickname before the run
    std::string Nick;
    // Autoplay is switched on at every Mansion table; with this, at the watch-only tables too.
    bool AutoplayAtWatchOnly = false;
    RunLog Log; // the monitors' start and end; empty: none
};

// Starts the room, runs discovery about once a second until the room has finished, then the
// exit sequence, and stops the room. The main thread serves the monitors' hand-offs through
// pumpFor, which runs them for at most the given real time.
MonitorCounts runMonitors(PokerRoom& room, PlatformPorts platform, IMainThread& mainThread,
                          const std::function<void(std::chrono::nanoseconds)>& pumpFor,
                          const MonitorRunSetup& setup);
