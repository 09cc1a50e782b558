// The update from the main window's menu in the whole program over the simulated desktop:
// the started setup is recorded by the desktop, and the program then ends through the exit
// sequence, its monitors stopped before the main window closes.
#include "TestHttpServer.h"
#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/panel/QtPanelHost.h"
#include "gui/setup/SetupDialog.h"
#include "gui/update/UpdateDialog.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"
#include "update/MinisignTestKey.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

namespace fs = std::filesystem;

RoomOptions quietRoom(std::function<void(const nlohmann::json&)> sink) {
    RoomOptions options;
    options.Seed = 8;
    options.CashTables = 2;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = false;
    options.ScriptedUser = false;
    options.Timing.FirstHandMs = 10'000'000;
    options.EventSink = std::move(sink);
    return options;
}

TEST(ProgramUpdateTest, AStartedSetupEndsTheProgramThroughTheExitSequence) {
    TemporaryFolder folder;
    // The setup is downloaded into the system's temporary folder: this test's own.
    fs::create_directories(folder.Path() / "tmp");
    ASSERT_EQ(setenv("TMPDIR", (folder.Path() / "tmp").c_str(), 1), 0);

    MinisignTestKey key;
    TestHttpServer server;
    const std::string setup = "#!/bin/sh\necho the new Dorvane\n";
    server.Serve("/update.ini", "[Program]\nVersion=7\n");
    server.Serve("/dorvanesetup.exe", setup);
    server.Serve("/dorvanesetup.exe.minisig", key.Sign(setup));
    const fs::path settings = SettingsFilePath(folder.Path());
    std::ofstream(settings) << "[Update]\nWebSite=" << server.Address()
                            << "\nDownloadServer=" << server.Address()
                            << "\nPublicKey=" << key.PublicKeyLine() << "\n";

    std::mutex mutex;
    std::vector<std::string> started;
    SystemClock clock(20.0, 1);
    PokerRoom room(clock, quietRoom([&](const nlohmann::json& event) {
                       if (event.value("event", "") == "programStart") {
                           std::lock_guard lock(mutex);
                           started.push_back(event.value("path", ""));
                       }
                   }));
    SimPlatform platform(room);
    NullSound sound;
    RecordingMessageBox messages;
    DorvaneProgram program(
        settings,
        {platform.Windows, platform.Browser, platform.Shell, sound, clock, NumberFormat{'.'}},
        &messages);
    program.Start();
    program.setupDialog().findChild<QPushButton*>("Button5")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.Panels().panelCount() == 2; }, 10000));

    std::vector<QString> questions;
    program.updateDialog().Confirm = [&](const QString& question) {
        questions.push_back(question);
        return true;
    };
    QSignalSpy finished(&program, &DorvaneProgram::Finished);
    std::size_t monitorsAtFinish = 99;
    QObject::connect(&program, &DorvaneProgram::Finished,
                     [&] { monitorsAtFinish = program.Core().Discovery().MonitorCount(); });
    QAction* check = program.mainWindow().CheckForNewVersionAction();
    ASSERT_TRUE(check->isEnabled());
    // The main window waits for the dialog: the whole check has run when this returns.
    check->trigger();

    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(program.updateDialog().isVisible());
    EXPECT_TRUE(program.updateDialog().Check().SetupStarted());
    {
        std::lock_guard lock(mutex);
        const std::string expected = (folder.Path() / "tmp" / "dorvanesetup.exe").string();
        EXPECT_EQ(std::count(started.begin(), started.end(), expected), 1);
    }
    EXPECT_EQ(program.mainWindow().windowTitle(), "Shutting Down...");
    EXPECT_FALSE(program.mainWindow().IsDiscoveryOn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(monitorsAtFinish, 0u);
    EXPECT_EQ(program.Panels().panelCount(), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "update.ini"));
    unsetenv("TMPDIR");
}

} // namespace
