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
    EXPECT_EQ(SingleInstanceKey(path),
              SingleInstanceKey("c:\\program files\\DORVANE\\Dorvane.EXE"));
    EXPECT_EQ(SingleInstanceKey(path), SingleInstanceKey("C:/Program Files/Dorvane/dorvane.exe"));
    EXPECT_NE(SingleInstanceKey(path),
              SingleInstanceKey("C:\\Program Files\\Dorvane2\\dorvane.exe"));
    EXPECT_NE(SingleInstanceKey(path),
              SingleInstanceKey("D:\\Program Files\\Dorvane\\dorvane.exe"));
    // Kernel object names take no backslash.
    EXPECT_EQ(SingleInstanceKey(path).find('\\'), std::string::npos);
}

TEST(Win32SingleInstanceTest, ASecondGuardOfTheSameFileSeesTheFirstAndHandsOver) {
    const std::string path = "C:\\dorvane-test\\in-process.exe";
    Win32SingleInstance first(path);
    ASSERT_FALSE(first.AnotherInstanceRuns());
    std::vector<std::string> received;
    first.OnCommandLine(
        [&received](const std::string& commandLine) { received.push_back(commandLine); });

    const Win32SingleInstance second(path);
    EXPECT_TRUE(second.AnotherInstanceRuns());
    EXPECT_TRUE(second.HandOver("dorvane.exe /x \"two words\""));
    EXPECT_EQ(received, std::vector<std::string>{"dorvane.exe /x \"two words\""});

    const Win32SingleInstance otherFile("C:\\dorvane-test\\other.exe");
    EXPECT_FALSE(otherFile.AnotherInstanceRuns());
}

TEST(Win32SingleInstanceTest, TheGuardEndsWithTheInstance) {
    const std::string path = "C:\\dorvane-test\\ended.exe";
    { const Win32SingleInstance first(path); }
    const Win32SingleInstance later(path);
    EXPECT_FALSE(later.AnotherInstanceRuns());
}

TEST(Win32SingleInstanceTest, ALaterStartOfAnotherProcessHandsOverItsCommandLineAndEndsWithZero) {
    // This test process plays the running instance of the test program's file.
    const std::string program = Win32TestProgramPath();
    Win32SingleInstance running(program);
    ASSERT_FALSE(running.AnotherInstanceRuns());
    std::vector<std::string> received;
    running.OnCommandLine(
        [&received](const std::string& commandLine) { received.push_back(commandLine); });
    // The running instance's window, minimised: the later start brings it forward restored.
    const HWND window = CreateWindowExA(0, "STATIC", "Dorvane", WS_OVERLAPPEDWINDOW, 10, 10, 200,
                                        100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(window));
    running.SetFrontWindow(reinterpret_cast<std::intptr_t>(window));

    const std::string commandLine = "\"" + program + "\" instance --table 17";
    EXPECT_EQ(RunProgramPumpingMessages(commandLine, 20000), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], commandLine);
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}

TEST(Win32SingleInstanceTest, AStartWithNoInstanceRunningIsTheFirst) {
    // The test program's first-instance exit code.
    // A guard of its own: the test above keeps one of the program file's while it runs.
    const std::string key = Win32TestProgramPath() + ".first";
    EXPECT_EQ(RunProgramPumpingMessages(
                  "\"" + Win32TestProgramPath() + "\" instance --key \"" + key + "\"", 20000),
              10);
}

} // namespace
