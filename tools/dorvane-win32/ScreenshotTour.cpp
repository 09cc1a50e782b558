#include "ScreenshotTour.h"

#include "WindowPicture.h"

#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32SettingsDialog.h"
#include "gui-win32/Win32SettingsResources.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32TablePanel.h"
#include "sim/PokerRoom.h"

#include <iostream>

namespace {

constexpr UINT kStepMs = 50;
// How long the room may take to show a flop at a table where the user holds cards, and how
// long the monitors then get to draw it.
constexpr std::chrono::seconds kTablesLimit{150};
constexpr std::chrono::milliseconds kSettleTime{1500};
constexpr std::chrono::seconds kStageLimit{30};
// How long a window that has just been shown or changed page gets to paint itself.
constexpr std::chrono::milliseconds kPaintTime{300};
// The timer callback has no context of its own; one tour runs per program.
ScreenshotTour* g_tour = nullptr;

bool isShowing(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

// A top-level window of the room's client showing a Mansion table.
HWND findClientTableWindow() {
    return FindWindowA("TNGAME", nullptr);
}

} // namespace

ScreenshotTour::ScreenshotTour(Win32DorvaneProgram& program, PokerRoom& room,
                               std::filesystem::path folder)
    : m_program(program), m_room(room), m_folder(std::move(folder)),
      m_stageStart(std::chrono::steady_clock::now()) {
    std::filesystem::create_directories(m_folder);
    g_tour = this;
    m_timer = SetTimer(nullptr, 0, kStepMs, onTimer);
}

ScreenshotTour::~ScreenshotTour() {
    KillTimer(nullptr, m_timer);
    g_tour = nullptr;
}

void CALLBACK ScreenshotTour::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_tour != nullptr) {
        g_tour->step();
    }
}

void ScreenshotTour::save(HWND window, const std::string& name) {
    const auto file = m_folder / (name + ".png");
    const std::string error = SaveWindowPicture(window, file);
    if (!error.empty()) {
        std::cerr << "dorvane: could not write " << file.string() << ": " << error << '\n';
        ++m_failures;
    }
}

void ScreenshotTour::next(Stage stage) {
    m_stage = stage;
    m_stageStart = std::chrono::steady_clock::now();
}

bool ScreenshotTour::boardsShown() const {
    for (const TableView& view : m_room.Tables()) {
        if (view.Open && view.Site == TableSite::Mansion && view.HandRunning && view.HeroDealt &&
            view.Board.size() >= 3) {
            return true;
        }
    }
    return false;
}

void ScreenshotTour::pressMansionPanels() {
    for (Win32TablePanel* panel : m_program.mainWindow().panels().panels()) {
        HWND button = panel->onOffButton();
        // The watch-only room's tables carry no table number in their title.
        if (panel->title() != "none" && SendMessageA(button, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
    }
}

void ScreenshotTour::step() {
    // Taking a picture pumps messages, this timer's among them: one step at a time.
    if (m_inStep) {
        return;
    }
    m_inStep = true;
    stepOnce();
    m_inStep = false;
}

void ScreenshotTour::stepOnce() {
    const auto inStage = std::chrono::steady_clock::now() - m_stageStart;
    switch (m_stage) {
    case Stage::Setup: {
        HWND setup = m_program.setupDialog().window();
        if (!isShowing(setup)) {
            return;
        }
        save(setup, "SelectPokersiteForm");
        SendMessageA(GetDlgItem(setup, IDC_SETUP_BUTTON5), BM_CLICK, 0, 0);
        next(Stage::Nickname);
        return;
    }
    case Stage::Nickname: {
        HWND prompt = m_program.nicknameDialog().window();
        if (!isShowing(prompt)) {
            if (inStage > kStageLimit) {
                std::cerr << "dorvane: the nickname prompt did not appear\n";
                ++m_failures;
                next(Stage::Tables);
            }
            return;
        }
        SetDlgItemTextA(prompt, IDC_NICK_EDIT1, "hero");
        save(prompt, "NickNameForm");
        SendMessageA(GetDlgItem(prompt, IDC_NICK_BUTTON1), BM_CLICK, 0, 0);
        next(Stage::Tables);
        return;
    }
    case Stage::Tables:
        pressMansionPanels();
        if (boardsShown() || inStage > kTablesLimit) {
            if (inStage > kTablesLimit) {
                std::cerr << "dorvane: no table reached the flop\n";
            }
            next(Stage::Settle);
        }
        return;
    case Stage::Settle: {
        if (inStage < kSettleTime) {
            return;
        }
        save(m_program.mainWindow().window(), "MainWindow");
        if (HWND table = findClientTableWindow()) {
            save(table, "SimTableWindow");
        } else {
            std::cerr << "dorvane: no table window of the client to show\n";
            ++m_failures;
        }
        // The settings dialog as the user opens it: File, Settings. The pointer goes to the
        // screen's corner, off the dialog, so the help panel shows empty as it opens.
        SetCursorPos(0, 0);
        SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_SETTINGS, 0),
                     0);
        next(Stage::HandSelection);
        return;
    }
    case Stage::HandSelection:
        if (inStage < kPaintTime) {
            return;
        }
        save(m_program.settingsDialog().window(), "SettingsForm-HandSelection");
        m_program.settingsDialog().showPage(1);
        next(Stage::Misc);
        return;
    case Stage::Misc: {
        if (inStage < kPaintTime) {
            return;
        }
        HWND settings = m_program.settingsDialog().window();
        save(settings, "SettingsForm-Misc");
        m_program.settingsDialog().showPage(0);
        SendMessageA(GetDlgItem(settings, IDC_SETTINGS_BITBTN1), BM_CLICK, 0, 0);
        next(Stage::Ranks);
        return;
    }
    case Stage::Ranks:
        if (inStage < kPaintTime) {
            return;
        }
        save(m_program.rankChart().window(), "HandRanks");
        // Closed without "Save / Close": the tour leaves the settings file as it was.
        ShowWindow(m_program.rankChart().window(), SW_HIDE);
        ShowWindow(m_program.settingsDialog().window(), SW_HIDE);
        next(Stage::Done);
        SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
        return;
    case Stage::Done:
        return;
    }
}
