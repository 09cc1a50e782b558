#include "DesktopRun.h"

#include "ConsoleMessageBox.h"
#include "FreezableClock.h"
#include "ScreenshotTour.h"
#include "UserScript.h"

#include "app/DataFolder.h"
#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/SingleInstanceGuard.h"
#include "gui/setup/SetupDialog.h"
#include "gui/simdesktop/SimDesktopWindows.h"
#include "platform/SystemBackend.h"
#include "presenters/RunDataFolder.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"

#include <QApplication>

#include <iostream>

namespace {

RoomOptions roomOptions(const ProgramOptions& options, std::uint64_t seed) {
    RoomOptions room;
    room.Seed = seed;
    room.TournamentTable = options.Tables >= 2;
    room.CashTables = options.Tables - (room.TournamentTable ? 1 : 0);
    room.CDPokerTables = 1;
    room.HeroName = "hero";
    room.HandsPerTable = options.Script ? options.Hands : 0;
    // The unattended runs play the hands Dorvane leaves to the user.
    room.ScriptedUser = options.Script || options.ScreenshotFolder.has_value();
    // The scripted user minimises a table now and then: a kept hand there must still reach
    // them, its window restored by the switch.
    if (options.Script) {
        room.Faults.Add(FaultKind::Minimize);
    }
    room.ClientInstalled = !options.NoClient;
    // The client runs once the setup dialog has started it.
    room.ClientRunning = false;
    return room;
}

// The practice tables of a desktop without the client: the simulated room's client,
// installed at once, and the dialog carries on as Start.
class RoomPracticeTables : public IPracticeTables {
public:
    explicit RoomPracticeTables(PokerRoom& room) : m_room(room) {}
    bool Open() override {
        m_room.installClientNow();
        return true;
    }

private:
    PokerRoom& m_room;
};

} // namespace

int runDesktop(const ProgramOptions& options, SingleInstanceGuard* guard) {
    const bool unattended = isUnattended(options);
    const std::uint64_t seed = runSeed(options);
    const RunDataFolder dataFolder(options, seed, [&options] {
        const std::filesystem::path folder = chooseDataFolder(
            {options.DataFolder,
             std::filesystem::path(QApplication::applicationDirPath().toStdString()),
             processEnvironment});
        if (!options.DataFolder) {
            // A folder that cannot be made is reported at the first write.
            createPrivateFolder(folder);
        }
        return folder;
    });

    FreezableClock clock(options.Speed, seed);
    PokerRoom room(clock, roomOptions(options, seed));
    SimPlatform platform(room);
    const auto sound = createSystemSound();
    ConsoleMessageBox consoleMessages;
    RoomPracticeTables practice(room);
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = 0;
    {
        DorvaneProgram program(settingsFilePath(dataFolder.Path()),
                               {platform.Windows, platform.Browser, platform.Shell, *sound, clock,
                                NumberFormat{systemDecimalSeparator()}},
                               unattended ? &consoleMessages : nullptr,
                               options.NoClient ? &practice : nullptr);
        // The screenshots run keeps the table windows hidden until it grabs one.
        SimDesktopWindows tableWindows(room, 100, !options.ScreenshotFolder);
        // The setup dialog asks the one question of the first start: the room's tables
        // open behind it.
        tableWindows.WindowToKeepInFront = [&program] {
            return static_cast<QWidget*>(&program.setupDialog());
        };
        // exit, not quit: a quit is refused while a window declines to close (a dialog in
        // the middle of its work), and the process would live on with no window shown.
        QObject::connect(
            &program, &DorvaneProgram::Finished, qApp, [] { QApplication::exit(0); },
            Qt::QueuedConnection);
        if (guard != nullptr) {
            guard->BringForward = [&program] {
                QWidget* front = program.setupDialog().isVisible()
                                     ? static_cast<QWidget*>(&program.setupDialog())
                                     : static_cast<QWidget*>(&program.mainWindow());
                if (front->isMinimized()) {
                    front->showNormal();
                }
                front->raise();
                front->activateWindow();
                std::cerr << "INSTANCE FORWARD" << std::endl;
            };
        }

        std::unique_ptr<UserScript> script;
        std::unique_ptr<ScreenshotTour> tour;
        if (options.Script) {
            script = std::make_unique<UserScript>(program, room, platform.Shell);
        } else if (options.ScreenshotFolder) {
            tour = std::make_unique<ScreenshotTour>(program, room, tableWindows, clock,
                                                    *options.ScreenshotFolder);
        }
        room.Start();
        program.Start();
        exitCode = QApplication::exec();
        if (script) {
            std::cout << script->Summary().dump() << std::endl;
        }
        if (tour && !tour->succeeded()) {
            exitCode = 1;
        }
    }
    room.stop();
    return exitCode;
}
