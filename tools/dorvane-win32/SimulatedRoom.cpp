#include "SimulatedRoom.h"

#include "sim/RoomFolders.h"

#include <algorithm>
#include <cctype>

namespace {

// Folds a path for comparison only: "C:/Games//Room.EXE" becomes "c:\games\room.exe". The cast
// matters because tolower is undefined for negative char values.
std::string normalised(const std::string& path) {
    std::string result;
    for (const char character : path) {
        const char plain = character == '/' ? '\\' : character;
        if (plain == '\\' && !result.empty() && result.back() == '\\') {
            continue;
        }
        result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(plain))));
    }
    return result;
}

RoomOptions roomOptions(const SimulatedRoomOptions& options) {
    RoomOptions room;
    room.Seed = options.Seed;
    // One table alone is a cash table; from two on, one of them is the tournament: 3 gives one
    // tournament and two cash tables.
    room.TournamentTable = options.Tables >= 2;
    room.CashTables = options.Tables - (room.TournamentTable ? 1 : 0);
    room.CDPokerTables = 1;
    room.HeroName = "hero";
    room.HandsPerTable = options.HandsPerTable;
    room.ScriptedUser = options.ScriptedUser;
    return room;
}

} // namespace

bool sameWindowsPath(const std::string& first, const std::string& second) {
    return normalised(first) == normalised(second);
}

std::string SimulatedClientShell::shellFolderPath(int folderId) {
    if (folderId == kFolderProgramFiles) {
        return practicePath(m_practiceFolder, std::string(kProgramFilesFolder)).string();
    }
    return m_shell.shellFolderPath(folderId);
}

void SimulatedClientShell::startProgram(const std::string& path) {
    if (sameWindowsPath(path,
                        practicePath(m_practiceFolder, std::string(kMansionProgram)).string())) {
        return;
    }
    m_shell.startProgram(path);
}

SimulatedRoom::SimulatedRoom(const SimulatedRoomOptions& options)
    : m_realClock(options.Speed, options.Seed), m_clock(m_realClock),
      m_room(std::make_unique<PokerRoom>(m_clock, roomOptions(options))),
      m_clients(options.PracticeFolder), m_shell(options.PracticeFolder) {
    const std::string pipe = roomPipeName();
    m_server = std::make_unique<RoomPipeServer>(*m_room, pipe);
    try {
        m_clients.startAll(*m_room, *m_server, options.ClientProgram, pipe,
                           std::chrono::seconds(60));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the server is closed here.
        m_server->Close();
        throw;
    }
    m_clock.Begin();
    m_room->Start();
}

SimulatedRoom::~SimulatedRoom() {
    m_room->stop();
    m_server->Close();
}
