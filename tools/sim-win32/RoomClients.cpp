#include "RoomClients.h"

#include "sim/RoomFolders.h"

#include <stdexcept>

namespace {

bool isClientProgram(const std::string& path) {
    return path == kMansionProgram || path == kCDPokerProgram || path == kOtherProgram;
}

} // namespace

ClientPrograms::~ClientPrograms() {
    for (const PROCESS_INFORMATION& client : m_started) {
        if (WaitForSingleObject(client.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(client.hProcess, 1);
        }
        CloseHandle(client.hThread);
        CloseHandle(client.hProcess);
    }
}

void ClientPrograms::Start(const std::filesystem::path& program, const std::string& installedPath,
                           const std::string& pipe, std::uint32_t roomProcess) {
    const std::filesystem::path target(installedPath);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
    std::string command =
        "\"" + installedPath + "\" --pipe " + pipe + " --process " + std::to_string(roomProcess);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(installedPath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        target.parent_path().string().c_str(), &startup, &started)) {
        throw std::runtime_error("the client program " + installedPath +
                                 " cannot be started (error " + std::to_string(GetLastError()) +
                                 ")");
    }
    m_started.push_back(started);
}

void ClientPrograms::StartAll(PokerRoom& room, const RoomPipeServer& server,
                              const std::filesystem::path& program, const std::string& pipe,
                              std::chrono::seconds limit) {
    std::vector<std::uint32_t> processes;
    for (const ProcessEntry& process : room.Processes()) {
        if (isClientProgram(process.ImagePath)) {
            Start(program, process.ImagePath, pipe, process.ProcessId);
            processes.push_back(process.ProcessId);
        }
    }
    const auto waitUntil = std::chrono::steady_clock::now() + limit;
    for (const std::uint32_t process : processes) {
        while (server.WindowRequests(process) < 2) {
            if (std::chrono::steady_clock::now() > waitUntil) {
                throw std::runtime_error("the client programs did not show the room's windows");
            }
            Sleep(10);
        }
    }
}

std::string RoomPipeName() {
    return "\\\\.\\pipe\\dorvane-room-" + std::to_string(GetCurrentProcessId());
}
