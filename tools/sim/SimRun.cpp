#include "SimRun.h"

#include "app/DorvaneCore.h"
#include "common/AnsiText.h"
#include "monitor/SiteMansion.h"
#include "platform/Dispatcher.h"
#include "platform/NullPorts.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "platform/sim/SimPlatform.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/RunSummary.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

std::filesystem::path freshDataFolder(std::uint64_t seed) {
    std::random_device entropy;
    const auto name = "dorvane-sim-" + std::to_string(seed) + "-" + std::to_string(entropy());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Samples the process's resident set once a second on a thread of its own, from its
// construction until Stop.
class ResidentSampler {
public:
    explicit ResidentSampler(std::function<void(double, double)> sink)
        : m_sink(std::move(sink)), m_start(std::chrono::steady_clock::now()),
          m_thread([this] { run(); }) {}
    ~ResidentSampler() { Stop(); }

    void Stop() {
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
    double PeakMb() const { return m_peakMb; }

private:
    void sample() {
        const double mb = static_cast<double>(ProcessResidentBytes()) / (1024.0 * 1024.0);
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

nlohmann::json RunSimulation(const SimRunOptions& options) {
    ResidentSampler resident(options.ResidentSample);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();

    const bool freshFolder = !options.DataFolder;
    const auto dataFolder = freshFolder ? freshDataFolder(options.Seed) : *options.DataFolder;

    SystemClock clock(options.Speed, options.Seed);
    std::mutex logGuard; // the room's events and ours come from different threads
    const auto log = [&](const nlohmann::json& event) {
        if (options.Log) {
            std::lock_guard lock(logGuard);
            options.Log(event);
        }
    };

    RoomOptions roomOptions;
    roomOptions.Seed = options.Seed;
    roomOptions.TournamentTable = options.Tables >= 2;
    roomOptions.CashTables = options.Tables - (roomOptions.TournamentTable ? 1 : 0);
    roomOptions.CDPokerTables = 1;
    roomOptions.HeroName = options.Nick.empty() ? "hero" : options.Nick;
    roomOptions.HandsPerTable = options.HandsPerTable;
    roomOptions.Faults = options.Faults;
    if (options.Log) {
        roomOptions.EventSink = log;
    }
    PokerRoom room(clock, roomOptions);
    SimPlatform platform(room);
    const auto sound = CreateSystemSound();

    Dispatcher dispatcher;
    NullMessageBox messages;
    NoNicknamePrompt prompt;
    // The user's first press of the on/off button, made at every Mansion table as soon as
    // its panel exists.
    std::set<WindowHandle> mansionTables; // main thread only; the tables with autoplay
    AutoplayPanelHost panels;
    panels.AutoplayAt = [&mansionTables](WindowHandle table) {
        return mansionTables.count(table) > 0;
    };
    DorvaneCore core(SettingsFilePath(dataFolder),
                     {platform.Windows, platform.Browser, platform.Shell, *sound, clock},
                     {dispatcher, panels, messages, prompt});
    if (freshFolder || !options.Nick.empty()) {
        core.Nicknames().SaveMansionNickName(options.Nick);
    }
    core.MainWindow().SetVisible(true);
    TableDiscovery& discovery = core.Discovery();

    int monitorsStarted = 0;
    int monitorsEnded = 0;
    discovery.MonitorStarted = [&](TPokerTable& monitor) {
        ++monitorsStarted;
        const bool mansion = dynamic_cast<TSite_Mansion*>(&monitor) != nullptr;
        // Watch-only tables get autoplay only with the cdpoker fault: their read path then
        // runs end to end, and they must still never act.
        if (mansion || options.Faults.Has(FaultKind::CDPoker)) {
            mansionTables.insert(monitor.TableWindow);
        }
        log({{"event", "monitorStart"},
             {"time", clock.NowMs()},
             {"window", monitor.TableWindow},
             {"table", AnsiToUtf8(monitor.TableTitle)}, // a window text, Windows-1252
             {"site", mansion ? "mansion" : "cdpoker"}});
    };
    discovery.MonitorEnded = [&](TPokerTable& monitor) {
        ++monitorsEnded;
        mansionTables.erase(monitor.TableWindow);
        log({{"event", "monitorEnd"},
             {"time", clock.NowMs()},
             {"window", monitor.TableWindow},
             {"table", AnsiToUtf8(monitor.TableTitle)}});
    };

    room.Start();
    // Discovery passes about once a second, each a second after the end of the previous.
    while (!room.Finished()) {
        discovery.UpdateTables();
        dispatcher.RunFor(clock.RealDuration(1000));
    }

    // The exit sequence: no new monitors, every monitor asked to stop; each ends after its
    // pass and removes its panel.
    discovery.KillPokerTables();
    while (discovery.MonitorCount() > 0) {
        dispatcher.RunFor(clock.RealDuration(100));
    }
    room.Stop();

    if (freshFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    nlohmann::json summary = RunSummaryJson(
        room.Counts(), {monitorsStarted, monitorsEnded, discovery.MonitorCount()},
        ProcessCpuSeconds() - cpuStart,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    resident.Stop();
    summary["peakRssMb"] = resident.PeakMb();
    summary["watchOnlyReads"] = room.WatchOnlyReads();
    return summary;
}
