// The shared PlaySettings snapshot.
#include "monitor/PlaySettings.h"

#include <mutex>

namespace {

// g_settingsMutex guards g_settings. Both are constant-initialised, so the snapshot is
// usable (and zero) before any static constructor runs and lives until the process ends.
// A copy is a few dozen bytes, so holding the lock for it never delays a monitor.
constinit std::mutex g_settingsMutex;
constinit PlaySettings g_settings{};

} // namespace

PlaySettings CurrentPlaySettings() {
    const std::lock_guard lock(g_settingsMutex);
    return g_settings;
}

void ReplacePlaySettings(const PlaySettings& settings) {
    const std::lock_guard lock(g_settingsMutex);
    g_settings = settings;
}
