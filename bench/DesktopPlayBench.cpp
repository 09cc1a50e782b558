// The desktop program at play: Dorvane's windows and the simulated room's table windows, on
// screen, the room dealing at real speed with the user's turns played by the room's scripted
// user (now and then minimising a table) and autoplay on at every table. Measures the whole
// program's CPU share of one core over the given wall time, after the tables are open and a
// warm-up, and its resident memory. Prints one JSON line.
//
//   dorvane_bench_desktop_play [tables=24] [seconds=120] [seed=7] [hidden]
//
// "hidden" keeps the simulated room's windows off screen (they then only follow the room),
// which tells Dorvane's own share from the simulated client's. The simulated room runs in the
// program's process, where a real client is a process of its own: its share is measured
// apart (its dealing thread, and its windows following it on the main thread) and taken off
// the whole program's as "dorvaneCpuPercent" (with the room's windows shown, their painting
// stays in that figure).
// The monitors' threads (every thread but the main thread and the room's) are what the
// headless runner spends on the same tables: "monitorsCpuPercent" is their share in this
// run, "mainThreadCpuPercent" the main thread's (the windows, the event loop) without the
// room's windows following it, and "toMonitors" Dorvane's share over the monitors'.
// "mainThreadWakeUpsPerSecond" counts how often the main thread slept and was woken (the
// room's windows following it included).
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

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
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

// The threads of the process now.
std::set<std::string> processThreads() {
    std::set<std::string> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        threads.insert(entry.path().filename().string());
    }
    return threads;
}

// User and system time of one thread of the process so far, in seconds (0 once it ended).
double threadCpuSeconds(const std::string& thread) {
    std::ifstream stat("/proc/self/task/" + thread + "/stat");
    std::string text;
    std::getline(stat, text);
    // The fields after the name in parentheses: state is the 3rd, utime and stime the 14th
    // and 15th.
    const auto nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The times the main thread went to sleep and was woken again so far: its voluntary
// context switches.
long mainThreadWakeUps() {
    std::ifstream status("/proc/self/task/" + std::to_string(getpid()) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return 0;
}

double mainThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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
        IniFile settings(settingsFilePath(folder));
        NicknameStore(settings).saveMansionNickName("hero");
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
    const std::set<std::string> threadsBeforeRoom = processThreads();
    room.Start();
    std::set<std::string> roomThreads;
    for (const std::string& thread : processThreads()) {
        if (!threadsBeforeRoom.count(thread)) {
            roomThreads.insert(thread);
        }
    }
    SimPlatform platform(room);
    NullSound sound;
    NullMessageBox messages;
    DorvaneProgram program(settingsFilePath(folder),
                           {platform.Windows, platform.Browser, platform.Shell, sound, clock,
                            NumberFormat{systemDecimalSeparator()}},
                           &messages);
    // The room's windows follow it every 100 ms, as with their own timer, timed here.
    SimDesktopWindows tableWindows(room, 0, !hidden);
    double windowsFollowingSeconds = 0;
    QTimer following;
    QObject::connect(&following, &QTimer::timeout, [&] {
        const double before = mainThreadCpuSeconds();
        tableWindows.Refresh();
        windowsFollowingSeconds += mainThreadCpuSeconds() - before;
    });
    following.start(100);
    program.Start();
    program.setupDialog().findChild<QPushButton*>("Button5")->click();
    waitUntil([&] { return program.mainWindow().isVisible(); }, 30);
    waitUntil([&] { return program.Panels().panelCount() == tables + 1; }, 120);
    switchAutoplayOn(program);
    // Every monitor past its start, the first hands dealt.
    QTest::qWait(static_cast<int>(1000 * std::min(5.0, seconds)));

    const auto countsBefore = room.Counts();
    const auto roomCpu = [&roomThreads] {
        double seconds = 0;
        for (const std::string& thread : roomThreads) {
            seconds += threadCpuSeconds(thread);
        }
        return seconds;
    };
    const double roomStart = roomCpu();
    windowsFollowingSeconds = 0;
    const double mainStart = mainThreadCpuSeconds();
    const long wakeUpsStart = mainThreadWakeUps();
    const double cpuStart = processCpuSeconds();
    const auto start = Clock::now();
    // The program's own event loop, as at play: QTest::qWait would wake the main thread
    // every 10 ms and be measured with it.
    QEventLoop play;
    QTimer::singleShot(static_cast<int>(1000 * seconds), &play, &QEventLoop::quit);
    play.exec();
    const double wall = secondsSince(start);
    const double cpu = processCpuSeconds() - cpuStart;
    const double roomThreadsCpu = roomCpu() - roomStart;
    const double simulated = roomThreadsCpu + windowsFollowingSeconds;
    const double mainThread = mainThreadCpuSeconds() - mainStart - windowsFollowingSeconds;
    const double monitors = cpu - roomThreadsCpu - (mainThread + windowsFollowingSeconds);
    const long wakeUps = mainThreadWakeUps() - wakeUpsStart;
    const double rssMb = static_cast<double>(processResidentBytes()) / (1024.0 * 1024.0);
    const auto counts = room.Counts();
    const int panels = program.Panels().panelCount();

    program.mainWindow().exitAction()->trigger();
    waitUntil([&] { return program.Core().discovery().monitorCount() == 0; }, 60);
    room.stop();
    std::printf(
        "{\"tables\":%d,\"roomWindows\":\"%s\",\"panels\":%d,\"seconds\":%.1f,\"cpuSeconds\":%.3f,"
        "\"cpuPercent\":%.3f,\"simulatedRoomCpuPercent\":%.3f,\"dorvaneCpuPercent\":%.3f,"
        "\"mainThreadCpuPercent\":%.3f,\"monitorsCpuPercent\":%.3f,\"toMonitors\":%.2f,"
        "\"mainThreadWakeUpsPerSecond\":%.1f,"
        "\"rssMb\":%.1f,\"heroHands\":%d,\"wrong\":%d,\"missed\":%d}\n",
        tables, hidden ? "hidden" : "shown", panels, wall, cpu, 100.0 * cpu / wall,
        100.0 * simulated / wall, 100.0 * (cpu - simulated) / wall, 100.0 * mainThread / wall,
        100.0 * monitors / wall, monitors > 0 ? (cpu - simulated) / monitors : 0.0,
        static_cast<double>(wakeUps) / wall, rssMb, counts.HeroHands - countsBefore.HeroHands,
        counts.Wrong, counts.Missed);
    std::filesystem::remove_all(folder);
    return panels == tables + 1 && counts.Wrong == 0 ? 0 : 1;
}
