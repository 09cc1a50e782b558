// The Linux backend: ALSA sound, and the process's CPU time and memory.
#include "platform/SystemBackend.h"

#include "platform/linux/AlsaSound.h"
#include "platform/linux/PosixSetupFiles.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

std::unique_ptr<ISound> createSystemSound() {
    return std::make_unique<AlsaSound>();
}

std::unique_ptr<ISetupFiles> createSetupFiles(const std::filesystem::path& temporaryFolder) {
    return std::make_unique<PosixSetupFiles>(temporaryFolder);
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool systemIsWindowsNT6() {
    return false;
}

void returnFreeMemoryToSystem() {
    malloc_trim(0);
}

std::size_t processResidentBytes() {
    // The second field of /proc/self/statm: resident pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
