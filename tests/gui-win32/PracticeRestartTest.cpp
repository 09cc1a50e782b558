// "Practice tables" in the setup dialog of a start that finds no poker room: the program ends
// and starts again as `dorvane.exe --simulated`, without the start-up reminder the user has
// just closed, its client programs installed below the user's local application data and
// started without console windows; File, Exit ends it. The real program under Wine, pressed
// through its windows.
#include "ProgramUnderWine.h"
#include "gui-win32/Win32GuiResources.h"

#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Window {
    HWND Handle;
    DWORD Process;
    std::string Class;
    std::string Caption;
};

std::vector<Window> visibleWindows() {
    std::vector<Window> windows;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                char className[128] = "";
                char caption[256] = "";
                GetClassNameA(window, className, sizeof className);
                GetWindowTextA(window, caption, sizeof caption);
                reinterpret_cast<std::vector<Window>*>(list)->push_back(
                    {window, owner, className, caption});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND visibleWindowOf(DWORD process, const std::string& windowClass, const std::string& caption) {
    for (const Window& window : visibleWindows()) {
        if (window.Process == process && window.Class == windowClass && window.Caption == caption) {
            return window.Handle;
        }
    }
    return nullptr;
}

// A console's window, as Windows (ConsoleWindowClass) and Wine (WineConsoleClass) name it.
bool isConsoleWindow(const Window& window) {
    return window.Class == "ConsoleWindowClass" || window.Class == "WineConsoleClass";
}

std::string describe(const std::vector<Window>& windows) {
    std::string text;
    for (const Window& window : windows) {
        char message[512] = "";
        GetDlgItemTextA(window.Handle, 0xFFFF, message, sizeof message);
        text += "\n  pid " + std::to_string(window.Process) + ": " + window.Class + " \"" +
                window.Caption + "\" " + message;
    }
    return text;
}

struct ProcessEntry {
    DWORD Id;
    DWORD Parent;
    std::wstring Name;
};

std::vector<ProcessEntry> processes() {
    std::vector<ProcessEntry> list;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return list;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        list.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
    }
    CloseHandle(snapshot);
    return list;
}

std::vector<DWORD> childrenOf(DWORD parent) {
    std::vector<DWORD> children;
    for (const ProcessEntry& process : processes()) {
        if (process.Parent == parent && process.Id != parent) {
            children.push_back(process.Id);
        }
    }
    return children;
}

std::wstring lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

std::wstring imagePath(HANDLE process) {
    wchar_t path[MAX_PATH * 2] = L"";
    DWORD size = MAX_PATH * 2;
    return QueryFullProcessImageNameW(process, 0, path, &size) ? path : L"";
}

// The process's command line, read from its parameters block.
std::wstring commandLineOf(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic,
                                  nullptr) != 0) {
        return L"";
    }
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
        !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters,
                           nullptr)) {
        return L"";
    }
    std::wstring text(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, text.data(),
                           parameters.CommandLine.Length, nullptr)) {
        return L"";
    }
    return text;
}

std::wstring localApplicationData() {
    wchar_t folder[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder);
    return folder;
}

std::wstring programFiles() {
    wchar_t folder[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, folder);
    return folder;
}

bool startsWith(const std::wstring& text, const std::wstring& start) {
    return !start.empty() && lowered(text).rfind(lowered(start), 0) == 0;
}

// Holds a process the test opened and ends it, should a check have left it running.
class HeldProcess {
public:
    explicit HeldProcess(HANDLE process) : m_process(process) {}
    ~HeldProcess() {
        if (m_process == nullptr) {
            return;
        }
        if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process, 99);
            WaitForSingleObject(m_process, 5000);
        }
        CloseHandle(m_process);
    }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;
    HANDLE get() const { return m_process; }

private:
    HANDLE m_process;
};

DWORD exitCodeOf(HANDLE process) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

// Closes the start-up reminder when the system shows one (Windows Vista and later, Wine
// among them) and returns the setup dialog.
HWND setupDialogAfterReminder(DWORD process, bool& reminded) {
    HWND setup = nullptr;
    waitFor(
        [&] {
            if (HWND box = visibleWindowOf(process, "#32770", "Dorvane")) {
                reminded = true;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
            return (setup = visibleWindowOf(process, "#32770", "Select Poker Site")) != nullptr;
        },
        60s);
    return setup;
}

// A poker client that another run left in the shared test prefix would make the setup dialog
// find a room; it is set aside for the test and put back afterwards.
class ClientSetAside {
public:
    ClientSetAside() {
        char folder[MAX_PATH] = {};
        if (SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, folder) != S_OK) {
            return;
        }
        m_client = std::filesystem::path(folder) / "MANSION";
        m_aside = std::filesystem::path(folder) / "MANSION.set-aside-by-test";
        std::error_code error;
        std::filesystem::rename(m_client, m_aside, error);
        m_moved = !error;
    }
    ~ClientSetAside() {
        if (m_moved) {
            std::error_code error;
            std::filesystem::rename(m_aside, m_client, error);
        }
    }
    ClientSetAside(const ClientSetAside&) = delete;
    ClientSetAside& operator=(const ClientSetAside&) = delete;

private:
    std::filesystem::path m_client;
    std::filesystem::path m_aside;
    bool m_moved = false;
};

TEST(PracticeRestartTest, PracticeTablesRestartAsTheSimulatedRoomWithoutARepeatedReminder) {
    const ClientSetAside noClient;
    const auto dataFolder = std::filesystem::temp_directory_path() /
                            ("dorvane-practice-restart-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dataFolder);
    std::set<HWND> consolesBefore;
    for (const Window& window : visibleWindows()) {
        if (isConsoleWindow(window)) {
            consolesBefore.insert(window.Handle);
        }
    }

    std::string commandLine = "\"" + programPath() + "\" --data \"" + dataFolder.string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION first{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &first))
        << "cannot start " << programPath();
    CloseHandle(first.hThread);
    HeldProcess firstProcess(first.hProcess);

    bool firstReminded = false;
    HWND setup = setupDialogAfterReminder(first.dwProcessId, firstReminded);
    ASSERT_NE(setup, nullptr) << "no setup dialog; on the desktop:" << describe(visibleWindows());
    HWND practice = GetDlgItem(setup, IDC_SETUP_PRACTICE);
    ASSERT_TRUE(practice != nullptr && IsWindowVisible(practice))
        << "the setup dialog offers no practice tables: is a poker client installed?";
    PostMessageA(practice, BM_CLICK, 0, 0);

    ASSERT_EQ(WaitForSingleObject(firstProcess.get(), 30000), WAIT_OBJECT_0)
        << "the first start did not end";
    EXPECT_EQ(exitCodeOf(firstProcess.get()), 0u);

    // The new start: this program file again, with --simulated.
    DWORD restarted = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto children = childrenOf(first.dwProcessId);
            restarted = children.empty() ? 0 : children.front();
            return restarted != 0;
        },
        10s))
        << "no program started when the first ended";
    HeldProcess again(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE | PROCESS_TERMINATE,
                      FALSE, restarted));
    ASSERT_NE(again.get(), nullptr);
    const std::string program = programPath();
    EXPECT_EQ(lowered(imagePath(again.get())), lowered(std::filesystem::path(program).wstring()));
    const std::wstring command = commandLineOf(again.get());
    EXPECT_NE(command.find(L" --simulated"), std::wstring::npos)
        << "the new start's command line: " << std::string(command.begin(), command.end());

    // Its setup dialog comes without the reminder the user has just closed.
    bool remindedAgain = false;
    HWND secondSetup = setupDialogAfterReminder(restarted, remindedAgain);
    ASSERT_NE(secondSetup, nullptr) << "the practice tables show no setup dialog; on the desktop:"
                                    << describe(visibleWindows());
    EXPECT_FALSE(firstReminded && remindedAgain)
        << "the practice tables showed the start-up reminder again";
    HWND start = GetDlgItem(secondSetup, IDC_SETUP_BUTTON5);
    ASSERT_TRUE(start != nullptr && IsWindowVisible(start))
        << "the practice tables' setup dialog has no Start button";
    PostMessageA(start, BM_CLICK, 0, 0);
    HWND mainWindow = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (mainWindow = visibleWindowOf(restarted, "DorvaneMainWindow", "Dorvane")); },
        60s))
        << "no main window; on the desktop:" << describe(visibleWindows());

    // The room's client programs: below the user's local application data, their table
    // windows shown, no console window beside them.
    std::vector<DWORD> clients;
    ASSERT_TRUE(waitFor(
        [&] {
            clients = childrenOf(restarted);
            return !clients.empty() &&
                   std::all_of(clients.begin(), clients.end(), [](DWORD client) {
                       const auto windows = visibleWindows();
                       return std::any_of(windows.begin(), windows.end(),
                                          [&](const Window& w) { return w.Process == client; });
                   });
        },
        60s))
        << "the practice tables' windows did not show; on the desktop:"
        << describe(visibleWindows());
    const std::wstring practiceFolder = localApplicationData() + L"\\Dorvane\\practice\\";
    for (const DWORD client : clients) {
        HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, client);
        const std::wstring path = process != nullptr ? imagePath(process) : L"";
        if (process != nullptr) {
            CloseHandle(process);
        }
        const std::string shown(path.begin(), path.end());
        EXPECT_TRUE(startsWith(path, practiceFolder)) << shown;
        EXPECT_FALSE(startsWith(path, programFiles())) << shown;
    }
    std::vector<Window> consoles;
    for (const Window& window : visibleWindows()) {
        if (isConsoleWindow(window) && consolesBefore.count(window.Handle) == 0) {
            consoles.push_back(window);
        }
    }
    EXPECT_TRUE(consoles.empty()) << "console windows beside the tables:" << describe(consoles);

    // File, Exit ends the program and its client programs.
    PostMessageA(mainWindow, WM_COMMAND, IDC_MENU_EXIT, 0);
    ASSERT_EQ(WaitForSingleObject(again.get(), 60000), WAIT_OBJECT_0)
        << "File, Exit did not end the practice tables";
    EXPECT_EQ(exitCodeOf(again.get()), 0u);
    EXPECT_TRUE(waitFor(
        [&] {
            const auto running = processes();
            return std::none_of(clients.begin(), clients.end(), [&](DWORD client) {
                return std::any_of(running.begin(), running.end(),
                                   [&](const ProcessEntry& p) { return p.Id == client; });
            });
        },
        20s))
        << "client programs still run after the exit";

    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

} // namespace
