// The single-instance guard: one instance per program file, a later start hands its command
// line to the running one and ends with exit code 0.
#include "platform/win32/Win32SingleInstance.h"

#include "Win32TestProgramPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(SingleInstanceKeyTest, OneKeyPerFileWhateverTheSpelling) {
    const std::string path = "C:\\Program Files\\Dorvane\\dorvane.exe";
    EXPECT_EQ(singleInstanceKey(path),
              singleInstanceKey("c:\\program files\\DORVANE\\Dorvane.EXE"));
    EXPECT_EQ(singleInstanceKey(path), singleInstanceKey("C:/Program Files/Dorvane/dorvane.exe"));
    EXPECT_NE(singleInstanceKey(path),
              singleInstanceKey("C:\\Program Files\\Dorvane2\\dorvane.exe"));
    EXPECT_NE(singleInstanceKey(path),
              singleInstanceKey("D:\\Program Files\\Dorvane\\dorvane.exe"));
    // Kernel object names take no backslash.
    EXPECT_EQ(singleInstanceKey(path).find('\\'), std::string::npos);
}

// The objects are the user's own: the key names the user's SID, so another user of the same
// session has keys of its own and can neither meet nor block this user's instance by them.
TEST(SingleInstanceKeyTest, TheKeyIsTheUsersOwn) {
    const std::string path = "C:\\Program Files\\Dorvane\\dorvane.exe";
    const std::string sid = currentUserSid();
    ASSERT_EQ(sid.rfind("S-1-", 0), 0u) << sid;
    EXPECT_NE(singleInstanceKey(path).find("." + sid + "."), std::string::npos);
    EXPECT_EQ(singleInstanceKey(path), singleInstanceKey(path, sid));
    EXPECT_NE(singleInstanceKey(path, "S-1-5-21-1-2-3-1001"),
              singleInstanceKey(path, "S-1-5-21-1-2-3-1002"));
    // An object made under another user's key does not stop this user's start.
    const HANDLE squatter = CreateMutexA(
        nullptr, FALSE,
        ("Local\\" + singleInstanceKey("C:\\dorvane-test\\squat.exe", "S-1-5-21-9-9-9-1000"))
            .c_str());
    ASSERT_NE(squatter, nullptr);
    const Win32SingleInstance mine("C:\\dorvane-test\\squat.exe");
    EXPECT_TRUE(mine.available());
    EXPECT_FALSE(mine.anotherInstanceRuns());
    CloseHandle(squatter);
}

// A process that holds the guard's name without an instance's window (a hung earlier start,
// or one that took the name): the later start cannot hand over and says so, instead of
// ending with 0 as if it had.
TEST(Win32SingleInstanceTest, AHeldNameWithoutARunningWindowIsNoHandOver) {
    const std::string program = win32TestProgramPath();
    const std::string key = program + ".held";
    const HANDLE held = CreateMutexA(nullptr, FALSE, ("Local\\" + singleInstanceKey(key)).c_str());
    ASSERT_NE(held, nullptr);
    const Win32SingleInstance later(key);
    EXPECT_TRUE(later.available());
    EXPECT_TRUE(later.anotherInstanceRuns());
    EXPECT_FALSE(later.handOver("dorvane.exe"));
    // The test program's "hand-over failed" code.
    EXPECT_EQ(
        runProgramPumpingMessages("\"" + program + "\" instance --key \"" + key + "\"", 30000), 11);
    CloseHandle(held);
}

TEST(Win32SingleInstanceTest, ASecondGuardOfTheSameFileSeesTheFirstAndHandsOver) {
    const std::string path = "C:\\dorvane-test\\in-process.exe";
    Win32SingleInstance first(path);
    ASSERT_FALSE(first.anotherInstanceRuns());
    std::vector<std::string> received;
    first.onCommandLine(
        [&received](const std::string& commandLine) { received.push_back(commandLine); });

    const Win32SingleInstance second(path);
    EXPECT_TRUE(second.anotherInstanceRuns());
    EXPECT_TRUE(second.handOver("dorvane.exe /x \"two words\""));
    EXPECT_EQ(received, std::vector<std::string>{"dorvane.exe /x \"two words\""});

    const Win32SingleInstance otherFile("C:\\dorvane-test\\other.exe");
    EXPECT_FALSE(otherFile.anotherInstanceRuns());
}

TEST(Win32SingleInstanceTest, TheGuardEndsWithTheInstance) {
    const std::string path = "C:\\dorvane-test\\ended.exe";
    { const Win32SingleInstance first(path); }
    const Win32SingleInstance later(path);
    EXPECT_FALSE(later.anotherInstanceRuns());
}

TEST(Win32SingleInstanceTest, ALaterStartOfAnotherProcessHandsOverItsCommandLineAndEndsWithZero) {
    // This test process plays the running instance of the test program's file.
    const std::string program = win32TestProgramPath();
    Win32SingleInstance running(program);
    ASSERT_FALSE(running.anotherInstanceRuns());
    std::vector<std::string> received;
    running.onCommandLine(
        [&received](const std::string& commandLine) { received.push_back(commandLine); });
    // The running instance's window, minimised: the later start brings it forward restored.
    const HWND window = CreateWindowExA(0, "STATIC", "Dorvane", WS_OVERLAPPEDWINDOW, 10, 10, 200,
                                        100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(window));
    running.setFrontWindow(reinterpret_cast<std::intptr_t>(window));

    const std::string commandLine = "\"" + program + "\" instance --table 17";
    EXPECT_EQ(runProgramPumpingMessages(commandLine, 20000), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], commandLine);
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}

TEST(Win32SingleInstanceTest, AStartWithNoInstanceRunningIsTheFirst) {
    // The test program's first-instance exit code.
    // A guard of its own: the test above keeps one of the program file's while it runs.
    const std::string key = win32TestProgramPath() + ".first";
    EXPECT_EQ(runProgramPumpingMessages(
                  "\"" + win32TestProgramPath() + "\" instance --key \"" + key + "\"", 20000),
              10);
}

} // namespace
