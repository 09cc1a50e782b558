// The Linux backend: ALSA sound and the process's CPU time from getrusage.
#include "platform/SystemBackend.h"

#include "platform/linux/AlsaSound.h"

#include <sys/resource.h>

std::unique_ptr<ISound> CreateSystemSound() {
    return std::make_unique<AlsaSound>();
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool SystemIsWindowsNT6() {
    return false;
}
