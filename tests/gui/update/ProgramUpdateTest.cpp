// The update from the main window's menu in the whole program over the simulated desktop:
// the setup is started for real and leaves a mark, and the program then ends through the exit
// sequence, its monitors stopped before the main window closes. The key that setups must be
// signed with is the program's own, whatever the settings file says.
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
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

struct ProgramUpdateTest : ::testing::Test {
    ProgramUpdateTest() {
        // The setup is downloaded into the system's temporary folder: this test's own.
        fs::create_directories(Folder.Path() / "tmp");
        EXPECT_EQ(setenv("TMPDIR", (Folder.Path() / "tmp").c_str(), 1), 0);
        Setup = "#!/bin/sh\necho the new Dorvane > '" + Marker().string() + "'\n";
        Server.serve("/update.ini", "[Program]\nVersion=7\n");
        Server.serve("/dorvanesetup.exe", Setup);
        Server.serve("/dorvanesetup.exe.minisig",
                     Key.Sign(Setup, true, "timestamp:1\tfile:dorvanesetup.exe\tversion:7"));
    }
    ~ProgramUpdateTest() override { unsetenv("TMPDIR"); }

    fs::path Marker() const { return Folder.Path() / "ran"; }
    // The settings file with the update addresses on the test server, and extra lines.
    fs::path Settings(const std::string& extra = {}) const {
        const fs::path settings = settingsFilePath(Folder.Path());
        std::ofstream(settings) << "[Update]\nWebSite=" << Server.Address()
                                << "\nDownloadServer=" << Server.Address() << "\n"
                                << extra;
        return settings;
    }

    TemporaryFolder Folder;
    MinisignTestKey Key;
    TestHttpServer Server;
    std::string Setup;
};

TEST_F(ProgramUpdateTest, AStartedSetupEndsTheProgramThroughTheExitSequence) {
    SystemClock clock(20.0, 1);
    PokerRoom room(clock, quietRoom([](const nlohmann::json&) {}));
    SimPlatform platform(room);
    NullSound sound;
    RecordingMessageBox messages;
    DorvaneProgram program(
        Settings(),
        {platform.Windows, platform.Browser, platform.Shell, sound, clock, NumberFormat{}},
        &messages);
    // This test signs with a key of its own.
    program.updateDialog().Check().setPublicKey(Key.publicKeyLine());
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
                     [&] { monitorsAtFinish = program.Core().discovery().monitorCount(); });
    QAction* check = program.mainWindow().checkForNewVersionAction();
    ASSERT_TRUE(check->isEnabled());
    // The main window waits for the dialog: the whole check has run when this returns.
    check->trigger();

    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(program.updateDialog().isVisible());
    EXPECT_TRUE(program.updateDialog().Check().setupStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(Marker()); }, 5000));
    EXPECT_EQ(program.mainWindow().windowTitle(), "Shutting Down...");
    EXPECT_FALSE(program.mainWindow().isDiscoveryOn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(monitorsAtFinish, 0u);
    EXPECT_EQ(program.Panels().panelCount(), 0);
    EXPECT_FALSE(fs::exists(Folder.Path() / "update.ini"));
}

// Whoever can write the settings file cannot name the key: a setup signed with a key given
// there is refused, and the program keeps running.
TEST_F(ProgramUpdateTest, AKeyInTheSettingsFileIsNotTrusted) {
    SystemClock clock(20.0, 1);
    PokerRoom room(clock, quietRoom([](const nlohmann::json&) {}));
    SimPlatform platform(room);
    NullSound sound;
    RecordingMessageBox messages;
    DorvaneProgram program(
        Settings("PublicKey=" + Key.publicKeyLine() + "\n"),
        {platform.Windows, platform.Browser, platform.Shell, sound, clock, NumberFormat{}},
        &messages);
    program.Start();
    program.updateDialog().Confirm = [](const QString&) { return true; };
    // The dialog stays open on its failure; closed here once it has said so.
    QObject::connect(&program.updateDialog(), &QWidget::windowTitleChanged,
                     [&](const QString& title) {
                         if (title == "Update Failed") {
                             QTimer::singleShot(0, [&] { program.updateDialog().close(); });
                         }
                     });
    program.mainWindow().checkForNewVersionAction()->trigger();

    EXPECT_EQ(program.updateDialog().windowTitle(), "Update Failed");
    EXPECT_EQ(program.updateDialog().findChild<QLabel*>("Label1")->text(),
              UpdateCheck::kSignatureRefused);
    EXPECT_FALSE(program.updateDialog().Check().setupStarted());
    QTest::qWait(300);
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_NE(program.mainWindow().windowTitle(), "Shutting Down...");
}

} // namespace
