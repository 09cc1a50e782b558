/*
 * Runs the simulated room in this process, lets client programs show its windows over a pipe, and
 * has the monitors play against those windows through the Win32 ports. The room and the monitors
 * share one clock, which stands at 0 until the clients are up. The order matters: server, then
 * clients, then the clock, then the monitors, and the server is closed before the counts are read
 * for the summary.
 */
#include "Win32SimRun.h"

#include "RoomClients.h"

#include "MonitorRun.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32MainThread.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32WindowSystem.h"
#include "settings/SettingsFile.h"
#include "sim/win32/RoomPipe.h"

#include <chrono>
#include <mutex>
#include <stdexcept>

nlohmann::json runWin32Simulation(const Win32SimRunOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    const auto dataFolder = freshDataFolder(options.Seed);

    SystemClock realClock(options.Speed, options.Seed);
    ClockStartingLater clock(realClock);
    std::mutex logGuard; // the room's events and ours come from different threads
    // Stays empty when the caller wants no log; otherwise it passes events on one at a time under
    // the lock.
    RunLog log;
    if (options.Log) {
        log = [&](const nlohmann::json& event) {
            std::lock_guard lock(logGuard);
            options.Log(event);
        };
    }
    RoomOptions roomOptions = runRoomOptions(
        {options.Tables, options.HandsPerTable, options.Seed, options.Nick, options.Faults, 0.0},
        log);
    if (options.FreezePerClick) {
        roomOptions.Rates.FreezePerClick = *options.FreezePerClick;
    }
    PokerRoom room(clock, std::move(roomOptions));

    const std::string pipe = roomPipeName();
    RoomPipeServer server(room, pipe);
    // Ends before the server: the clients end once told that the room has closed.
    ClientPrograms clients;
    try {
        // The room's time starts once every client shows its windows.
        clients.startAll(room, server, options.ClientProgram, pipe, std::chrono::seconds(60));
    } catch (const std::runtime_error&) {
        // The destructor of clients waits up to 10 seconds for each one before ending it by force,
        // so the room is closed first to let them leave by themselves.
        server.Close();
        throw;
    }

    // If the clients took 4000 ms of program time to start, the room's clock reads 0 here and 1000
    // when the real clock reads 5000.
    clock.Begin();

    Win32WindowSystem windows;
    Win32BrowserDocuments browser;
    Win32Shell shell;
    const auto sound = createSystemSound();
    Win32MainThread mainThread;
    const MonitorCounts monitors = runMonitors(
        room, {windows, browser, shell, *sound, clock, NumberFormat{systemDecimalSeparator()}},
        mainThread,
        [&mainThread](std::chrono::nanoseconds duration) { mainThread.runFor(duration); },
        {settingsFilePath(dataFolder), true, options.Nick, false, log});
    server.Close();

    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // cost a finished run its summary.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return runSummaryJson(
        room.Counts(), monitors, processCpuSeconds() - cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}
