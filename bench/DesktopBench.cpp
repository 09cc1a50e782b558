// The desktop program's costs, measured on the offscreen platform with the real windows over
// a simulated room whose tables are open but deal no hands:
//   - start-up: from the start of the process to the main window shown (Start pressed in the
//     setup dialog at once);
//   - the whole program's CPU share of one core and its resident memory with every table
//     open, its panel built and its window on screen, autoplay off and then on (default
//     delays);
//   - the time from a monitor's status change (its hand-off to the main thread) to the
//     status box redrawn.
// Prints one JSON line.
//
//   dorvane_bench_desktop [tables=24] [seconds=10] [redraws=200]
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
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (!condition() && Clock::now() < end) {
        QTest::qWait(5);
    }
}

// CPU share of one core and resident megabytes over the given real time, the event loop
// running meanwhile.
std::pair<double, double> measure(double seconds) {
    const double cpuStart = processCpuSeconds();
    const auto start = Clock::now();
    while (msSince(start) < seconds * 1000.0) {
        QTest::qWait(20);
    }
    const double cpu = processCpuSeconds() - cpuStart;
    return {100.0 * cpu / (msSince(start) / 1000.0),
            static_cast<double>(processResidentBytes()) / (1024.0 * 1024.0)};
}

// Records when the box has finished painting.
class PaintClock : public QObject {
public:
    std::atomic<Clock::rep> LastPaint{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        // Paint first, then take the time: the redraw is done only when painting is.
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        LastPaint.store(Clock::now().time_since_epoch().count());
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    const int tables = argc > 1 ? std::atoi(argv[1]) : 24;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int redraws = argc > 3 ? std::atoi(argv[3]) : 200;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    const auto folder = std::filesystem::temp_directory_path() / "dorvane-bench-desktop";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        IniFile settings(settingsFilePath(folder));
        NicknameStore(settings).saveMansionNickName("hero");
    }

    SystemClock clock;
    RoomOptions options;
    options.CashTables = tables - 1;
    options.TournamentTable = true;
    options.CDPokerTables = 0;
    options.ClientRunning = false;
    options.ScriptedUser = false;
    options.Timing.FirstHandMs = 1'000'000'000; // open, but no hand dealt
    options.Timing.ChatMinMs = 1'000'000'000;   // and nobody chatting
    options.Timing.ChatMaxMs = 1'000'000'001;
    PokerRoom room(clock, options);
    SimPlatform platform(room);
    NullSound sound;
    NullMessageBox messages;
    DorvaneProgram program(settingsFilePath(folder),
                           {platform.Windows, platform.Browser, platform.Shell, sound, clock,
                            NumberFormat{systemDecimalSeparator()}},
                           &messages);
    SimDesktopWindows tableWindows(room);
    room.Start();
    program.Start();
    program.setupDialog().findChild<QPushButton*>("Button5")->click();
    waitUntil([&] { return program.mainWindow().isVisible(); }, std::chrono::seconds(30));
    QApplication::processEvents();
    const double startupMs = msSince(processStart);

    waitUntil([&] { return program.Panels().panelCount() == tables; }, std::chrono::seconds(120));
    const int panels = program.Panels().panelCount();
    QTest::qWait(3000); // every monitor past its start
    const auto [cpuOff, rssOff] = measure(seconds);

    for (QToolButton* onOff : program.mainWindow().findChildren<QToolButton*>("OnOffButton")) {
        onOff->click();
    }
    QTest::qWait(3000);
    const auto [cpuOn, rssOn] = measure(seconds);

    // A status line handed over from another thread, as a monitor does, until painted.
    auto panel = program.Panels().createPanel("Bench", 1);
    QApplication::processEvents();
    QTextEdit* statusBox = nullptr;
    for (QTextEdit* box : program.mainWindow().findChildren<QTextEdit*>("StatusBox")) {
        statusBox = box; // the newest panel is the last one
    }
    PaintClock paints;
    statusBox->viewport()->installEventFilter(&paints);
    std::vector<double> latencies;
    std::atomic<bool> done{false};
    std::thread monitor([&] {
        for (int i = 0; i < redraws; ++i) {
            const auto start = Clock::now();
            program.Core().Environment().MainThread.invoke(
                [&] { panel->showStatus(std::to_string(i) + "/169 - 50.00% - I'll play..."); });
            while (paints.LastPaint.load() < start.time_since_epoch().count()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            latencies.push_back(
                msSince(start, Clock::time_point(Clock::duration(paints.LastPaint.load()))));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        done = true;
    });
    while (!done) {
        QTest::qWait(1);
    }
    monitor.join();
    panel.reset();
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1,
                                        static_cast<std::size_t>(share * latencies.size()))];
    };

    program.mainWindow().exitAction()->trigger();
    waitUntil([&] { return program.Core().discovery().monitorCount() == 0; },
              std::chrono::seconds(60));
    room.stop();
    std::printf("{\"tables\":%d,\"panels\":%d,\"startupMs\":%.1f,"
                "\"cpuPercentAutoplayOff\":%.3f,\"rssMbAutoplayOff\":%.1f,"
                "\"cpuPercentAutoplayOn\":%.3f,\"rssMbAutoplayOn\":%.1f,"
                "\"statusRedrawMsMedian\":%.3f,\"statusRedrawMsP95\":%.3f,"
                "\"statusRedrawMsMax\":%.3f}\n",
                tables, panels, startupMs, cpuOff, rssOff, cpuOn, rssOn, at(0.5), at(0.95),
                latencies.empty() ? 0.0 : latencies.back());
    std::filesystem::remove_all(folder);
    return panels == tables ? 0 : 1;
}
