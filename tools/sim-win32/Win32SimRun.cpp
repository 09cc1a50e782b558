#include "Win32SimRun.h"

#include "MonitorRun.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32MainThread.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32WindowSystem.h"
#include "settings/SettingsFile.h"
#include "sim/RoomFolders.h"
#include "sim/win32/RoomPipe.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// The client programs, started as the room's processes and ended with the run.
class ClientPrograms {
public:
    ~ClientPrograms() {
        // Told by the closed room, they end by themselves; one that does not is ended.
        for (const PROCESS_INFORMATION& client : m_started) {
            if (WaitForSingleObject(client.hProcess, 10000) != WAIT_OBJECT_0) {
                TerminateProcess(client.hProcess, 1);
            }
            CloseHandle(client.hThread);
            CloseHandle(client.hProcess);
        }
    }

    // Installs the client program at the room's path for the process and starts it there.
    void Start(const std::filesystem::path& program, const std::string& installedPath,
               const std::string& pipe, std::uint32_t roomProcess) {
        const std::filesystem::path target(installedPath);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(program, target,
                                   std::filesystem::copy_options::overwrite_existing);
        std::string command = "\"" + installedPath + "\" --pipe " + pipe + " --process " +
                              std::to_string(roomProcess);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        if (!CreateProcessA(installedPath.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, target.parent_path().string().c_str(), &startup, &started)) {
            throw std::runtime_error("the client program " + installedPath +
                                     " cannot be started (error " + std::to_string(GetLastError()) +
                                     ")");
        }
        m_started.push_back(started);
    }

private:
    std::vector<PROCESS_INFORMATION> m_started;
};

// Program time that stands still at 0 until Begin: the client programs take a few real
// seconds to start under Wine, and the room must not deal meanwhile.
class ClockStartingLater : public IClock {
public:
    explicit ClockStartingLater(IClock& clock) : m_clock(clock) {}
    void Begin() { m_offset = m_clock.NowMs(); }

    std::int64_t NowMs() override {
        const std::int64_t offset = m_offset;
        return offset < 0 ? 0 : m_clock.NowMs() - offset;
    }
    void SleepMs(std::int64_t milliseconds) override { m_clock.SleepMs(milliseconds); }
    std::chrono::nanoseconds RealDuration(std::int64_t milliseconds) override {
        return m_clock.RealDuration(milliseconds);
    }
    double Random01() override { return m_clock.Random01(); }

private:
    IClock& m_clock;
    std::atomic<std::int64_t> m_offset{-1};
};

bool isClientProgram(const std::string& path) {
    return path == kMansionProgram || path == kCDPokerProgram || path == kOtherProgram;
}

} // namespace

nlohmann::json RunWin32Simulation(const Win32SimRunOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const auto dataFolder = FreshDataFolder(options.Seed);

    SystemClock realClock(options.Speed, options.Seed);
    ClockStartingLater clock(realClock);
    std::mutex logGuard; // the room's events and ours come from different threads
    RunLog log;
    if (options.Log) {
        log = [&](const nlohmann::json& event) {
            std::lock_guard lock(logGuard);
            options.Log(event);
        };
    }
    PokerRoom room(clock, RunRoomOptions({options.Tables, options.HandsPerTable, options.Seed,
                                          options.Nick, FaultSet()},
                                         log));

    const std::string pipe = "\\\\.\\pipe\\dorvane-room-" + std::to_string(GetCurrentProcessId());
    RoomPipeServer server(room, pipe);
    std::vector<std::uint32_t> clientProcesses;
    // Ends before the server: the clients end once told that the room has closed.
    ClientPrograms clients;
    for (const ProcessEntry& process : room.Processes()) {
        if (isClientProgram(process.ImagePath)) {
            clients.Start(options.ClientProgram, process.ImagePath, pipe, process.ProcessId);
            clientProcesses.push_back(process.ProcessId);
        }
    }
    // The room's time starts once every client shows its windows.
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const std::uint32_t process : clientProcesses) {
        while (server.WindowRequests(process) < 2) {
            if (std::chrono::steady_clock::now() > waitUntil) {
                server.Close();
                throw std::runtime_error("the client programs did not show the room's windows");
            }
            Sleep(10);
        }
    }

    clock.Begin();

    Win32WindowSystem windows;
    Win32BrowserDocuments browser;
    Win32Shell shell;
    const auto sound = CreateSystemSound();
    Win32MainThread mainThread;
    const MonitorCounts monitors = RunMonitors(
        room, {windows, browser, shell, *sound, clock, NumberFormat{SystemDecimalSeparator()}},
        mainThread,
        [&mainThread](std::chrono::nanoseconds duration) { mainThread.RunFor(duration); },
        {SettingsFilePath(dataFolder), true, options.Nick, false, log});
    server.Close();

    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return RunSummaryJson(
        room.Counts(), monitors, ProcessCpuSeconds() - cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}
