#include "RoomClients.h"

#include "sim/RoomFolders.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace {

bool isClientProgram(const std::string& path) {
    return path == kMansionProgram || path == kCDPokerProgram || path == kOtherProgram;
}

bool sameContent(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::error_code error;
    if (std::filesystem::file_size(first, error) != std::filesystem::file_size(second, error) ||
        error) {
        return false;
    }
    std::ifstream a(first, std::ios::binary);
    std::ifstream b(second, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}

// Copies the program unless the same file is there already: a copy still running from an
// earlier practice session cannot be replaced, and need not be.
void install(const std::filesystem::path& program, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    if (sameContent(program, target)) {
        return;
    }
    if (!CopyFileW(program.c_str(), target.c_str(), FALSE)) {
        throw std::runtime_error("the client program cannot be copied to " + target.string() +
                                 " (error " + std::to_string(GetLastError()) + ")");
    }
}

// An inheritable copy of this program's standard error for a client to write to, or null
// when there is none (a desktop program started from the shell).
HANDLE inheritableStandardError() {
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), errors, GetCurrentProcess(), &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

} // namespace

std::filesystem::path PracticeFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0,
                                folder))) {
        throw std::runtime_error("the user's local application data folder is unknown");
    }
    return std::filesystem::path(folder) / "Dorvane" / "practice";
}

std::filesystem::path practicePath(const std::filesystem::path& practiceFolder,
                                   const std::string& roomPath) {
    // The room's paths all start with a drive letter, a colon and a backslash.
    std::string below = roomPath.size() > 3 && roomPath[1] == ':' ? roomPath.substr(3) : roomPath;
    return practiceFolder / std::filesystem::path(below);
}

ClientPrograms::~ClientPrograms() {
    for (const PROCESS_INFORMATION& client : m_started) {
        if (WaitForSingleObject(client.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(client.hProcess, 1);
        }
        CloseHandle(client.hThread);
        CloseHandle(client.hProcess);
    }
}

void ClientPrograms::Start(const std::filesystem::path& program, const std::string& roomPath,
                           const std::string& pipe, std::uint32_t roomProcess) {
    const std::filesystem::path target = practicePath(m_practiceFolder, roomPath);
    install(program, target);
    const std::string arguments = " --pipe " + pipe + " --process " + std::to_string(roomProcess);
    std::wstring command =
        L"\"" + target.wstring() + L"\"" + std::wstring(arguments.begin(), arguments.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // No console window beside the tables: the client is a console program, and the desktop
    // program has no console of its own for it to share. Its error lines still go to this
    // program's standard error, when there is one (the runners' and tests' output).
    const HANDLE errors = inheritableStandardError();
    if (errors != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = errors;
    }
    PROCESS_INFORMATION started = {};
    const BOOL ok =
        CreateProcessW(target.c_str(), command.data(), nullptr, nullptr, errors != nullptr,
                       CREATE_NO_WINDOW, nullptr, target.parent_path().c_str(), &startup, &started);
    const DWORD error = GetLastError();
    if (errors != nullptr) {
        CloseHandle(errors);
    }
    if (!ok) {
        throw std::runtime_error("the client program " + target.string() +
                                 " cannot be started (error " + std::to_string(error) + ")");
    }
    m_started.push_back(started);
}

void ClientPrograms::startAll(PokerRoom& room, const RoomPipeServer& server,
                              const std::filesystem::path& program, const std::string& pipe,
                              std::chrono::seconds limit) {
    std::vector<std::uint32_t> processes;
    for (const ProcessEntry& process : room.processes()) {
        if (isClientProgram(process.ImagePath)) {
            Start(program, process.ImagePath, pipe, process.ProcessId);
            processes.push_back(process.ProcessId);
        }
    }
    const auto waitUntil = std::chrono::steady_clock::now() + limit;
    for (const std::uint32_t process : processes) {
        while (server.windowRequests(process) < 2) {
            if (std::chrono::steady_clock::now() > waitUntil) {
                throw std::runtime_error("the client programs did not show the room's windows");
            }
            Sleep(10);
        }
    }
}

std::string roomPipeName() {
    return "\\\\.\\pipe\\dorvane-room-" + std::to_string(GetCurrentProcessId());
}
