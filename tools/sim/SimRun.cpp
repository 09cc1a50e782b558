#include "SimRun.h"

#include "MonitorRun.h"
#include "platform/Dispatcher.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/SimPlatform.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Removes a folder, when one is named, as the run ends on whatever path.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    ~RemovedAtEnd() {
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    std::filesystem::path m_folder;
};

// Samples the process's resident set once a second on a thread of its own, from its
// construction until Stop.
class ResidentSampler {
public:
    explicit ResidentSampler(std::function<void(double, double)> sink)
        : m_sink(std::move(sink)), m_start(std::chrono::steady_clock::now()),
          m_thread([this] { run(); }) {}
    ~ResidentSampler() { stop(); }

    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        sample(); // the end of the run counts too
    }
    double peakMb() const { return m_peakMb; }

private:
    void sample() {
        const double mb = static_cast<double>(processResidentBytes()) / (1024.0 * 1024.0);
        m_peakMb = std::max(m_peakMb, mb);
        if (m_sink) {
            m_sink(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(),
                mb);
        }
    }
    void run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            sample();
            if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; })) {
                return;
            }
        }
    }

    std::function<void(double, double)> m_sink;
    std::chrono::steady_clock::time_point m_start;
    double m_peakMb = 0.0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace

nlohmann::json runSimulation(const SimRunOptions& options) {
    ResidentSampler resident(options.ResidentSample);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();

    const bool freshFolder = !options.DataFolder;
    const auto dataFolder = freshFolder ? freshDataFolder(options.Seed) : *options.DataFolder;
    // A fresh folder goes with the run, also when the run ends early (a refused nickname).
    const RemovedAtEnd removeFreshFolder(freshFolder ? dataFolder : std::filesystem::path());

    SystemClock clock(options.Speed, options.Seed);
    std::mutex logGuard; // the room's events and ours come from different threads
    RunLog log;
    if (options.Log) {
        log = [&](const nlohmann::json& event) {
            std::lock_guard lock(logGuard);
            options.Log(event);
        };
    }
    PokerRoom room(clock, runRoomOptions({options.Tables, options.HandsPerTable, options.Seed,
                                          options.Nick, options.Faults, options.SlowUserFraction},
                                         log));
    SimPlatform platform(room);
    const auto sound = createSystemSound();
    Dispatcher dispatcher;

    const MonitorCounts monitors = runMonitors(
        room,
        {platform.Windows, platform.Browser, platform.Shell, *sound, clock,
         NumberFormat{systemDecimalSeparator()}},
        dispatcher,
        [&dispatcher](std::chrono::nanoseconds duration) { dispatcher.runFor(duration); },
        {settingsFilePath(dataFolder), freshFolder || !options.Nick.empty(), options.Nick,
         options.Faults.has(FaultKind::CDPoker), log});

    nlohmann::json summary = runSummaryJson(
        room.Counts(), monitors, processCpuSeconds() - cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    resident.stop();
    summary["peakRssMb"] = resident.peakMb();
    summary["watchOnlyReads"] = room.watchOnlyReads();
    return summary;
}
