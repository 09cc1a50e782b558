// The simulated room's client programs with real windows, as both Windows runners start
// them: copies of dorvane-simclient installed at the room's program paths, each showing one
// room process's windows, and the room's time held until they show them.
#pragma once

#include "platform/Clock.h"
#include "sim/PokerRoom.h"
#include "sim/win32/RoomPipe.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Where the client programs are installed: a folder of the user's own,
// %LOCALAPPDATA%\Dorvane\practice, which needs no administrator rights and holds nothing but
// what the practice room put there.
std::filesystem::path PracticeFolder();

// A program path of the room's machine ("C:\Program Files\MANSION\Villa\Mansion.exe") as
// installed below the practice folder (its folders kept: "...\practice\Program
// Files\MANSION\Villa\Mansion.exe"), so that the paths still end as discovery expects.
std::filesystem::path practicePath(const std::filesystem::path& practiceFolder,
                                   const std::string& roomPath);

// The client programs, started as the room's processes and ended with the run.
class ClientPrograms {
public:
    explicit ClientPrograms(std::filesystem::path practiceFolder = PracticeFolder())
        : m_practiceFolder(std::move(practiceFolder)) {}
    // Told by the closed room, they end by themselves; one that does not is ended.
    ~ClientPrograms();
    ClientPrograms(const ClientPrograms&) = delete;
    ClientPrograms& operator=(const ClientPrograms&) = delete;

    // Installs the client program at the practice path of the room's program for the process
    // and starts it there. Throws std::runtime_error when it cannot be started.
    void Start(const std::filesystem::path& program, const std::string& roomPath,
               const std::string& pipe, std::uint32_t roomProcess);

    // Starts one copy for every process of the room that is one of its client programs and
    // waits (at most the given time) until each has asked for its windows twice. Throws
    // std::runtime_error when they do not.
    void startAll(PokerRoom& room, const RoomPipeServer& server,
                  const std::filesystem::path& program, const std::string& pipe,
                  std::chrono::seconds limit);

private:
    const std::filesystem::path m_practiceFolder;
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
    void sleepMs(std::int64_t milliseconds) override { m_clock.sleepMs(milliseconds); }
    void sleepUnlessStopped(std::int64_t milliseconds, std::stop_token stop) override {
        m_clock.sleepUnlessStopped(milliseconds, stop);
    }
    std::chrono::nanoseconds realDuration(std::int64_t milliseconds) override {
        return m_clock.realDuration(milliseconds);
    }
    double random01() override { return m_clock.random01(); }

private:
    IClock& m_clock;
    std::atomic<std::int64_t> m_offset{-1};
};

// A pipe name of this process's own for the room's clients.
std::string roomPipeName();
