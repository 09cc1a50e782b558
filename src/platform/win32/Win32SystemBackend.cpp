// The Windows backend: the wave player, and the process's CPU time and memory.
#include "platform/SystemBackend.h"

#include "platform/win32/Win32OsVersion.h"
#include "platform/win32/Win32Sound.h"

#include <windows.h>

#include <psapi.h>

#include <malloc.h>

std::unique_ptr<ISound> createSystemSound() {
    return std::make_unique<Win32Sound>();
}

double processCpuSeconds() {
    FILETIME creation{};
    FILETIME exit{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user)) {
        return 0.0;
    }
    // FILETIME counts 100-nanosecond intervals.
    const auto seconds = [](const FILETIME& t) {
        const auto ticks =
            (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        return static_cast<double>(ticks) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

bool isWindowsNT6Version(unsigned long platformId, unsigned long majorVersion) {
    return platformId == VER_PLATFORM_WIN32_NT && majorVersion == 6;
}

bool systemIsWindowsNT6() {
    // GetVersionExA reports 6.2 to every program without a compatibility manifest, Windows
    // 10 and 11 included; ntdll's RtlGetVersion tells the truth.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll) {
        return false;
    }
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!rtlGetVersion || rtlGetVersion(&version) != 0) {
        return false;
    }
    return isWindowsNT6Version(version.dwPlatformId, version.dwMajorVersion);
}

void returnFreeMemoryToSystem() {
    _heapmin();
}

std::size_t processResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return counters.WorkingSetSize;
}
