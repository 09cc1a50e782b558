// The desktop program's frame in one process: start-up, the setup dialog before the main
// window, [Program] Version, the exit sequence with and without tables, and the nickname
// prompt shown once for tables that start together. Real windows (offscreen) over a
// simulated room whose time runs fast.
#include "gui/mainwindow/DorvaneProgram.h"
#include "common/IniFile.h"
#include "gui/history/HistoryWindow.h"
#include "gui/mainwindow/AutoplayTrayIcon.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/nickname/NicknameDialog.h"
#include "gui/panel/AutoplayButton.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/QtPanelHost.h"
#include "gui/settings/RankChart.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/setup/SetupDialog.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "presenters/FirstRunGuidance.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"
#include "support/KeepOnTopCases.h"
#include "support/MainMenuCases.h"
#include "support/RecordingUserOutput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>

namespace {

// Runs the event loop until the condition holds or the real time limit has passed.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

std::filesystem::path freshFolder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("dorvane-program-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A message box that waits for the user, as the real one does: events (the discovery timer
// among them) go on while it is open.
class WaitingMessageBox : public RecordingMessageBox {
public:
    void showMessage(const std::string& text) override {
        RecordingMessageBox::showMessage(text);
        QTest::qWait(500);
    }
};

RoomOptions quietRoom(int mansionTables, bool clientRunning = false) {
    RoomOptions options;
    options.Seed = 5;
    options.CashTables = mansionTables;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = clientRunning;
    options.ScriptedUser = false;
    // The tables open but deal no hand during a test.
    options.Timing.FirstHandMs = 10'000'000;
    return options;
}

// A program over a simulated desktop whose time runs twenty times faster.
struct ProgramFixture {
    explicit ProgramFixture(int mansionTables, std::filesystem::path settings = {},
                            bool clientRunning = false)
        : Folder(freshFolder()), Clock(20.0, 1),
          Room(Clock, quietRoom(mansionTables, clientRunning)), Platform(Room),
          Program(
              settings.empty() ? settingsFilePath(Folder) : settings,
              {Platform.Windows, Platform.Browser, Platform.Shell, Sound, Clock, NumberFormat{}},
              &Messages) {}
    ~ProgramFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    void pressStart() { Program.setupDialog().findChild<QPushButton*>("Button5")->click(); }

    std::filesystem::path Folder;
    SystemClock Clock;
    PokerRoom Room;
    SimPlatform Platform;
    NullSound Sound;
    WaitingMessageBox Messages;
    DorvaneProgram Program;
};

} // namespace

TEST(DorvaneProgramTest, StartsWithTheSetupDialogAndWritesTheVersion) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    EXPECT_TRUE(fixture.Program.setupDialog().isVisible());
    EXPECT_FALSE(fixture.Program.mainWindow().isVisible());
    EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "Version", ""), "6");
    EXPECT_TRUE(fixture.Messages.Messages().empty());

    // The main window's caption, size and place.
    MainWindow& main = fixture.Program.mainWindow();
    EXPECT_EQ(main.windowTitle(), "Dorvane");
    EXPECT_EQ(main.pos(), QPoint(MainWindow::kLeft, MainWindow::kTop));
    EXPECT_EQ(main.Tables().width(), 150);
    EXPECT_FALSE(main.windowFlags() & Qt::WindowCloseButtonHint);
    QStringList commands;
    for (QAction* action : main.findChild<QMenu*>("File")->actions()) {
        // The "&" marks the mnemonic, shown underlined and not as a character.
        if (!action->isSeparator()) {
            commands << QString(action->text()).remove('&');
        }
    }
    EXPECT_EQ(commands,
              QStringList({"Settings", "Check for new version", QString::fromUtf8("Session\u2026"),
                           QString::fromUtf8("History\u2026"), "Exit"}));
    EXPECT_EQ(QString(main.findChild<QMenu*>("File")->title()).remove('&'), "File");
}

TEST(DorvaneProgramTest, TheFileMenuAndItsCommandsAnswerTheKeyboard) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    MainWindow& main = fixture.Program.mainWindow();
    ASSERT_TRUE(main.isVisible());
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* file = main.findChild<QMenu*>("File");
    ASSERT_NE(file, nullptr);
    int checks = 0;
    main.CheckForNewVersion = [&checks] { ++checks; };

    // Each entry's letter, as both editions give it.
    const auto entryOf = [](QString text) {
        const int mark = text.indexOf('&');
        const QChar letter =
            mark >= 0 && mark + 1 < text.size() ? text[mark + 1].toLower() : QChar();
        text.remove('&');
        if (text.endsWith(QChar(0x2026))) {
            text.chop(1);
        }
        return std::pair{text.toStdString(), letter.toLatin1()};
    };
    EXPECT_EQ(entryOf(file->title()), (std::pair{std::string(main_menu_cases::kMenuBar[0].Text),
                                                 main_menu_cases::kMenuBar[0].Letter}));
    std::vector<std::pair<std::string, char>> entries;
    for (QAction* action : file->actions()) {
        if (!action->isSeparator()) {
            entries.push_back(entryOf(action->text()));
        }
    }
    std::vector<std::pair<std::string, char>> expected;
    for (const auto& entry : main_menu_cases::kFileMenu) {
        expected.emplace_back(std::string(entry.Text), entry.Letter);
    }
    EXPECT_EQ(entries, expected);

    // Alt+F and F10 open the menu; a command's letter then runs it.
    struct MenuKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    for (const MenuKey opener :
         {MenuKey{Qt::Key_F, Qt::AltModifier}, MenuKey{Qt::Key_F10, Qt::NoModifier}}) {
        SCOPED_TRACE(opener.Key);
        QTest::keyClick(&main, opener.Key, opener.Modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
        QTest::keyClick(file, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 2000));
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_S);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return fixture.Program.settingsDialog().isVisible(); }, 2000));
    fixture.Program.settingsDialog().hide();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_C);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checks == 1; }, 2000));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_H);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.Program.historyWindow().isVisible(); }, 2000));
    fixture.Program.historyWindow().hide();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.windowTitle() == "Shutting Down..."; }, 2000));
}

TEST(DorvaneProgramTest, AWrongVersionIsOverwrittenAndOtherSectionsStay) {
    const auto folder = freshFolder();
    std::ofstream(settingsFilePath(folder)) << "[Program]\nVersion=5\n[Other]\nKey=kept\n";
    {
        ProgramFixture fixture(1, settingsFilePath(folder));
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "Version", ""), "6");
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Other", "Key", ""), "kept");
    }
    std::filesystem::remove_all(folder);
}

TEST(DorvaneProgramTest, ARefusedVersionWriteIsShownAndStartUpGoesOn) {
    // The data "folder" is a file: no user, root included, can write below it.
    const auto folder = freshFolder();
    const auto blocker = folder / "data";
    std::ofstream(blocker) << "not a folder";
    const auto settings = blocker / "dorvane.ini";
    {
        ProgramFixture fixture(1, settings);
        ASSERT_EQ(fixture.Messages.Messages().size(), 1u);
        // One message says all: the Part's first line, then what it means for the session.
        EXPECT_EQ(fixture.Messages.Messages()[0],
                  "Unable to write to " + settings.string() +
                      "\n\nSettings will not be kept, and the decision log is off.");
        EXPECT_EQ(fixture.Program.Core().Decisions().Status(),
                  "off: unable to write to " + (blocker / "logs").string());
        fixture.Program.Start();
        EXPECT_TRUE(fixture.Program.setupDialog().isVisible());
        EXPECT_TRUE(fixture.Program.mainWindow().isDiscoveryOn());
    }
    std::filesystem::remove_all(folder);
}

TEST(DorvaneProgramTest, ARefusedWriteWhileTheClientRunsStartsNoMonitorBeforeTheWindowsExist) {
    // The client already shows its tables; the message box waits through many discovery
    // ticks before the nickname prompt and the other windows have been created.
    const auto folder = freshFolder();
    const auto blocker = folder / "data";
    std::ofstream(blocker) << "not a folder";
    {
        ProgramFixture fixture(2, blocker / "dorvane.ini", true);
        ASSERT_EQ(fixture.Messages.Messages().size(), 1u);
        EXPECT_EQ(fixture.Program.Core().discovery().monitorCount(), 0u);
        // Nor while the setup dialog shows: discovery has looked at the tables a few times
        // (its timer's slots run in the order they were connected, the count after the look).
        auto* discovery = fixture.Program.mainWindow().findChild<QTimer*>("Timer_UpdateTables");
        ASSERT_NE(discovery, nullptr);
        QSignalSpy ticks(discovery, &QTimer::timeout);
        fixture.Program.Start();
        ASSERT_TRUE(waitFor([&] { return ticks.count() >= 3; }, std::chrono::seconds(10)));
        EXPECT_EQ(fixture.Program.Core().discovery().monitorCount(), 0u);
        // The same discovery starts them once the dialog is done.
        fixture.pressStart();
        EXPECT_TRUE(waitFor([&] { return fixture.Program.Panels().panelCount() == 2; },
                            std::chrono::seconds(10)));
    }
    std::filesystem::remove_all(folder);
}

TEST(DorvaneProgramTest, StartShowsTheMainWindowAndTheTablesGetPanels) {
    ProgramFixture fixture(2);
    fixture.Program.Start();
    fixture.pressStart();
    EXPECT_FALSE(fixture.Program.setupDialog().isVisible());
    EXPECT_TRUE(fixture.Program.mainWindow().isVisible());
    EXPECT_TRUE(fixture.Room.ClientRunning());
    ASSERT_TRUE(waitFor([&] { return fixture.Program.Panels().panelCount() == 2; },
                        std::chrono::seconds(10)));
    // The caption goes with the first panel, and the window grows with its panels.
    auto* caption = fixture.Program.mainWindow().findChild<QWidget*>("TablePanelCaption");
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(waitFor([&] { return fixture.Program.mainWindow().Tables().height() >= 2 * 46; },
                        std::chrono::seconds(5)))
        << fixture.Program.mainWindow().Tables().height();
}

TEST(DorvaneProgramTest, ExitWithNoTableEndsAtTheNextTick) {
    ProgramFixture fixture(0); // the client opens its lobby only
    fixture.Program.Start();
    fixture.pressStart();
    QSignalSpy finished(&fixture.Program, &DorvaneProgram::Finished);
    testing::internal::CaptureStderr();
    fixture.Program.mainWindow().exitAction()->trigger();
    EXPECT_EQ(fixture.Program.mainWindow().windowTitle(), "Shutting Down...");
    EXPECT_FALSE(fixture.Program.mainWindow().isDiscoveryOn());
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, std::chrono::seconds(5)));
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("FORM CLOSE"), std::string::npos);
    EXPECT_FALSE(fixture.Program.mainWindow().isVisible());
    EXPECT_FALSE(fixture.Program.setupDialog().isVisible());
}

TEST(DorvaneProgramTest, ExitWithThreeTablesEndsOnlyAfterEveryPanelHasGone) {
    ProgramFixture fixture(3);
    fixture.Program.Start();
    fixture.pressStart();
    ASSERT_TRUE(waitFor([&] { return fixture.Program.Panels().panelCount() == 3; },
                        std::chrono::seconds(10)));
    QSignalSpy finished(&fixture.Program, &DorvaneProgram::Finished);
    int panelsAtFinish = -1;
    std::size_t monitorsAtFinish = 99;
    QObject::connect(&fixture.Program, &DorvaneProgram::Finished, [&] {
        panelsAtFinish = fixture.Program.Panels().panelCount();
        monitorsAtFinish = fixture.Program.Core().discovery().monitorCount();
    });
    fixture.Program.mainWindow().exitAction()->trigger();
    EXPECT_EQ(fixture.Program.mainWindow().windowTitle(), "Shutting Down...");
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(panelsAtFinish, 0);
    EXPECT_EQ(monitorsAtFinish, 0u);
}

// Kept hands wait for the user at three tables (every hand is kept, the user never acts): File,
// Exit still ends the program within a second.
TEST(DorvaneProgramTest, ExitWhileKeptHandsWaitAtThreeTablesEndsWithinASecond) {
    const std::filesystem::path folder = freshFolder();
    std::ofstream(settingsFilePath(folder)) << "[Settings]\nMHS=1\n";
    RoomOptions options = quietRoom(3, true);
    options.Timing.FirstHandMs = 500;
    options.Timing.UserTimeLimitMs = 120'000;
    SystemClock clock(4.0, 3);
    PokerRoom room(clock, options);
    SimPlatform platform(room);
    NullSound sound;
    RecordingMessageBox messages;
    DorvaneProgram program(
        settingsFilePath(folder),
        {platform.Windows, platform.Browser, platform.Shell, sound, clock, NumberFormat{}},
        &messages);
    program.Core().Nicknames().saveMansionNickName("hero");
    program.Start();
    program.setupDialog().findChild<QPushButton*>("Button5")->click();
    ASSERT_TRUE(
        waitFor([&] { return program.Panels().panelCount() == 3; }, std::chrono::seconds(10)));
    for (AutoplayButton* button : program.mainWindow().findChildren<AutoplayButton*>()) {
        button->click();
    }
    const AttentionQueue& line = program.Core().Environment().Locks.Attention;
    ASSERT_TRUE(waitFor([&] { return line.Waiting() == 3; }, std::chrono::seconds(60)));

    QSignalSpy finished(&program, &DorvaneProgram::Finished);
    const auto exitStarted = std::chrono::steady_clock::now();
    program.mainWindow().exitAction()->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, std::chrono::seconds(10)));
    const auto took = std::chrono::steady_clock::now() - exitStarted;
    EXPECT_LT(took, std::chrono::seconds(1))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(program.Core().discovery().monitorCount(), 0u);
    EXPECT_EQ(line.Waiting(), 0u);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(DorvaneProgramTest, TheMenuClosesWhenTheExitSequenceStarts) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    fixture.pressStart();
    MainWindow& main = fixture.Program.mainWindow();
    int checks = 0;
    int settings = 0;
    main.CheckForNewVersion = [&] { ++checks; };
    main.ShowSettings = [&] { ++settings; };
    QSignalSpy finished(&fixture.Program, &DorvaneProgram::Finished);
    main.exitAction()->trigger();
    // What the user can still reach during "Shutting Down..." starts nothing.
    main.checkForNewVersionAction()->trigger();
    main.settingsAction()->trigger();
    main.exitAction()->trigger();
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(settings, 0);
    EXPECT_FALSE(main.menuBar()->isEnabled());
    EXPECT_EQ(main.windowTitle(), "Shutting Down...");
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, std::chrono::seconds(10)));
}

TEST(DorvaneProgramTest, TheEndLeavesNoWindowOfTheProgramOpen) {
    ProgramFixture fixture(1);
    fixture.Program.Start();
    fixture.pressStart();
    // Opened before the exit: the settings dialog, the rank chart and the nickname prompt.
    fixture.Program.mainWindow().settingsAction()->trigger();
    ASSERT_TRUE(waitFor([&] { return fixture.Program.nicknameDialog().isVisible(); },
                        std::chrono::seconds(10)));
    fixture.Program.rankChart().show();
    ASSERT_TRUE(fixture.Program.settingsDialog().isVisible());
    QSignalSpy finished(&fixture.Program, &DorvaneProgram::Finished);
    fixture.Program.mainWindow().exitAction()->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, std::chrono::seconds(10)));
    QStringList open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            open << window->objectName();
        }
    }
    EXPECT_TRUE(open.isEmpty()) << open.join(", ").toStdString();
}

TEST(DorvaneProgramTest, TwoTablesStartingTogetherShowOnePrompt) {
    ProgramFixture fixture(2);
    int shows = 0;
    struct ShowCounter : QObject {
        int* Count;
        explicit ShowCounter(int* count) : Count(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                ++*Count;
            }
            return false;
        }
    } counter(&shows);
    fixture.Program.nicknameDialog().installEventFilter(&counter);
    fixture.Program.Start();
    fixture.pressStart();
    ASSERT_TRUE(waitFor([&] { return fixture.Program.Panels().panelCount() == 2; },
                        std::chrono::seconds(10)));
    EXPECT_TRUE(fixture.Program.nicknameDialog().isVisible());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(fixture.Program.nicknameDialog().windowTitle(), "Mansion Poker");
}

TEST(DorvaneProgramTest, AfterTheFirstStartTheTraySaysWhereToSwitchATableOnUntilOneIs) {
    const auto folder = freshFolder();
    {
        ProgramFixture fixture(1, settingsFilePath(folder));
        fixture.Program.Start();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
        fixture.pressStart();
        EXPECT_EQ(fixture.Program.trayIcon().hint().toStdString(), kAutoplayHint);
        ASSERT_TRUE(waitFor([&] { return fixture.Program.Panels().panelCount() == 1; },
                            std::chrono::seconds(10)));
        auto buttons = fixture.Program.mainWindow().findChildren<AutoplayButton*>();
        ASSERT_EQ(buttons.size(), 1);
        fixture.Program.trayIcon().refresh();
        EXPECT_EQ(fixture.Program.trayIcon().hint().toStdString(), kAutoplayHint);
        buttons[0]->click();
        fixture.Program.trayIcon().refresh();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "AutoplayUsed", ""),
                  "1");
    }
    {
        ProgramFixture fixture(1, settingsFilePath(folder));
        fixture.Program.Start();
        fixture.pressStart();
        EXPECT_EQ(fixture.Program.trayIcon().hint(), "");
    }
    std::filesystem::remove_all(folder);
}

TEST(DorvaneProgramTest, TheMainWindowSnapsToTheScreenEdgesItComesNear) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    MainWindow& main = fixture.Program.mainWindow();
    ASSERT_TRUE(main.isVisible());
    const QRect area = main.screen()->availableGeometry();
    const QSize frame = main.frameGeometry().size();
    const struct {
        QPoint to;
        QPoint settled;
    } moves[] = {
        {area.topLeft() + QPoint(226, 192), area.topLeft() + QPoint(226, 192)},
        {area.topLeft() + QPoint(6, 192), area.topLeft() + QPoint(0, 192)},
        {area.topLeft() + QPoint(226, 8), area.topLeft() + QPoint(226, 0)},
        {QPoint(area.right() + 1 - frame.width() - 9, area.bottom() + 1 - frame.height() - 4),
         QPoint(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height())},
        {area.topLeft() + QPoint(11, 192), area.topLeft() + QPoint(11, 192)},
    };
    for (const auto& m : moves) {
        main.move(m.to);
        QCoreApplication::processEvents();
        EXPECT_EQ(main.frameGeometry().topLeft(), m.settled) << m.to.x() << "," << m.to.y();
    }
}

TEST(DorvaneProgramTest, KeepDorvaneOnTopIsOffByDefaultAppliedAtOnceAndStored) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    MainWindow& main = fixture.Program.mainWindow();
    auto* box = fixture.Program.settingsDialog().findChild<QCheckBox*>("KeepOnTop");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), keep_on_top_cases::kCaption);
    EXPECT_FALSE(box->isChecked()) << "off by default";
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    fixture.Program.settingsDialog().show();
    const QPoint place = main.pos();
    for (const auto& click : keep_on_top_cases::kClicksFromTheDefault) {
        box->click();
        EXPECT_EQ(box->isChecked(), click.On);
        EXPECT_EQ(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint), click.On);
        EXPECT_TRUE(main.isVisible()) << "the main window stays shown";
        EXPECT_EQ(main.pos(), place);
        EXPECT_EQ(fixture.Program.Core().SettingsFile().readString("Program", "KeepOnTop", ""),
                  click.Stored);
    }
}

TEST(DorvaneProgramTest, AStoredKeepOnTopHoldsFromTheStart) {
    keep_on_top_cases::forEachStoredAtStart(freshFolder, [](const std::filesystem::path& settings,
                                                            const auto& start) {
        ProgramFixture fixture(0, settings);
        fixture.Program.Start();
        fixture.pressStart();
        EXPECT_EQ(fixture.Program.mainWindow().windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                  start.On)
            << start.Stored;
        EXPECT_TRUE(fixture.Program.mainWindow().isVisible()) << start.Stored;
        EXPECT_EQ(fixture.Program.settingsDialog().findChild<QCheckBox*>("KeepOnTop")->isChecked(),
                  start.On)
            << start.Stored;
    });
}

TEST(DorvaneProgramTest, TheSettingsOpenOnTheMainWindowsScreenOffItsPanels) {
    ProgramFixture fixture(0);
    fixture.Program.Start();
    fixture.pressStart();
    MainWindow& main = fixture.Program.mainWindow();
    ASSERT_TRUE(main.isVisible());
    main.settingsAction()->trigger();
    SettingsDialog& settings = fixture.Program.settingsDialog();
    ASSERT_TRUE(settings.isVisible());
    EXPECT_FALSE(settings.frameGeometry().intersects(main.frameGeometry()));
    EXPECT_TRUE(main.screen()->availableGeometry().contains(settings.frameGeometry()));

    // Shown again, it stays where the user left it.
    settings.move(settings.pos() + QPoint(5, 0));
    const QPoint left = settings.pos();
    main.settingsAction()->trigger();
    EXPECT_EQ(settings.pos(), left);
}

TEST(DorvaneProgramTest, ThePanelsFollowTheOrderInTheSettingsFileAndAMoveIsWrittenThere) {
    const auto folder = freshFolder();
    const auto settings = folder / "dorvane.ini";
    IniFile file(settings);
    file.writeString("Program", "PanelOrder", "Table 3|Table 1");
    {
        ProgramFixture fixture(0, settings);
        QtPanelHost& host = fixture.Program.Panels();
        std::vector<std::unique_ptr<ITablePanelView>> views;
        for (const char* title : {"Table 1", "Table 2", "Table 3"}) {
            views.push_back(host.createPanel(title, 1));
        }
        const auto captions = [&host] {
            std::vector<QString> shown;
            for (QWidget* panel : host.panelsInOrder()) {
                shown.push_back(panel->findChild<ColorPanel*>("TitleLabel")->caption());
            }
            return shown;
        };
        EXPECT_EQ(captions(), (std::vector<QString>{"Table 3", "Table 1", "Table 2"}));
        host.movePanel(host.panelsInOrder()[2], -1);
        EXPECT_EQ(captions(), (std::vector<QString>{"Table 3", "Table 2", "Table 1"}));
        EXPECT_TRUE(fixture.Messages.Messages().empty());
    }
    EXPECT_EQ(file.readString("Program", "PanelOrder", ""), "Table 3|Table 2|Table 1");
    std::filesystem::remove_all(folder);
}
