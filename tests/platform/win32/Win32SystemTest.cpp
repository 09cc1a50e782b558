// The Windows system backend: sound without a device, the process's CPU time and memory,
// the version check of the start-up reminder, the system's decimal separator and trace
// lines for the debugger.
#include "common/NumberFormat.h"
#include "common/Tone.h"
#include "platform/SystemBackend.h"
#include "platform/win32/Win32OsVersion.h"
#include "platform/win32/Win32Trace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

TEST(Win32SoundTest, PlayingReturnsWithoutASoundDevice) {
    // The test prefix has no audio driver: a 300 ms tone, a broken wave and no wave at all
    // must neither hang nor crash. The limit only catches a hang.
    const auto tone = buildToneWave(880, 300, 100);
    ASSERT_TRUE(tone.has_value());
    const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F', 1, 2, 3};
    const auto sound = createSystemSound();
    const auto start = std::chrono::steady_clock::now();
    sound->playWave(*tone);
    sound->playWave(broken);
    sound->playWave({});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(Win32ProcessTest, CpuTimeGrowsWithWork) {
    // Spins until the count has moved on by a tenth of a second; on a busy machine that takes
    // longer in real time, so only a count that never moves runs into the limit.
    const double before = processCpuSeconds();
    EXPECT_GE(before, 0.0);
    const auto limit = std::chrono::steady_clock::now() + 20s;
    volatile unsigned long long spin = 0;
    while (processCpuSeconds() - before < 0.1 && std::chrono::steady_clock::now() < limit) {
        for (int i = 0; i < 100000; ++i) {
            spin = spin + 1;
        }
    }
    EXPECT_GE(processCpuSeconds() - before, 0.1);
}

TEST(Win32ProcessTest, ResidentMemoryGrowsWithTouchedMemory) {
    const std::size_t before = processResidentBytes();
    EXPECT_GT(before, 0u);
    constexpr std::size_t kBlock = 64u << 20;
    std::vector<char> block(kBlock, 1); // every page written
    EXPECT_GE(processResidentBytes(), before + kBlock / 2);
    EXPECT_EQ(block[kBlock - 1], 1);
}

TEST(Win32OsVersionTest, OnlyNtSixIsWindowsNt6) {
    struct Case {
        unsigned long PlatformId;
        unsigned long Major;
        bool Nt6;
    };
    const Case cases[] = {
        {VER_PLATFORM_WIN32_NT, 6, true},       // Vista, 7, 8, 8.1
        {VER_PLATFORM_WIN32_NT, 5, false},      // XP
        {VER_PLATFORM_WIN32_NT, 10, false},     // 10, 11
        {VER_PLATFORM_WIN32_WINDOWS, 6, false}, // not NT
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWindowsNT6Version(c.PlatformId, c.Major), c.Nt6)
            << c.PlatformId << " " << c.Major;
    }
}

TEST(Win32NumberFormatTest, TheSeparatorIsTheSystemLocales) {
    // Run by CTest under two system locales (Wine takes the system locale from LC_ALL).
    const char* expected = std::getenv("DORVANE_EXPECTED_DECIMAL_SEPARATOR");
    if (!expected || !*expected) {
        GTEST_SKIP() << "run with DORVANE_EXPECTED_DECIMAL_SEPARATOR and a locale";
    }
    EXPECT_EQ(systemDecimalSeparator(), expected[0]);
}

// Catches what OutputDebugStringA hands to a debugger: it raises DBG_PRINTEXCEPTION_C with
// the text's length and address, which a vectored handler sees before anyone else.
std::vector<std::string> g_traced;

LONG CALLBACK recordDebugString(EXCEPTION_POINTERS* exception) {
    const auto* record = exception->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        g_traced.emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]),
                              static_cast<std::size_t>(record->ExceptionInformation[0]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(Win32TraceTest, TraceLinesGoToTheDebuggerOutput) {
    g_traced.clear();
    void* handler = AddVectoredExceptionHandler(1, recordDebugString);
    ASSERT_NE(handler, nullptr);
    writeTraceLine("FORM CREATE");
    writeTraceLine("FORM CLOSE");
    RemoveVectoredExceptionHandler(handler);
    ASSERT_EQ(g_traced.size(), 2u);
    // The length counts the closing NUL.
    EXPECT_STREQ(g_traced[0].c_str(), "FORM CREATE");
    EXPECT_STREQ(g_traced[1].c_str(), "FORM CLOSE");
}

} // namespace

namespace {

// A folder's last change two hours back (a folder opens only with backup semantics).
void makeOld(const std::filesystem::path& folder) {
    const HANDLE handle =
        CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= 2ULL * 3600 * 10000000;
    FILETIME old{};
    old.dwLowDateTime = time.LowPart;
    old.dwHighDateTime = time.HighPart;
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &old));
    CloseHandle(handle);
}

// The folders the setups of earlier runs left in the temporary folder go at the next start;
// a young one, one of another name, one holding a folder, and anything else stay.
TEST(Win32SetupFilesTest, ANewStartRemovesOldUpdateFoldersAndNothingElse) {
    namespace fs = std::filesystem;
    const fs::path base =
        fs::temp_directory_path() / ("dorvane-leftovers-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(base);
    fs::create_directories(base);
    const auto folder = [&](const std::string& name, bool old) {
        const fs::path path = base / name;
        fs::create_directory(path);
        std::ofstream(path / "dorvanesetup.exe") << "setup";
        if (old) {
            makeOld(path);
        }
        return path;
    };
    const fs::path old = folder("dorvane-update-123456", true);
    const fs::path young = folder("dorvane-update-654321", false);
    const fs::path otherName = folder("dorvane-update-abc", true);
    const fs::path holdsAFolder = base / "dorvane-update-777";
    fs::create_directories(holdsAFolder / "sub");
    makeOld(holdsAFolder);
    const fs::path notOurs = folder("someone-else-123", true);

    createSetupFiles(base)->removeLeftovers(std::chrono::hours(1));

    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young / "dorvanesetup.exe"));
    EXPECT_TRUE(fs::exists(otherName / "dorvanesetup.exe"));
    EXPECT_TRUE(fs::exists(holdsAFolder / "sub"));
    EXPECT_TRUE(fs::exists(notOurs / "dorvanesetup.exe"));
    fs::remove_all(base);
}

} // namespace
