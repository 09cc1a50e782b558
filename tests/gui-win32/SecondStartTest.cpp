// A second start of dorvane.exe while one runs: it shows no window, ends at once with code
// 0, and the running one's window comes to the front. The real program under Wine, on its
// own data folder.
#include "ProgramUnderWine.h"
#include "platform/win32/Win32SingleInstance.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Started {
    PROCESS_INFORMATION Process{};
    bool Ok = false;
};

Started start(const std::string& arguments) {
    std::string commandLine = "\"" + programPath() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    Started started;
    started.Ok = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &started.Process) != FALSE;
    return started;
}

// A visible top-level window of the process with this caption, or none.
HWND visibleWindowOf(DWORD processId, const std::string& caption) {
    struct Search {
        DWORD ProcessId;
        const std::string& Caption;
        HWND Found;
    } search{processId, caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            char text[256] = "";
            GetWindowTextA(window, text, sizeof text);
            if (owner == s->ProcessId && IsWindowVisible(window) && s->Caption == text) {
                s->Found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Class and caption of a window, for the failure messages.
std::string describe(HWND window) {
    char className[128] = "";
    char caption[256] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    // A message box's text sits in its static control 0xFFFF.
    char text[512] = "";
    GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
    return std::string(className) + " \"" + caption + "\" " + text;
}

// Every visible top-level window and every single-instance guard window, with the process
// that owns it: what a failure needs to say who took the front or answered the hand-over.
std::string windowsOnTheDesktop() {
    std::string text;
    const auto add = [&text](HWND window, const char* kind) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        text +=
            std::string("\n  ") + kind + " pid " + std::to_string(owner) + ": " + describe(window);
    };
    struct Context {
        decltype(add)& Add;
    } context{add};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window)) {
                reinterpret_cast<Context*>(data)->Add(window, "window");
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    for (HWND guard = nullptr;
         (guard = FindWindowExA(nullptr, guard, "DorvaneSingleInstance", nullptr));) {
        add(guard, "guard");
    }
    return text;
}

HWND guardWindowOf(DWORD processId) {
    for (HWND guard = nullptr;
         (guard = FindWindowExA(nullptr, guard, "DorvaneSingleInstance", nullptr));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(guard, &owner);
        if (owner == processId) {
            return guard;
        }
    }
    return nullptr;
}

DWORD foregroundProcess() {
    DWORD owner = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &owner);
    return owner;
}

// Ends a process the test started, should a check have left it running.
class ProcessCloser {
public:
    explicit ProcessCloser(PROCESS_INFORMATION& process) : m_process(process) {}
    ~ProcessCloser() {
        if (m_process.hProcess == nullptr) {
            return;
        }
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            WaitForSingleObject(m_process.hProcess, 5000);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    ProcessCloser(const ProcessCloser&) = delete;
    ProcessCloser& operator=(const ProcessCloser&) = delete;

private:
    PROCESS_INFORMATION& m_process;
};

DWORD exitCodeOf(HANDLE process) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

TEST(SecondStartTest, EndsAtOnceWithCodeZeroAndBringsTheRunningWindowToTheFront) {
    const auto dataFolder = std::filesystem::temp_directory_path() /
                            ("dorvane-second-start-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dataFolder);
    const std::string data = "--data \"" + dataFolder.string() + "\"";

    Started first = start(data);
    ASSERT_TRUE(first.Ok) << "cannot start " << programPath();
    ProcessCloser closeFirst(first.Process);
    // On Windows Vista and later (Wine among them) the start first reminds the user to run
    // it as administrator; OK lets it go on to the setup dialog.
    HWND reminder = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (reminder = visibleWindowOf(first.Process.dwProcessId, "Dorvane")); }, 30s))
        << "the first start shows no reminder";
    PostMessageA(reminder, WM_COMMAND, IDOK, 0);
    HWND firstWindow = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            return (firstWindow = visibleWindowOf(first.Process.dwProcessId, "Select Poker Site"));
        },
        30s))
        << "the first start shows no setup dialog";

    // The running program answers later starts through its guard window.
    EXPECT_TRUE(waitFor([&] { return guardWindowOf(first.Process.dwProcessId) != nullptr; }, 5s))
        << "the running program has no guard window; on the desktop:" << windowsOnTheDesktop();

    // Another window in front, as when the user works elsewhere.
    HWND elsewhere = CreateWindowExA(0, "STATIC", "elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                     0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    SetForegroundWindow(elsewhere);
    ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == elsewhere; }, 5s));

    Started second = start(data + " ignored-argument");
    ASSERT_TRUE(second.Ok);
    ProcessCloser closeSecond(second.Process);
    ASSERT_EQ(WaitForSingleObject(second.Process.hProcess, 15000), WAIT_OBJECT_0)
        << "the second start did not end";
    EXPECT_EQ(exitCodeOf(second.Process.hProcess), 0u);
    EXPECT_TRUE(waitFor([&] { return foregroundProcess() == first.Process.dwProcessId; }, 10s))
        << "the running program's window did not come to the front; in front: "
        << describe(GetForegroundWindow()) << ", the program's (pid " << first.Process.dwProcessId
        << "): " << describe(firstWindow) << "; on the desktop:" << windowsOnTheDesktop();
    EXPECT_EQ(WaitForSingleObject(first.Process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the running program ended";
    DestroyWindow(elsewhere);

    // Closing the setup dialog, the program's main form, ends the first one.
    PostMessageA(firstWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(first.Process.hProcess, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(exitCodeOf(first.Process.hProcess), 0u);

    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

// A process of the session holds the guard's name but has no window to hand over to (a hung
// earlier start, or one that took the name): the start tells the user and ends with 1,
// instead of ending with 0 and no word as if the running instance had come forward.
TEST(SecondStartTest, ANameHeldWithoutAnInstanceWindowIsToldToTheUser) {
    const auto dataFolder = std::filesystem::temp_directory_path() /
                            ("dorvane-held-name-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dataFolder);
    const HANDLE held =
        CreateMutexA(nullptr, FALSE, ("Local\\" + singleInstanceKey(programPath())).c_str());
    ASSERT_NE(held, nullptr);

    Started started = start("--data \"" + dataFolder.string() + "\"");
    ASSERT_TRUE(started.Ok);
    ProcessCloser close(started.Process);
    // Told in a box, or on the standard error the start may have been given.
    HWND box = nullptr;
    waitFor(
        [&] {
            return WaitForSingleObject(started.Process.hProcess, 0) == WAIT_OBJECT_0 ||
                   (box = visibleWindowOf(started.Process.dwProcessId, "Dorvane")) != nullptr;
        },
        30s);
    if (box != nullptr) {
        char text[512] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        EXPECT_NE(std::string(text).find("its window cannot be found"), std::string::npos) << text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    ASSERT_EQ(WaitForSingleObject(started.Process.hProcess, 15000), WAIT_OBJECT_0)
        << "the start did not end";
    EXPECT_EQ(exitCodeOf(started.Process.hProcess), 1u);
    // Nothing of the program was shown: no setup dialog.
    EXPECT_EQ(visibleWindowOf(started.Process.dwProcessId, "Select Poker Site"), nullptr);
    CloseHandle(held);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

} // namespace
