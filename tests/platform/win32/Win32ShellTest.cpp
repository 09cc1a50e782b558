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
        const std::string path = shell.ShellFolderPath(c.FolderId);
        EXPECT_EQ(path, environment(c.EnvironmentName)) << c.FolderId;
        EXPECT_TRUE(isFolder(path)) << path;
        EXPECT_EQ(SpecialFolderPath(shell, c.FolderId), path + "\\");
    }
    const std::string cache = shell.ShellFolderPath(kFolderInternetCache);
    EXPECT_GT(cache.size(), 3u);
    EXPECT_EQ(cache[1], ':') << cache;
}

TEST(Win32ShellTest, AnUnknownFolderIsTheEmptyText) {
    Win32Shell shell;
    EXPECT_EQ(shell.ShellFolderPath(0x7ff0), "");
    EXPECT_EQ(SpecialFolderPath(shell, 0x7ff0), "");
}

TEST(Win32ShellTest, FileExistsOnlyForFiles) {
    Win32Shell shell;
    const std::string program = Win32TestProgramPath();
    EXPECT_TRUE(shell.FileExists(program));
    const std::string folder = program.substr(0, program.find_last_of('\\'));
    EXPECT_FALSE(shell.FileExists(folder));
    EXPECT_FALSE(shell.FileExists(folder + "\\no-such-file.exe"));
    EXPECT_FALSE(shell.FileExists(""));
    // The program's composed paths hold a doubled backslash; Windows takes it.
    EXPECT_TRUE(shell.FileExists(folder + "\\\\" + program.substr(folder.size() + 1)));
}

TEST(Win32ShellTest, StartProgramStartsTheProgramWithoutWaiting) {
    Win32Shell shell;
    const std::string program = Win32TestProgramPath();
    const std::string marker = program + ".started";
    DeleteFileA(marker.c_str());
    shell.StartProgram(program);
    // The test program writes its marker when started without arguments.
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!shell.FileExists(marker) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(shell.FileExists(marker));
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
    const std::string program = Win32TestProgramPath();
    const std::string marker = program + ".started";
    DeleteFileA(marker.c_str());
    EXPECT_NE(shell.OpenWebPage(program), "");
    EXPECT_NE(shell.OpenWebPage("file:///" + program), "");
    // A copy of the program under another name, started after the refusals: once its own
    // marker is there, a program the refusals had started would have written its marker too.
    const std::string control = program.substr(0, program.find_last_of('\\')) +
                                "\\refusal-control-" + std::to_string(GetCurrentProcessId()) +
                                ".exe";
    const std::string controlMarker = control + ".started";
    ASSERT_TRUE(CopyFileA(program.c_str(), control.c_str(), FALSE));
    DeleteFileA(controlMarker.c_str());
    shell.StartProgram(control);
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!shell.FileExists(controlMarker) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(shell.FileExists(controlMarker));
    EXPECT_FALSE(shell.FileExists(marker));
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
        ini.WriteString("Program", "Version", "6");
        ini.WriteString("Settings", "MHS", "1,5");
        ini.WriteString("Program", "Version", "7");
    }
    IniFile reread(folder + "\\data\\DORVANE.INI");
    EXPECT_EQ(reread.ReadInteger("program", "version", 0), 7);
    EXPECT_EQ(reread.ReadString("SETTINGS", "mhs", ""), "1,5");
    std::ifstream file(folder + "\\data\\dorvane.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    file.close();
    EXPECT_NE(text.str().find("[Program]"), std::string::npos) << text.str();
    // A refused write leaves the file and reports the Windows path.
    SetFileAttributesA((folder + "\\data\\dorvane.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    try {
        IniFile(path).WriteString("Program", "Version", "8");
        ADD_FAILURE() << "a read-only settings file was written";
    } catch (const IniWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("dorvane.ini"), std::string::npos) << error.what();
    }
    EXPECT_EQ(IniFile(path).ReadInteger("Program", "Version", 0), 7);
    SetFileAttributesA((folder + "\\data\\dorvane.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA((folder + "\\data\\dorvane.ini").c_str());
    RemoveDirectoryA((folder + "\\data").c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace
