// The process list with full program paths, through both ways of reading a path.
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32WindowSystem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

std::string ownPath() {
    char path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const ProcessEntry* findProcess(const std::vector<ProcessEntry>& list, std::uint32_t id) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [id](const ProcessEntry& p) { return p.ProcessId == id; });
    return it == list.end() ? nullptr : &*it;
}

// Records the rights asked for, and refuses the ones a client running elevated or as
// another user refuses.
struct RefusingOpener {
    enum class Refuse { Nothing, ReadingRights, Everything };
    Refuse What = Refuse::Nothing;
    std::vector<std::uint32_t> Asked;

    Win32Processes::Opener get() {
        return [this](std::uint32_t access, std::uint32_t processId) -> void* {
            Asked.push_back(access);
            const bool reading = (access & PROCESS_VM_READ) != 0;
            if (What == Refuse::Everything || (What == Refuse::ReadingRights && reading)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            return OpenProcess(access, FALSE, processId);
        };
    }
};

TEST(Win32ProcessesTest, ListsThisProcessWithItsFullPath) {
    Win32WindowSystem windows;
    const auto processes = windows.listProcesses();
    ASSERT_TRUE(processes);
    EXPECT_GT(processes->size(), 1u);
    const ProcessEntry* self = findProcess(*processes, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(lower(self->ImagePath), lower(ownPath()));
    EXPECT_EQ(self->ImagePath.find(":\\"), 1u) << self->ImagePath;
}

TEST(Win32ProcessesTest, AnotherProgramsPathIsReadAsWell) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    char command[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &started));
    WaitForInputIdle(started.hProcess, 10000);

    const auto processes = Win32Processes().list();

    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, 10000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    ASSERT_TRUE(processes);
    const ProcessEntry* notepad = findProcess(*processes, started.dwProcessId);
    ASSERT_NE(notepad, nullptr);
    EXPECT_EQ(lower(notepad->ImagePath), "c:\\windows\\system32\\notepad.exe");
}

TEST(Win32ProcessesTest, EachWayOfReadingThePathIsTriedInTurn) {
    struct Case {
        const char* Name;
        RefusingOpener::Refuse Refuse;
        bool PathRead;
        std::vector<std::uint32_t> RightsAsked;
    };
    const std::uint32_t reading = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
    const std::uint32_t limited = PROCESS_QUERY_LIMITED_INFORMATION;
    const Case cases[] = {
        {"everything allowed: the module name", RefusingOpener::Refuse::Nothing, true, {reading}},
        {"reading refused: the limited query",
         RefusingOpener::Refuse::ReadingRights,
         true,
         {reading, limited}},
        {"everything refused: no path",
         RefusingOpener::Refuse::Everything,
         false,
         {reading, limited}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RefusingOpener opener;
        opener.What = c.Refuse;
        const Win32Processes processes(opener.get());

        const auto path = processes.ImagePath(GetCurrentProcessId());

        EXPECT_EQ(opener.Asked, c.RightsAsked);
        if (c.PathRead) {
            ASSERT_TRUE(path);
            EXPECT_EQ(lower(*path), lower(ownPath()));
        } else {
            EXPECT_FALSE(path);
        }
    }
}

TEST(Win32ProcessesTest, WithTheReadingRightsRefusedTheListStillHasFullPaths) {
    RefusingOpener opener;
    opener.What = RefusingOpener::Refuse::ReadingRights;
    Win32WindowSystem windows{Win32Processes(opener.get())};

    const auto processes = windows.listProcesses();

    ASSERT_TRUE(processes);
    const ProcessEntry* self = findProcess(*processes, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(lower(self->ImagePath), lower(ownPath()));
}

TEST(Win32ProcessesTest, APathThatCannotBeReadLeavesTheBareFileName) {
    RefusingOpener opener;
    opener.What = RefusingOpener::Refuse::Everything;

    const auto processes = Win32Processes(opener.get()).list();

    ASSERT_TRUE(processes);
    const ProcessEntry* self = findProcess(*processes, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    const std::string path = ownPath();
    EXPECT_EQ(lower(self->ImagePath), lower(path.substr(path.find_last_of('\\') + 1)));
}

} // namespace
