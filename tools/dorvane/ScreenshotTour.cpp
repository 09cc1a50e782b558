/*
 * Plays the picture tour on the Qt windows. A timer steps the shared sequence, which calls back
 * into the methods here to ask what is showing, press buttons and take pictures. Buttons and
 * fields are found by their Qt object names and clicked as a user would, so renaming a widget
 * breaks the step that looks for it. Windows opened just for a picture are hidden again
 * afterwards.
 */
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
#include "sim/PokerRoom.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <chrono>
#include <iostream>

namespace {

using namespace std::chrono_literals;

// The moment and the pictures this desktop asks of the sequence. The setup dialog and the nickname
// prompt are not in this list, although capture can picture them too.
TourPlan threeStreetsPlan() {
    TourPlan plan;
    plan.TablesReady = threeStreetsShowing;
    plan.TablesLate = "dorvane: the tables did not reach three streets at once";
    plan.SettleTime = 3500ms;
    plan.FreezeRoom = true;
    plan.Pictures = {
        TourWindow::MainWindow,   TourWindow::TableWindow, TourWindow::SettingsHandSelection,
        TourWindow::SettingsMisc, TourWindow::RankChart,   TourWindow::KeepChart,
        TourWindow::Session};
    return plan;
}

} // namespace

// The sequence receives this object while it is still being built. That works because the first
// Step comes from the timer, which needs the event loop. The timer is declared after the sequence
// and so is destroyed before it, and no tick can reach a sequence that is gone.
ScreenshotTour::ScreenshotTour(DorvaneProgram& program, PokerRoom& room,
                               SimDesktopWindows& tableWindows, FreezableClock& clock,
                               std::filesystem::path folder)
    : m_program(program), m_room(room), m_tableWindows(tableWindows), m_clock(clock),
      m_sequence(*this, room, std::move(folder), threeStreetsPlan(), std::cerr) {
    connect(&m_timer, &QTimer::timeout, this, [this] { m_sequence.Step(); });
    m_timer.start(ScreenshotSequence::kStepMs);
}

bool ScreenshotTour::setupDialogShowing() {
    return m_program.setupDialog().isVisible();
}

void ScreenshotTour::pressStart() {
    // Without the button nothing is pressed and no error is raised; click() also does nothing on a
    // disabled button.
    if (auto* start = m_program.setupDialog().findChild<QPushButton*>("Button5")) {
        start->click();
    }
}

bool ScreenshotTour::nicknamePromptShowing() {
    return m_program.nicknameDialog().isVisible();
}

void ScreenshotTour::typeNickname(const std::string& nickname) {
    // Fills in the name and no more. Saving is a call of its own, unlike UserScript, which does
    // both in one.
    if (auto* edit = m_program.nicknameDialog().findChild<QLineEdit*>("Edit1")) {
        edit->setText(QString::fromStdString(nickname));
    }
}

void ScreenshotTour::saveNickname() {
    if (auto* save = m_program.nicknameDialog().findChild<QPushButton*>("Button1")) {
        save->click();
    }
}

// May be called again and again: each panel is marked once pressed, so a later call does not
// switch it off.
void ScreenshotTour::switchAutoplayOnAtMansionPanels() {
    // The watch-only room's tables carry no table number in their title.
    switchAutoplayOnNewPanels(m_program.mainWindow().Tables(),
                              [](const QString& title) { return title != "none"; });
}

// False means that the picture was not taken or could not be written. The setup dialog, the
// nickname prompt and the main window are grabbed as they stand; the other windows are shown
// first.
bool ScreenshotTour::capture(TourWindow window, const std::filesystem::path& file) {
    switch (window) {
    case TourWindow::SetupDialog:
        return save(m_program.setupDialog(), file);
    case TourWindow::NicknamePrompt:
        return save(m_program.nicknameDialog(), file);
    case TourWindow::MainWindow:
        return save(m_program.mainWindow(), file);
    case TourWindow::TableWindow:
        return saveTableWindow(file);
    case TourWindow::SettingsHandSelection:
        return saveSettingsPage(0, file);
    case TourWindow::SettingsMisc:
        return saveSettingsPage(1, file);
    case TourWindow::RankChart: {
        RankChart& ranks = m_program.rankChart();
        ranks.show();
        // The result is kept rather than returned at once, so that the window is hidden after a
        // failed write as well.
        const bool saved = save(ranks, file);
        ranks.hide();
        return saved;
    }
    case TourWindow::KeepChart: {
        // Opened as the user opens it: "Chart" in the settings dialog.
        SettingsDialog& settings = m_program.settingsDialog();
        settings.show();
        auto* chart = settings.findChild<QPushButton*>("KeepChartButton");
        if (chart == nullptr) {
            settings.hide();
            return false;
        }
        chart->click();
        const bool saved = save(settings.keepChart(), file);
        settings.hide();
        return saved;
    }
    case TourWindow::Session: {
        SessionWindow& session = m_program.sessionWindow();
        session.show();
        const bool saved = save(session, file);
        session.hide();
        return saved;
    }
    }
    // Every case above returns, so only a TourWindow value without a case gets here.
    return false;
}

void ScreenshotTour::FreezeRoom() {
    m_clock.Freeze();
}

void ScreenshotTour::thawRoom() {
    // If time froze at 10,000 ms and 2,000 ms of program time have passed since, the next reading
    // is 12,000.
    m_clock.thaw();
}

void ScreenshotTour::takeExit() {
    m_program.mainWindow().exitAction()->trigger();
}

bool ScreenshotTour::save(QWidget& window, const std::filesystem::path& file) {
    // A window that has not been shown yet may lack its style, and fresh changes may still wait in
    // the event queue; both are settled before the grab. Queued signals and due timers run here
    // too.
    window.ensurePolished();
    QApplication::processEvents();
    // grab() renders the widget itself, not the screen, so other windows on top do not matter. Qt
    // picks the image format from the file's suffix.
    if (!window.grab().save(QString::fromStdString(file.string()))) {
        std::cerr << "dorvane: could not write " << file << '\n';
        return false;
    }
    return true;
}

bool ScreenshotTour::saveSettingsPage(int page, const std::filesystem::path& file) {
    SettingsDialog& settings = m_program.settingsDialog();
    auto* tabs = settings.findChild<QTabWidget*>();
    if (tabs == nullptr) {
        // A dialog without its pages has none to picture.
        return true;
    }
    settings.show();
    tabs->setCurrentIndex(page);
    const bool saved = save(settings, file);
    // The dialog object is used again, so it goes back to its first page for whoever opens it
    // next.
    tabs->setCurrentIndex(0);
    settings.hide();
    return saved;
}

bool ScreenshotTour::saveTableWindow(const std::filesystem::path& file) {
    SimTableWindow* shown = nullptr;
    // Takes the first table in order of preference that has a window: for ids 3, 1, 2 with no
    // window for 3, it pictures table 1.
    for (const int id : tablesBestPicturedFirst(m_room)) {
        if ((shown = m_tableWindows.Window(id)) != nullptr) {
            break;
        }
    }
    if (shown == nullptr) {
        return false;
    }
    // Table windows stay hidden during this run, so this one is shown just for its picture.
    shown->show();
    const bool saved = save(*shown, file);
    shown->hide();
    return saved;
}
