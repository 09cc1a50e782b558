// Listing processes with CreateToolhelp32Snapshot and reading their image paths.
#include "platform/win32/Win32Processes.h"

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <utility>

namespace {

// Closes a Win32 handle when it leaves scope.
class HandleCloser {
public:
    explicit HandleCloser(HANDLE handle) : m_handle(handle) {}
    ~HandleCloser() {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

void* openProcess(std::uint32_t access, std::uint32_t processId) {
    return OpenProcess(access, FALSE, processId);
}

} // namespace

Win32Processes::Win32Processes() : m_open(openProcess) {}

Win32Processes::Win32Processes(Opener opener) : m_open(std::move(opener)) {}

std::optional<std::string> Win32Processes::ImagePath(std::uint32_t processId) const {
    char path[MAX_PATH * 2] = {};
    {
        const HandleCloser process(m_open(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, processId));
        if (process.get() != nullptr) {
            const DWORD length =
                GetModuleFileNameExA(process.get(), nullptr, path, static_cast<DWORD>(sizeof path));
            if (length > 0) {
                return std::string(path, length);
            }
        }
    }
    // A process of another user, or one running elevated, refuses the reading rights; the
    // limited query right is granted to everyone and still gives the path.
    const HandleCloser limited(m_open(PROCESS_QUERY_LIMITED_INFORMATION, processId));
    if (limited.get() == nullptr) {
        return std::nullopt;
    }
    DWORD length = static_cast<DWORD>(sizeof path);
    if (!QueryFullProcessImageNameA(limited.get(), 0, path, &length) || length == 0) {
        return std::nullopt;
    }
    return std::string(path, length);
}

std::optional<std::vector<ProcessEntry>> Win32Processes::list() const {
    const HandleCloser snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    if (!Process32First(snapshot.get(), &entry)) {
        return std::nullopt;
    }
    std::vector<ProcessEntry> processes;
    do {
        ProcessEntry process;
        process.ProcessId = entry.th32ProcessID;
        // The idle and system processes have no program file; their names stand instead.
        process.ImagePath = entry.th32ProcessID == 0
                                ? entry.szExeFile
                                : ImagePath(entry.th32ProcessID).value_or(entry.szExeFile);
        processes.push_back(std::move(process));
    } while (Process32Next(snapshot.get(), &entry));
    return processes;
}
