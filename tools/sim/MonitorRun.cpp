#include "MonitorRun.h"

#include "common/AnsiText.h"
#include "monitor/MansionSite.h"
#include "platform/NullPorts.h"
#include "platform/SystemBackend.h"
#include "settings/SettingsFile.h"

#include <random>
#include <set>

RoomOptions runRoomOptions(const RoomRunBasics& basics, RunLog log) {
    RoomOptions room;
    room.Seed = basics.Seed;
    room.TournamentTable = basics.Tables >= 2;
    room.CashTables = basics.Tables - (room.TournamentTable ? 1 : 0);
    room.CDPokerTables = 1;
    room.HeroName = basics.Nick.empty() ? "hero" : basics.Nick;
    room.HandsPerTable = basics.HandsPerTable;
    room.Faults = basics.Faults;
    room.Timing.SlowUserFraction = basics.SlowUserFraction;
    if (log) {
        room.EventSink = std::move(log);
    }
    return room;
}

std::filesystem::path freshDataFolder(std::uint64_t seed) {
    std::random_device entropy;
    const auto name = "dorvane-sim-" + std::to_string(seed) + "-" + std::to_string(entropy());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

MonitorCounts runMonitors(PokerRoom& room, PlatformPorts platform, IMainThread& mainThread,
                          const std::function<void(std::chrono::nanoseconds)>& pumpFor,
                          const MonitorRunSetup& setup) {
    IClock& clock = platform.Clock;
    const auto log = [&setup](const nlohmann::json& event) {
        if (setup.Log) {
            setup.Log(event);
        }
    };
    NullMessageBox messages;
    NoNicknamePrompt prompt;
    // The user's first press of the on/off button, made at every table with autoplay as
    // soon as its panel exists.
    std::set<WindowHandle> autoplayTables; // main thread only
    AutoplayPanelHost panels;
    panels.AutoplayAt = [&autoplayTables](WindowHandle table) {
        return autoplayTables.count(table) > 0;
    };
    MonitorCounts counts;
    {
        DorvaneCore core(setup.SettingsFile, platform, {mainThread, panels, messages, prompt});
        if (setup.SaveNick) {
            core.Nicknames().saveMansionNickName(setup.Nick);
        }
        core.mainWindow().setVisible(true);
        TableDiscovery& discovery = core.discovery();
        discovery.MonitorStarted = [&](TableMonitor& monitor) {
            ++counts.Started;
            const bool mansion = dynamic_cast<MansionSite*>(&monitor) != nullptr;
            // Watch-only tables get autoplay only when asked: their read path then runs end
            // to end, and they must still never act.
            if (mansion || setup.AutoplayAtWatchOnly) {
                autoplayTables.insert(monitor.TableWindow);
            }
            log({{"event", "monitorStart"},
                 {"time", clock.NowMs()},
                 {"window", monitor.TableWindow},
                 {"table", ansiToUtf8(monitor.TableTitle)}, // a window text, Windows-1252
                 {"site", mansion ? "mansion" : "cdpoker"}});
        };
        discovery.ReturnFreeMemory = returnFreeMemoryToSystem;
        discovery.MonitorEnded = [&](TableMonitor& monitor) {
            ++counts.Ended;
            autoplayTables.erase(monitor.TableWindow);
            log({{"event", "monitorEnd"},
                 {"time", clock.NowMs()},
                 {"window", monitor.TableWindow},
                 {"table", ansiToUtf8(monitor.TableTitle)}});
        };

        // The room's referee times each kept hand's first sign from the turn's opening.
        struct RoomSigns : IDecisionRecorder {
            explicit RoomSigns(PokerRoom& room) : Room(room) {}
            void signGiven(WindowHandle tableWindow, std::int64_t atMs) override {
                Room.signGiven(tableWindow, atMs);
            }
            PokerRoom& Room;
        } roomSigns(room);
        core.addDecisionRecorder(roomSigns);

        room.Start();
        // Discovery passes about once a second, each a second after the end of the previous.
        while (!room.Finished()) {
            discovery.updateTables();
            pumpFor(clock.realDuration(1000));
        }
        // The exit sequence: no new monitors, every monitor asked to stop; each ends after
        // its pass and removes its panel.
        discovery.killPokerTables();
        while (discovery.monitorCount() > 0) {
            pumpFor(clock.realDuration(100));
        }
        counts.Left = discovery.monitorCount();
        counts.ClicksNotTaken = core.statistics().Snapshot().Total.ClicksNotTaken;
    }
    room.stop();
    return counts;
}
