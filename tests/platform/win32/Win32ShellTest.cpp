// The Windows shell port: special folders, files, program starts and the web-address check;
// and the settings file kept through the same ini code at a Windows path.
#include "platform/win32/Win32Shell.h"

#include "common/IniFile.h"
#include "common/SpecialFolderPath.h"

#include "Win32TestProgramPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(Win32ShellTest, TheProgramsFoldersAreTheSystemsOwn) {
    Win32Shell shell;
    struct Case {
        int FolderId;
        const char* EnvironmentName; // the same folder as the system's environment names it
    };
    const Case cases[] = {
        {kFolderProgramFiles, "ProgramFiles"},
        {kFolderCommonAppData, "ProgramData"},
    };
    for (const auto& c : cases) {
        const std::string path = shell.shellFolderPath(c.FolderId);
        EXPECT_EQ(path, environment(c.EnvironmentName)) << c.FolderId;
        EXPECT_TRUE(isFolder(path)) << path;
        EXPECT_EQ(specialFolderPath(shell, c.FolderId), path + "\\");
    }
    const std::string cache = shell.shellFolderPath(kFolderInternetCache);
    EXPECT_GT(cache.size(), 3u);
    EXPECT_EQ(cache[1], ':') << cache;
}

TEST(Win32ShellTest, AnUnknownFolderIsTheEmptyText) {
    Win32Shell shell;
    EXPECT_EQ(shell.shellFolderPath(0x7ff0), "");
    EXPECT_EQ(specialFolderPath(shell, 0x7ff0), "");
}

TEST(Win32ShellTest, FileExistsOnlyForFiles) {
    Win32Shell shell;
    const std::string program = win32TestProgramPath();
    EXPECT_TRUE(shell.fileExists(program));
    const std::string folder = program.substr(0, program.find_last_of('\\'));
    EXPECT_FALSE(shell.fileExists(folder));
    EXPECT_FALSE(shell.fileExists(folder + "\\no-such-file.exe"));
    EXPECT_FALSE(shell.fileExists(""));
    // The program's composed paths hold a doubled backslash; Windows takes it.
    EXPECT_TRUE(shell.fileExists(folder + "\\\\" + program.substr(folder.size() + 1)));
}

TEST(Win32ShellTest, StartProgramStartsTheProgramWithoutWaiting) {
    Win32Shell shell;
    const std::string program = win32TestProgramPath();
    const std::string marker = program + ".started";
    DeleteFileA(marker.c_str());
    shell.startProgram(program);
    // The test program writes its marker when started without arguments.
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!shell.fileExists(marker) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(shell.fileExists(marker));
    DeleteFileA(marker.c_str());
}

TEST(Win32ShellTest, OnlyHttpAndHttpsAddressesAreWebPages) {
    struct Case {
        const char* Address;
        bool Web;
    };
    const Case cases[] = {
        {"http://www.mansionpoker.com/download.php?trackid=dorvane", true},
        {"https://www.dorvane.com/", true},
        {"HTTP://WWW.DORVANE.COM/", true},
        {"http://", false},
        {"file:///C:/Windows/notepad.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"notepad", false},
        {"javascript:alert(1)", false},
        {"httpx://example.com/", false},
        {" http://www.dorvane.com/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebAddress(c.Address), c.Web) << c.Address;
    }
}

TEST(Win32ShellTest, AnAddressThatIsNoWebPageIsRefusedWithAText) {
    Win32Shell shell;
    // Nothing is started: the program file would write its marker if it were.
    const std::string program = win32TestProgramPath();
    const std::string marker = program + ".started";
    DeleteFileA(marker.c_str());
    EXPECT_NE(shell.openWebPage(program), "");
    EXPECT_NE(shell.openWebPage("file:///" + program), "");
    // A copy of the program under another name, started after the refusals: once its own
    // marker is there, a program the refusals had started would have written its marker too.
    const std::string control = program.substr(0, program.find_last_of('\\')) +
                                "\\refusal-control-" + std::to_string(GetCurrentProcessId()) +
                                ".exe";
    const std::string controlMarker = control + ".started";
    ASSERT_TRUE(CopyFileA(program.c_str(), control.c_str(), FALSE));
    DeleteFileA(controlMarker.c_str());
    shell.startProgram(control);
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!shell.fileExists(controlMarker) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(shell.fileExists(controlMarker));
    EXPECT_FALSE(shell.fileExists(marker));
    DeleteFileA(controlMarker.c_str());
    // The copy may still be ending; it goes when it can.
    for (int attempt = 0; attempt < 100 && !DeleteFileA(control.c_str()); ++attempt) {
        std::this_thread::sleep_for(50ms);
    }
}

TEST(Win32ShellTest, TheSettingsFileWorksAtAWindowsPath) {
    // The settings file as the program keeps it: a data folder, a path with backslashes
    // (and the doubled one of a composed path).
    char temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
    std::string folder =
        std::string(temp) + "dorvane-settings-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\data").c_str(), nullptr));
    const std::string path = folder + "\\\\data\\dorvane.ini";
    {
        IniFile ini(path);
        ini.writeString("Program", "Version", "6");
        ini.writeString("Settings", "MHS", "1,5");
        ini.writeString("Program", "Version", "7");
    }
    IniFile reread(folder + "\\data\\DORVANE.INI");
    EXPECT_EQ(reread.readInteger("program", "version", 0), 7);
    EXPECT_EQ(reread.readString("SETTINGS", "mhs", ""), "1,5");
    std::ifstream file(folder + "\\data\\dorvane.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    file.close();
    EXPECT_NE(text.str().find("[Program]"), std::string::npos) << text.str();
    // A refused write leaves the file and reports the Windows path.
    SetFileAttributesA((folder + "\\data\\dorvane.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    try {
        IniFile(path).writeString("Program", "Version", "8");
        ADD_FAILURE() << "a read-only settings file was written";
    } catch (const IniWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("dorvane.ini"), std::string::npos) << error.what();
    }
    EXPECT_EQ(IniFile(path).readInteger("Program", "Version", 0), 7);
    SetFileAttributesA((folder + "\\data\\dorvane.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA((folder + "\\data\\dorvane.ini").c_str());
    RemoveDirectoryA((folder + "\\data").c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace
