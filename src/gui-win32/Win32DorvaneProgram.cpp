#include "gui-win32/Win32DorvaneProgram.h"

#include "app/DeskHotkeys.h"
#include "app/ProgramVersion.h"
#include "app/WebAddresses.h"
#include "gui-win32/Win32AutoplayTrayIcon.h"
#include "gui-win32/Win32CompanionWindow.h"
#include "gui-win32/Win32GlobalHotkeys.h"
#include "gui-win32/Win32HistoryWindow.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32SessionWindow.h"
#include "gui-win32/Win32SettingsDialog.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32UpdateDialog.h"
#include "platform/SystemBackend.h"
#include "platform/win32/Win32Downloader.h"
#include "presenters/FirstRunGuidance.h"
#include "presenters/KeepOnTop.h"

#include <commctrl.h>

namespace {

std::filesystem::path temporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::filesystem::path(folder)
                                            : std::filesystem::temp_directory_path();
}

void initCommonControls() {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_LINK_CLASS | ICC_TAB_CLASSES |
                     ICC_BAR_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
}

} // namespace

Win32DorvaneProgram::Win32DorvaneProgram(const std::filesystem::path& settingsFile,
                                         PlatformPorts platform, IMessageBox* messages,
                                         IPracticeTables* practice, bool reminderSeen)
    : m_messages(messages != nullptr ? *messages : m_ownMessages) {
    initCommonControls();
    m_core = std::make_unique<DorvaneCore>(
        settingsFile, platform,
        FrontEndPorts{m_mainThread, *this, m_messages, static_cast<INicknamePrompt&>(*this)});
    m_core->discovery().ReturnFreeMemory = returnFreeMemoryToSystem;
    const WebAddresses addresses = readWebAddresses(m_core->SettingsFile());
    m_setupDialog = std::make_unique<Win32SetupDialog>(
        platform.Shell, m_messages, addresses.SignUpPage, addresses.WebSite, practice);
    m_mainWindow = std::make_unique<Win32MainWindow>(*m_core, platform.Clock, m_messages);
    // The rank chart comes before the settings dialog, whose "Ranks" button shows it.
    m_rankChart = std::make_unique<Win32RankChart>();
    m_settingsDialog = std::make_unique<Win32SettingsDialog>(
        m_core->Settings(), m_core->Nicknames(), m_messages, *m_rankChart, platform.Format);
    m_settingsDialog->setMainWindow(m_mainWindow->window());
    // Read once at start; each click stores the choice and applies it at once.
    m_settingsDialog->KeepOnTopChanged = connectKeepOnTop(
        m_core->SettingsFile(), [this](bool on) { m_settingsDialog->showKeepOnTop(on); },
        [this](bool on) { m_mainWindow->setKeepOnTop(on); }, m_messages);
    m_nicknameDialog = std::make_unique<Win32NicknameDialog>(m_core->Nicknames(), m_messages);
    m_downloader = std::make_unique<Win32Downloader>();
    m_setupFiles = createSetupFiles(temporaryFolder());
    // The setup the self-update starts inherits the environment: this tells it that a running
    // Dorvane started it, so that after the upgrade it starts the new version (the program
    // starts no other setup). A setup the user starts does not see it.
    SetEnvironmentVariableA("DORVANE_RESTART_AFTER_SETUP", "1");
    // The folders the setups of earlier runs left; an hour is past any download's deadline.
    m_setupFiles->removeLeftovers(std::chrono::hours(1));
    m_updateDialog = std::make_unique<Win32UpdateDialog>(
        UpdateLocations{.WebSite = addresses.WebSite,
                        .DownloadServer = addresses.DownloadServer,
                        .DataFolder = m_core->SettingsFile().path().parent_path(),
                        .BuiltInVersion = programVersion()},
        m_core->SettingsFile(), *m_downloader, *m_setupFiles, platform.Shell, m_messages);
    // During a download the dialog's keys work too.
    m_downloader->PumpMessages = [this] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            if (!m_updateDialog->preTranslate(message)) {
                dispatch(message);
            }
        }
    };
    // The main window waits for the update dialog; a started setup ends the program the
    // orderly way, monitors first.
    m_mainWindow->CheckForNewVersion = [this] {
        m_updateDialog->showModal(m_mainWindow->window());
    };
    m_updateDialog->ExitProgram = [this] { m_mainWindow->beginExit(); };

    // Discovery passes do nothing until the setup dialog has shown the main window: a
    // message box that waits during start-up pumps messages, the discovery timer's among
    // them, and a monitor started then would reach for windows that do not exist yet.
    m_core->discovery().IsSetupDialogVisible = [this] {
        return !m_setupDone || m_setupDialog->isVisible();
    };
    m_setupDialog->ShowMainWindow = [this] {
        m_setupDone = true;
        m_mainWindow->show();
        m_deskHotkeys->reportProblems();
        // A new user's empty panels: where autoplay is switched on.
        if (const std::string hint = m_guidance->hintAtStart(); !hint.empty()) {
            m_trayIcon->showHint(kAutoplayHintTitle, hint);
        }
        if (FrontWindowChanged) {
            FrontWindowChanged(m_mainWindow->window());
        }
    };
    m_setupDialog->ClosedByUser = [this] { finish(); };
    m_mainWindow->ShowSettings = [this] {
        // On the main window's monitor and off its panels.
        placeBeside(m_settingsDialog->window(), m_mainWindow->window(), m_mainWindow->window(),
                    {m_mainWindow->window()});
        m_settingsDialog->show();
    };
    m_sessionWindow = std::make_unique<Win32SessionWindow>(
        m_core->statistics(), [this] { return m_core->Decisions().Status(); },
        m_core->Decisions().Folder().string(), platform.Shell, platform.Format);
    m_mainWindow->ShowSession = [this] {
        placeBeside(m_sessionWindow->window(), m_mainWindow->window(), m_mainWindow->window(),
                    {m_historyWindow->window()});
        m_sessionWindow->show();
    };
    m_historyWindow = std::make_unique<Win32HistoryWindow>(m_core->Decisions().Folder(),
                                                           &currentPlaySettings, platform.Format);
    m_mainWindow->ShowHistory = [this] {
        placeBeside(m_historyWindow->window(), m_mainWindow->window(), m_mainWindow->window(),
                    {m_sessionWindow->window()});
        m_historyWindow->show();
    };
    m_trayIcon = std::make_unique<Win32AutoplayTrayIcon>(m_mainWindow->panels(),
                                                         &m_core->Environment().Locks.Attention);
    m_guidance = std::make_unique<FirstRunGuidance>(m_core->SettingsFile());
    m_trayIcon->SwitchesRead = [this](const std::vector<AutoplaySwitch>& switches) {
        if (m_guidance->switchesSeen(switches)) {
            m_trayIcon->hideHint();
        }
    };
    m_mainWindow->CloseSetupDialog = [this] {
        m_setupDialog->close();
        finish();
    };

    setUpHotkeys(platform.Windows, platform.Clock);

    // Last, once every window a monitor may ask for exists (its message box waits).
    m_mainWindow->startUp(reminderSeen);
}

void Win32DorvaneProgram::setUpHotkeys(IWindowSystem& windows, IClock& clock) {
    m_deskHotkeys = std::make_unique<DeskHotkeyControl>(
        m_core->Environment().Locks.Attention, windows, clock,
        DeskHotkeyViews{
            .PauseOrResume = [this] { m_trayIcon->pauseOrResume(); },
            .TrayMessage =
                [this](const std::string& text) { return m_trayIcon->showMessage(text); },
            .Messages = &m_messages});
    m_hotkeys = std::make_unique<Win32GlobalHotkeys>();
    m_deskHotkeys->SetUp(m_core->SettingsFile(), [this](const DeskHotkey& hotkey) {
        return m_hotkeys->grab(static_cast<int>(hotkey.Action), hotkey.Key);
    });
    m_hotkeys->Activated = [this](int id) { m_deskHotkeys->Pressed(id); };
}

Win32DorvaneProgram::~Win32DorvaneProgram() {
    // The shortcuts go before the icon they act on; the icon leaves the tray with the program.
    m_hotkeys.reset();
    m_trayIcon.reset();
    // Monitors still running hand their panel removal to this thread: the core waits for
    // them while the windows that hold the panels still exist.
    m_core.reset();
}

void Win32DorvaneProgram::Start() {
    m_setupDialog->show();
    if (FrontWindowChanged) {
        FrontWindowChanged(m_setupDialog->window());
    }
}

void Win32DorvaneProgram::finish() {
    if (!m_finished) {
        m_finished = true;
        PostQuitMessage(0);
    }
}

bool Win32DorvaneProgram::dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        return false;
    }
    if (m_mainWindow->panels().translateKey(message)) {
        return true;
    }
    // The dialogs' keyboard handling: Tab, Enter and Escape.
    for (HWND dialog :
         {m_setupDialog->window(), m_nicknameDialog->window(), m_settingsDialog->window(),
          m_rankChart->window(), m_sessionWindow->window(), m_historyWindow->window()}) {
        if (IsDialogMessageA(dialog, &message)) {
            return true;
        }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

void Win32DorvaneProgram::Run() {
    MSG message;
    while (!m_finished && GetMessageA(&message, nullptr, 0, 0) > 0) {
        dispatch(message);
    }
}

bool Win32DorvaneProgram::runPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!dispatch(message)) {
            m_finished = true;
        }
    }
    return !m_finished;
}

std::unique_ptr<ITablePanelView> Win32DorvaneProgram::createPanel(const std::string& title,
                                                                  WindowHandle tableWindow) {
    return m_mainWindow->panels().createPanel(title, tableWindow);
}

bool Win32DorvaneProgram::isShowing() const {
    return m_nicknameDialog && m_nicknameDialog->isShowing();
}

void Win32DorvaneProgram::Show(const std::string& caption, const std::string& label) {
    m_nicknameDialog->Show(caption, label);
}

void Win32DorvaneProgram::Repaint() {
    m_nicknameDialog->Repaint();
    RedrawWindow(m_mainWindow->window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
