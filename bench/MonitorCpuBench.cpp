// The CPU time that the monitors of many tables use per second at the default refresh
// delays, without any room at work: tables whose pages never change, real threads, real
// time, the main thread serving the hand-offs. Prints the share of one core.
//
//   dorvane_bench_monitor_cpu [tables=24] [seconds=10] [phase=preflop|postflop]
#include "app/MainWindowState.h"
#include "app/TableDiscovery.h"
#include "monitor/TurnLookout.h"
#include "platform/Dispatcher.h"
#include "platform/NullPorts.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "settings/SettingsDialogModel.h"
#include "support/ChatPages.h"
#include "support/StaticTables.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const int tables = argc > 1 ? std::atoi(argv[1]) : 24;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const bool preFlop = argc <= 3 || std::string(argv[3]) != "postflop";

    const auto folder = std::filesystem::temp_directory_path() / "dorvane-bench-cpu";
    std::filesystem::create_directories(folder);
    IniFile settingsFile(folder / "dorvane.ini");
    settingsFile.writeString("NickNames", "Mansion", "");

    // Hole cards known: the pre-flop delay (0.8 s) and a button scan every pass; or a
    // finished board: the post-flop delay (2.0 s).
    StaticTables desktop(tables, makeChatPage(10000, 4100, preFlop ? 0 : 5));
    Dispatcher dispatcher;
    SystemClock clock;
    NullSound sound;
    NullMessageBox messages;
    AutoplayPanelHost panels; // autoplay on at every table
    SharedLocks locks;
    const NumberFormat format{systemDecimalSeparator()};
    SettingsDialogModel settings(settingsFile, format);
    NicknameStore nicknames(settingsFile);
    NoNicknamePrompt prompt;
    MainWindowState mainWindow(settings, nicknames, prompt, clock);
    mainWindow.setVisible(true);
    MonitorEnvironment env{desktop, desktop, dispatcher, clock, sound, messages,
                           desktop, panels,  mainWindow, locks, format};
    TurnLookout lookout(clock);
    env.Lookout = &lookout;
    TableDiscovery discovery(env, mainWindow);

    discovery.updateTables();
    // Let every monitor get past its start before measuring.
    dispatcher.runFor(std::chrono::seconds(2));
    const double cpuStart = processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - wallStart < std::chrono::duration<double>(seconds)) {
        dispatcher.runFor(std::chrono::milliseconds(100));
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    discovery.killPokerTables();
    while (discovery.monitorCount() > 0) {
        dispatcher.runFor(std::chrono::milliseconds(50));
    }
    std::printf("{\"tables\":%d,\"phase\":\"%s\",\"monitorsRunning\":%d,\"wallSeconds\":%.2f,"
                "\"cpuSeconds\":%.4f,\"percentOfOneCore\":%.3f}\n",
                tables, preFlop ? "preflop" : "postflop", tables, wall, cpu, 100.0 * cpu / wall);
    return 0;
}
