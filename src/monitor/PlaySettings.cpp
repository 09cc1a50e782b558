// The shared PlaySettings snapshot.
#include "monitor/PlaySettings.h"

#include <mutex>

namespace {

// settingsMutex() guards g_settings. The snapshot is constant-initialised and the mutex made
// on first use (MinGW's std::mutex has no constant constructor), so both are usable before
// any static constructor runs. A copy is a few dozen bytes, so holding the lock for it never
// delays a monitor.
std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}
constinit PlaySettings g_settings{};

} // namespace

PlaySettings currentPlaySettings() {
    const std::lock_guard lock(settingsMutex());
    return g_settings;
}

void replacePlaySettings(const PlaySettings& settings) {
    const std::lock_guard lock(settingsMutex());
    g_settings = settings;
}
