#include "SimRun.h"

#include "app/MainWindowState.h"
#include "app/TableDiscovery.h"
#include "common/IniFile.h"
#include "monitor/SiteMansion.h"
#include "platform/Dispatcher.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "platform/linux/AlsaSound.h"
#include "platform/linux/ProcessTimes.h"
#include "platform/sim/SimPlatform.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"

#include <chrono>
#include <mutex>
#include <random>
#include <set>

namespace {

std::filesystem::path freshDataFolder(std::uint64_t seed) {
    std::random_device entropy;
    const auto name = "dorvane-sim-" + std::to_string(seed) + "-" + std::to_string(entropy());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

nlohmann::json RunSimulation(const SimRunOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();

    const bool freshFolder = !options.DataFolder;
    const auto dataFolder = freshFolder ? freshDataFolder(options.Seed) : *options.DataFolder;
    IniFile settingsFile(SettingsFilePath(dataFolder));
    NicknameStore nicknames(settingsFile);
    if (freshFolder || !options.Nick.empty()) {
        nicknames.SaveMansionNickName(options.Nick);
    }
    SettingsDialogModel settings(settingsFile, SystemNumberFormat());
    // The dialog's values are in force from the start, before the first monitor refreshes.
    settings.RefreshPlaySettings();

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

    Dispatcher dispatcher;
    AlsaSound sound;
    NullMessageBox messages;
    // The user's first press of the on/off button, made at every Mansion table as soon as
    // its panel exists.
    std::set<WindowHandle> mansionTables; // main thread only
    AutoplayPanelHost panels;
    panels.AutoplayAt = [&mansionTables](WindowHandle table) {
        return mansionTables.count(table) > 0;
    };
    SharedLocks locks;
    NoNicknamePrompt prompt;
    MainWindowState mainWindow(settings, nicknames, prompt, clock);
    mainWindow.SetVisible(true);
    MonitorEnvironment env{platform.Windows, platform.Browser, dispatcher, clock,      sound,
                           messages,         platform.Shell,   panels,     mainWindow, locks};
    TableDiscovery discovery(env, mainWindow);

    int monitorsStarted = 0;
    int monitorsEnded = 0;
    discovery.MonitorStarted = [&](TPokerTable& monitor) {
        ++monitorsStarted;
        const bool mansion = dynamic_cast<TSite_Mansion*>(&monitor) != nullptr;
        if (mansion) {
            mansionTables.insert(monitor.TableWindow);
        }
        log({{"event", "monitorStart"},
             {"time", clock.NowMs()},
             {"window", monitor.TableWindow},
             {"table", monitor.TableTitle},
             {"site", mansion ? "mansion" : "cdpoker"}});
    };
    discovery.MonitorEnded = [&](TPokerTable& monitor) {
        ++monitorsEnded;
        mansionTables.erase(monitor.TableWindow);
        log({{"event", "monitorEnd"},
             {"time", clock.NowMs()},
             {"window", monitor.TableWindow},
             {"table", monitor.TableTitle}});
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

    const auto counts = room.Counts();
    if (freshFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    return {
        {"tables", counts.Tables},
        {"hands", counts.Hands},
        {"heroHands", counts.HeroHands},
        {"rejected", counts.Rejected},
        {"checked", counts.Checked},
        {"folded", counts.Folded},
        {"alerts", counts.Alerts},
        {"wrong", counts.Wrong},
        {"missed", counts.Missed},
        {"keptUnalerted", counts.KeptUnalerted},
        {"timeouts", counts.Timeouts},
        {"closedTurns", counts.ClosedTurns},
        {"monitorsStarted", monitorsStarted},
        {"monitorsEnded", monitorsEnded},
        {"monitorsLeft", discovery.MonitorCount()},
        {"cpuSeconds", ProcessCpuSeconds() - cpuStart},
        {"wallSeconds",
         std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()},
    };
}
