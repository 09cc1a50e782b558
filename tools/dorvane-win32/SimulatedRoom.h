// The simulated poker room beside dorvane.exe: the room runs in this process and serves its
// windows over a pipe to copies of dorvane-simclient installed as the room's programs, which
// show them as real windows; the program watches them through the real Win32 ports.
#pragma once

#include "RoomClients.h"

#include "platform/SystemClock.h"
#include "platform/win32/Win32Shell.h"
#include "sim/PokerRoom.h"
#include "sim/win32/RoomPipe.h"

#include <filesystem>
#include <memory>
#include <utility>

struct SimulatedRoomOptions {
    int Tables = 3;
    int HandsPerTable = 0; // 0: the tables deal without end
    std::uint64_t Seed = 1;
    double Speed = 1.0;
    bool ScriptedUser = false; // the room plays the hands the program leaves to the user
    std::filesystem::path ClientProgram;
    std::filesystem::path PracticeFolder; // where the client programs are installed
};

// The shell with the simulated client: its Program Files are the practice folder's, where the
// client programs are installed, and starting the Mansion client, which already runs for the
// room, opens nothing more; everything else goes to the real shell.
class SimulatedClientShell : public IShell {
public:
    explicit SimulatedClientShell(std::filesystem::path practiceFolder)
        : m_practiceFolder(std::move(practiceFolder)) {}
    std::string shellFolderPath(int folderId) override;
    bool fileExists(const std::string& path) override { return m_shell.fileExists(path); }
    void startProgram(const std::string& path) override;
    std::string openWebPage(const std::string& address) override {
        return m_shell.openWebPage(address);
    }

private:
    const std::filesystem::path m_practiceFolder;
    Win32Shell m_shell;
};

class SimulatedRoom {
public:
    // Starts the client programs and the room once they show its windows. Throws
    // std::runtime_error when the clients cannot be started.
    explicit SimulatedRoom(const SimulatedRoomOptions& options);
    // Stops the room; the clients end once told that it has closed.
    ~SimulatedRoom();
    SimulatedRoom(const SimulatedRoom&) = delete;
    SimulatedRoom& operator=(const SimulatedRoom&) = delete;

    PokerRoom& room() { return *m_room; }
    IClock& clock() { return m_clock; }
    IShell& shell() { return m_shell; }

private:
    SystemClock m_realClock;
    ClockStartingLater m_clock;
    std::unique_ptr<PokerRoom> m_room;
    std::unique_ptr<RoomPipeServer> m_server;
    ClientPrograms m_clients;
    SimulatedClientShell m_shell;
};

// Whether two Windows paths name the same file: letter case and doubled backslashes aside.
bool sameWindowsPath(const std::string& first, const std::string& second);
