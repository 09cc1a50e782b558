#include "ScreenshotTour.h"

#include "AutoplaySwitch.h"
#include "FreezableClock.h"

#include "gui/mainwindow/DorvaneProgram.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TableArea.h"
#include "gui/nickname/NicknameDialog.h"
#include "gui/session/SessionWindow.h"
#include "gui/settings/KeepChartWindow.h"
#include "gui/settings/RankChart.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/setup/SetupDialog.h"
#include "gui/simdesktop/SimDesktopWindows.h"
#include "gui/simdesktop/SimTableWindow.h"
#include "monitor/MansionSite.h"
#include "sim/PokerRoom.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <iostream>
#include <set>
#include <string>

namespace {

constexpr int kStepMs = 50;
// How long the room may take to show the three streets at once, and how long the monitors
// get to draw them once the room stands still.
constexpr std::chrono::seconds kTablesLimit{150};
constexpr std::chrono::milliseconds kSettleTime{3500};
constexpr std::chrono::seconds kStageLimit{30};

bool heroInHand(const TableView& view) {
    return view.HeroDealt && view.HeroSeat >= 0 &&
           !view.Seats[static_cast<std::size_t>(view.HeroSeat)].Folded;
}

} // namespace

ScreenshotTour::ScreenshotTour(DorvaneProgram& program, PokerRoom& room,
                               SimDesktopWindows& tableWindows, FreezableClock& clock,
                               std::filesystem::path folder)
    : m_program(program), m_room(room), m_tableWindows(tableWindows), m_clock(clock),
      m_folder(std::move(folder)), m_stageStart(std::chrono::steady_clock::now()) {
    std::filesystem::create_directories(m_folder);
    connect(&m_timer, &QTimer::timeout, this, &ScreenshotTour::step);
    m_timer.start(kStepMs);
}

void ScreenshotTour::save(QWidget& window, const QString& name) {
    window.ensurePolished();
    QApplication::processEvents();
    const auto path = m_folder / (name.toStdString() + ".png");
    if (!window.grab().save(QString::fromStdString(path.string()))) {
        std::cerr << "dorvane: could not write " << path << '\n';
        ++m_failures;
    }
}

bool ScreenshotTour::tablesStandApart() const {
    bool preFlop = false;
    bool flop = false;
    bool river = false;
    for (const TableView& view : m_room.Tables()) {
        if (!view.Open || view.Site != TableSite::Mansion || !view.HandRunning) {
            continue;
        }
        preFlop = preFlop || (view.CurrentStreet == Street::PreFlop && heroInHand(view));
        flop = flop || (view.CurrentStreet == Street::Flop && view.Board.size() == 3);
        river = river || (view.CurrentStreet == Street::River && view.Board.size() == 5);
    }
    return preFlop && flop && river;
}

void ScreenshotTour::pressMansionPanels() {
    // The watch-only room's tables carry no table number in their title.
    SwitchAutoplayOnNewPanels(m_program.mainWindow().Tables(),
                              [](const QString& title) { return title != "none"; });
}

void ScreenshotTour::step() {
    const auto now = std::chrono::steady_clock::now();
    const auto inStage = now - m_stageStart;
    const auto next = [this, now](Stage stage) {
        m_stage = stage;
        m_stageStart = now;
    };
    switch (m_stage) {
    case Stage::Setup: {
        SetupDialog& setup = m_program.setupDialog();
        if (!setup.isVisible()) {
            return;
        }
        save(setup, "SelectPokersiteForm");
        if (auto* start = setup.findChild<QPushButton*>("Button5")) {
            start->click();
        }
        next(Stage::Nickname);
        return;
    }
    case Stage::Nickname: {
        NicknameDialog& prompt = m_program.nicknameDialog();
        if (!prompt.isVisible()) {
            if (inStage > kStageLimit) {
                std::cerr << "dorvane: the nickname prompt did not appear\n";
                ++m_failures;
                next(Stage::Tables);
            }
            return;
        }
        if (auto* edit = prompt.findChild<QLineEdit*>("Edit1")) {
            edit->setText("hero");
        }
        save(prompt, "NickNameForm");
        if (auto* saveButton = prompt.findChild<QPushButton*>("Button1")) {
            saveButton->click();
        }
        next(Stage::Tables);
        return;
    }
    case Stage::Tables:
        pressMansionPanels();
        if (tablesStandApart() || inStage > kTablesLimit) {
            if (inStage > kTablesLimit) {
                std::cerr << "dorvane: the tables did not reach three streets at once\n";
            }
            m_clock.Freeze();
            next(Stage::Settle);
        }
        return;
    case Stage::Settle: {
        if (inStage < kSettleTime) {
            return;
        }
        save(m_program.mainWindow(), "MainWindow");
        // Best a table where the user is to act, else one where they hold cards.
        SimTableWindow* shown = nullptr;
        int shownScore = -1;
        for (const TableView& view : m_room.Tables()) {
            SimTableWindow* window = m_tableWindows.Window(view.Id);
            const int score = view.HeroToAct ? 2 : heroInHand(view) ? 1 : 0;
            if (window != nullptr && score > shownScore) {
                shown = window;
                shownScore = score;
            }
        }
        if (shown != nullptr) {
            shown->show();
            save(*shown, "SimTableWindow");
            shown->hide();
        } else {
            ++m_failures;
        }
        next(Stage::Windows);
        return;
    }
    case Stage::Windows: {
        SettingsDialog& settings = m_program.settingsDialog();
        settings.show();
        if (auto* tabs = settings.findChild<QTabWidget*>()) {
            tabs->setCurrentIndex(0);
            save(settings, "SettingsForm-HandSelection");
            tabs->setCurrentIndex(1);
            save(settings, "SettingsForm-Misc");
            tabs->setCurrentIndex(0);
        }
        settings.hide();
        RankChart& ranks = m_program.rankChart();
        ranks.show();
        save(ranks, "HandRanks");
        ranks.hide();
        settings.show();
        if (auto* chart = settings.findChild<QPushButton*>("KeepChartButton")) {
            chart->click();
            save(settings.keepChart(), "KeepChart");
        }
        settings.hide();
        SessionWindow& session = m_program.sessionWindow();
        session.show();
        save(session, "Session");
        session.hide();
        // A monitor alerting the user waits for the room, which must move again to let it go.
        m_clock.Thaw();
        m_program.mainWindow().ExitAction()->trigger();
        next(Stage::Exit);
        return;
    }
    case Stage::Exit:
        return;
    }
}
