// The desktop program at play: Dorvane's windows and the simulated room's table windows, on
// screen, the room dealing at real speed with the user's turns played by the room's scripted
// user (now and then minimising a table) and autoplay on at every table. Measures the whole
// program's CPU share of one core over the given wall time, after the tables are open and a
// warm-up, and its resident memory. Prints one JSON line.
//
//   dorvane_bench_desktop_play [tables=24] [seconds=120] [seed=7] [hidden]
//
// "hidden" keeps the simulated room's windows off screen (they then only follow the room),
// which tells Dorvane's own share from the simulated client's.
// Run it on a display (X11: Xvfb will do) or with QT_QPA_PLATFORM=offscreen; both programs
// of a comparison are best started at once, so that they share the machine's load.
#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/panel/QtPanelHost.h"
#include "gui/setup/SetupDialog.h"
#include "gui/simdesktop/SimDesktopWindows.h"
#include "platform/NullPorts.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void waitUntil(const std::function<bool()>& condition, double limitSeconds) {
    const auto start = Clock::now();
    while (!condition() && secondsSince(start) < limitSeconds) {
        QTest::qWait(5);
    }
}

// Presses the on/off button of every panel that is still off.
void switchAutoplayOn(DorvaneProgram& program) {
    for (QToolButton* onOff : program.mainWindow().findChildren<QToolButton*>("OnOffButton")) {
        if (!onOff->isChecked()) {
            onOff->click();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const int tables = argc > 1 ? std::atoi(argv[1]) : 24;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 120.0;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 7;
    const bool hidden = argc > 4 && std::string(argv[4]) == "hidden";
    if (tables < 1 || seconds <= 0 || (argc > 4 && !hidden)) {
        std::fprintf(stderr,
                     "usage: dorvane_bench_desktop_play [tables] [seconds] [seed] [hidden]\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const auto folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-bench-desktop-play-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        IniFile settings(SettingsFilePath(folder));
        NicknameStore(settings).SaveMansionNickName("hero");
    }

    SystemClock clock;
    RoomOptions options;
    options.Seed = seed;
    options.TournamentTable = tables >= 2;
    options.CashTables = tables - (options.TournamentTable ? 1 : 0);
    options.CDPokerTables = 1;
    options.ClientRunning = false;
    options.ScriptedUser = true;
    options.Faults.Add(FaultKind::Minimize);
    PokerRoom room(clock, options);
    SimPlatform platform(room);
    NullSound sound;
    NullMessageBox messages;
    DorvaneProgram program(SettingsFilePath(folder),
                           {platform.Windows, platform.Browser, platform.Shell, sound, clock,
                            NumberFormat{SystemDecimalSeparator()}},
                           &messages);
    SimDesktopWindows tableWindows(room, 100, !hidden);
    room.Start();
    program.Start();
    program.setupDialog().findChild<QPushButton*>("Button5")->click();
    waitUntil([&] { return program.mainWindow().isVisible(); }, 30);
    waitUntil([&] { return program.Panels().panelCount() == tables + 1; }, 120);
    switchAutoplayOn(program);
    // Every monitor past its start, the first hands dealt.
    QTest::qWait(static_cast<int>(1000 * std::min(5.0, seconds)));

    const auto countsBefore = room.Counts();
    const double cpuStart = ProcessCpuSeconds();
    const auto start = Clock::now();
    // The program's own event loop, as at play: QTest::qWait would wake the main thread
    // every 10 ms and be measured with it.
    QEventLoop play;
    QTimer::singleShot(static_cast<int>(1000 * seconds), &play, &QEventLoop::quit);
    play.exec();
    const double wall = secondsSince(start);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double rssMb = static_cast<double>(ProcessResidentBytes()) / (1024.0 * 1024.0);
    const auto counts = room.Counts();
    const int panels = program.Panels().panelCount();

    program.mainWindow().ExitAction()->trigger();
    waitUntil([&] { return program.Core().Discovery().MonitorCount() == 0; }, 60);
    room.Stop();
    std::printf(
        "{\"tables\":%d,\"roomWindows\":\"%s\",\"panels\":%d,\"seconds\":%.1f,\"cpuSeconds\":%.3f,"
        "\"cpuPercent\":%.3f,\"rssMb\":%.1f,\"heroHands\":%d,\"wrong\":%d,"
        "\"missed\":%d}\n",
        tables, hidden ? "hidden" : "shown", panels, wall, cpu, 100.0 * cpu / wall, rssMb,
        counts.HeroHands - countsBefore.HeroHands, counts.Wrong, counts.Missed);
    std::filesystem::remove_all(folder);
    return panels == tables + 1 && counts.Wrong == 0 ? 0 : 1;
}
