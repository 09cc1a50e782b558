#include "ScreenshotTour.h"

#include "WindowPicture.h"

#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32KeepChart.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32MessageBoxes.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32SessionWindow.h"
#include "gui-win32/Win32SettingsDialog.h"
#include "gui-win32/Win32SettingsResources.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32TablePanel.h"
#include "sim/PokerRoom.h"

#include <chrono>
#include <iostream>

namespace {

using namespace std::chrono_literals;

// The timer callback has no context of its own; one tour runs per program.
ScreenshotTour* g_tour = nullptr;

bool isShowing(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

// How long a window that has just been shown or changed page gets to paint itself.
constexpr std::chrono::milliseconds kPaintTime{300};

TourPlan flopPlan() {
    TourPlan plan;
    plan.TablesReady = aFlopShowing;
    plan.TablesLate = "dorvane: no table reached the flop";
    plan.SettleTime = 1500ms;
    plan.Pictures = {
        TourWindow::MainWindow,   TourWindow::TableWindow, TourWindow::SettingsHandSelection,
        TourWindow::SettingsMisc, TourWindow::RankChart,   TourWindow::KeepChart,
        TourWindow::Session};
    return plan;
}

} // namespace

ScreenshotTour::ScreenshotTour(Win32DorvaneProgram& program, PokerRoom& room,
                               std::filesystem::path folder)
    : m_program(program), m_sequence(*this, room, std::move(folder), flopPlan(), std::cerr) {
    g_tour = this;
    m_timer = SetTimer(nullptr, 0, ScreenshotSequence::kStepMs, onTimer);
}

ScreenshotTour::~ScreenshotTour() {
    KillTimer(nullptr, m_timer);
    g_tour = nullptr;
}

void CALLBACK ScreenshotTour::onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_tour != nullptr) {
        g_tour->m_sequence.Step();
    }
}

bool ScreenshotTour::setupDialogShowing() {
    return isShowing(m_program.setupDialog().window());
}

void ScreenshotTour::pressStart() {
    SendMessageA(GetDlgItem(m_program.setupDialog().window(), IDC_SETUP_BUTTON5), BM_CLICK, 0, 0);
}

bool ScreenshotTour::nicknamePromptShowing() {
    return isShowing(m_program.nicknameDialog().window());
}

void ScreenshotTour::typeNickname(const std::string& nickname) {
    SetDlgItemTextA(m_program.nicknameDialog().window(), IDC_NICK_EDIT1, nickname.c_str());
}

void ScreenshotTour::saveNickname() {
    SendMessageA(GetDlgItem(m_program.nicknameDialog().window(), IDC_NICK_BUTTON1), BM_CLICK, 0, 0);
}

void ScreenshotTour::switchAutoplayOnAtMansionPanels() {
    for (Win32TablePanel* panel : m_program.mainWindow().panels().panels()) {
        HWND button = panel->onOffButton();
        // The watch-only room's tables carry no table number in their title.
        if (panel->title() != "none" && SendMessageA(button, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
    }
}

bool ScreenshotTour::capture(TourWindow window, const std::filesystem::path& file) {
    switch (window) {
    case TourWindow::SetupDialog:
        return save(m_program.setupDialog().window(), file) && saveNoRoomSetup(file);
    case TourWindow::NicknamePrompt:
        return save(m_program.nicknameDialog().window(), file);
    case TourWindow::MainWindow:
        return save(m_program.mainWindow().window(), file);
    case TourWindow::TableWindow:
        // A top-level window of the room's client showing a Mansion table.
        if (HWND table = FindWindowA("TNGAME", nullptr)) {
            return save(table, file);
        }
        std::cerr << "dorvane: no table window of the client to show\n";
        return false;
    case TourWindow::SettingsHandSelection:
    case TourWindow::SettingsMisc:
        return save(m_program.settingsDialog().window(), file);
    case TourWindow::RankChart:
        return save(m_program.rankChart().window(), file);
    case TourWindow::KeepChart:
        return save(m_program.settingsDialog().keepChart().window(), file);
    case TourWindow::Session:
        return save(m_program.sessionWindow().window(), file);
    default:
        std::cerr << "dorvane: no picture of this window yet: " << file.string() << '\n';
        return false;
    }
}

std::chrono::milliseconds ScreenshotTour::prepare(TourWindow window) {
    HWND settings = m_program.settingsDialog().window();
    switch (window) {
    case TourWindow::SettingsHandSelection:
    case TourWindow::SettingsMisc:
        if (!isShowing(settings)) {
            // As the user opens it: File, Settings. The pointer goes to the screen's corner,
            // off the dialog, so the help panel shows empty as it opens.
            SetCursorPos(0, 0);
            SendMessageA(m_program.mainWindow().window(), WM_COMMAND,
                         MAKEWPARAM(IDC_MENU_SETTINGS, 0), 0);
        }
        m_program.settingsDialog().showPage(window == TourWindow::SettingsMisc ? 1 : 0);
        return kPaintTime;
    case TourWindow::RankChart:
        m_program.settingsDialog().showPage(0);
        SendMessageA(GetDlgItem(settings, IDC_SETTINGS_BITBTN1), BM_CLICK, 0, 0);
        return kPaintTime;
    case TourWindow::KeepChart:
        ShowWindow(m_program.rankChart().window(), SW_HIDE);
        m_program.settingsDialog().showPage(0);
        SendMessageA(GetDlgItem(settings, IDC_SETTINGS_KEEPCHART), BM_CLICK, 0, 0);
        return kPaintTime;
    case TourWindow::Session:
        // File, Session..., over the figures of the hands played so far.
        m_program.settingsDialog().hide();
        SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_SESSION, 0),
                     0);
        return kPaintTime;
    default:
        return std::chrono::milliseconds::zero();
    }
}

void ScreenshotTour::picturesTaken() {
    // Closed without "Save / Close": the tour leaves the settings file as it was.
    ShowWindow(m_program.rankChart().window(), SW_HIDE);
    ShowWindow(m_program.settingsDialog().window(), SW_HIDE);
    m_program.settingsDialog().keepChart().hide();
    m_program.sessionWindow().hide();
}

void ScreenshotTour::takeExit() {
    SendMessageA(m_program.mainWindow().window(), WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
}

bool ScreenshotTour::saveNoRoomSetup(const std::filesystem::path& besideFile) {
    // The dialog as a user without a poker client first sees it: the install question with
    // the practice tables beside it. A dialog of its own over a shell that finds no client.
    class NoClientShell : public IShell {
    public:
        std::string shellFolderPath(int) override { return "C:\\Program Files"; }
        bool fileExists(const std::string&) override { return false; }
        void startProgram(const std::string&) override {}
        std::string openWebPage(const std::string&) override { return {}; }
    };
    class NoPracticeHere : public IPracticeTables {
    public:
        bool Open() override { return false; }
    };
    NoClientShell shell;
    NoPracticeHere practice;
    ConsoleMessages messages;
    Win32SetupDialog dialog(shell, messages, "", "", &practice);
    RECT place;
    GetWindowRect(m_program.setupDialog().window(), &place);
    SetWindowPos(dialog.window(), HWND_TOP, place.left, place.top, 0, 0, SWP_NOSIZE);
    dialog.show();
    // Painted at once, without running the tour's own messages meanwhile.
    RedrawWindow(dialog.window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    Sleep(static_cast<DWORD>(kPaintTime.count()));
    const bool saved =
        save(dialog.window(), besideFile.parent_path() / "SelectPokersiteForm-NoRoom.png");
    ShowWindow(dialog.window(), SW_HIDE);
    return saved;
}

bool ScreenshotTour::save(HWND window, const std::filesystem::path& file) {
    const std::string error = saveWindowPicture(window, file);
    if (!error.empty()) {
        std::cerr << "dorvane: could not write " << file.string() << ": " << error << '\n';
        return false;
    }
    return true;
}
