// The Windows desktop program's frame: the core over the given platform ports, and its
// windows, created once each in this order: the setup dialog (the program's main form:
// closing it ends the program), the main window, the rank chart, the settings dialog, the
// nickname prompt, the update dialog, the session window and the tray icon. Run pumps the messages
// until the program has ended: the main window closed after the exit sequence, or the setup dialog
// closed before Start.
#pragma once

#include "app/DorvaneCore.h"
#include "gui-win32/Win32MessageBoxes.h"
#include "platform/win32/Win32MainThread.h"
#include "presenters/DeskHotkeyControl.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Win32AutoplayTrayIcon;
class Win32HistoryWindow;
class Win32SessionWindow;
class Win32SetupDialog;
class Win32MainWindow;
class Win32NicknameDialog;
class Win32RankChart;
class Win32SettingsDialog;
class Win32UpdateDialog;
class Win32Downloader;
class ISetupFiles;
class IPracticeTables;
class FirstRunGuidance;
class Win32GlobalHotkeys;

class Win32DorvaneProgram : private IPanelHost, private INicknamePrompt {
public:
    // Reads the settings file and creates the windows, all hidden. messages: where the
    // program's message boxes go (null: real message boxes); practice: the practice tables the
    // setup dialog offers when no poker room is found (null: none); reminderSeen: this start
    // continues one that has shown the start-up reminder already (the practice tables chosen in
    // its setup dialog), so it is not shown again.
    Win32DorvaneProgram(const std::filesystem::path& settingsFile, PlatformPorts platform,
                        IMessageBox* messages = nullptr, IPracticeTables* practice = nullptr,
                        bool reminderSeen = false);
    // Stops every monitor still running (serving their hand-offs) before the windows go.
    ~Win32DorvaneProgram() override;

    // Shows the setup dialog.
    void Start();
    // Dispatches messages until the program has ended.
    void Run();
    // Dispatches what is waiting and returns; false once the program has ended.
    bool runPending();
    bool Finished() const { return m_finished; }

    DorvaneCore& Core() { return *m_core; }
    Win32MainThread& mainThread() { return m_mainThread; }
    Win32SetupDialog& setupDialog() { return *m_setupDialog; }
    Win32MainWindow& mainWindow() { return *m_mainWindow; }
    Win32NicknameDialog& nicknameDialog() { return *m_nicknameDialog; }
    Win32SettingsDialog& settingsDialog() { return *m_settingsDialog; }
    Win32RankChart& rankChart() { return *m_rankChart; }
    Win32UpdateDialog& updateDialog() { return *m_updateDialog; }
    Win32SessionWindow& sessionWindow() { return *m_sessionWindow; }
    Win32HistoryWindow& historyWindow() { return *m_historyWindow; }
    Win32AutoplayTrayIcon& trayIcon() { return *m_trayIcon; }
    // What the user was told of the shortcuts at start (one line each; none when all work).
    const std::vector<std::string>& hotkeyProblems() const { return m_deskHotkeys->problems(); }

    // Runs after the front window changed (the setup dialog, then the main window), for the
    // single-instance guard that brings it forward.
    std::function<void(HWND)> FrontWindowChanged;

private:
    std::unique_ptr<ITablePanelView> createPanel(const std::string& title,
                                                 WindowHandle tableWindow) override;
    bool isShowing() const override;
    void Show(const std::string& caption, const std::string& label) override;
    void Repaint() override;
    void finish();
    // Sets up the [Hotkeys] shortcuts; what went wrong is told once the main window shows.
    void setUpHotkeys(IWindowSystem& windows, IClock& clock);
    bool dispatch(MSG& message);

    Win32MainThread m_mainThread;
    Win32MessageBox m_ownMessages;
    IMessageBox& m_messages;
    std::unique_ptr<DorvaneCore> m_core;
    std::unique_ptr<Win32SetupDialog> m_setupDialog;
    std::unique_ptr<Win32MainWindow> m_mainWindow;
    std::unique_ptr<Win32RankChart> m_rankChart;
    std::unique_ptr<Win32SettingsDialog> m_settingsDialog;
    std::unique_ptr<Win32NicknameDialog> m_nicknameDialog;
    std::unique_ptr<Win32Downloader> m_downloader;
    std::unique_ptr<ISetupFiles> m_setupFiles;
    std::unique_ptr<Win32UpdateDialog> m_updateDialog;
    std::unique_ptr<Win32SessionWindow> m_sessionWindow;
    std::unique_ptr<Win32HistoryWindow> m_historyWindow;
    std::unique_ptr<Win32AutoplayTrayIcon> m_trayIcon;
    std::unique_ptr<FirstRunGuidance> m_guidance;
    std::unique_ptr<Win32GlobalHotkeys> m_hotkeys;
    std::unique_ptr<DeskHotkeyControl> m_deskHotkeys;
    bool m_finished = false;
    bool m_setupDone = false; // the setup dialog has shown the main window
};
