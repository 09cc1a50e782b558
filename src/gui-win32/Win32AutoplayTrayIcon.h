// The tray icon of the Windows program: its tooltip tells how many tables are automated, and
// its right-click menu pauses or resumes all of them at once ("Pause all autoplay" /
// "Resume"), pressing the panels' on/off buttons as the user would. Removed when destroyed.
#pragma once

#include "app/AutoplayTray.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class AttentionQueue;
class Win32PanelHost;

class Win32AutoplayTrayIcon {
public:
    // panels: the main window's panels, read once a second and at every menu command.
    // waitingLine, when given: the kept tables waiting for the user, which the tooltip counts
    // (looked at five times a second; a table joining others already waiting shows a notice).
    explicit Win32AutoplayTrayIcon(Win32PanelHost& panels,
                                   const AttentionQueue* waitingLine = nullptr);
    ~Win32AutoplayTrayIcon();
    Win32AutoplayTrayIcon(const Win32AutoplayTrayIcon&) = delete;
    Win32AutoplayTrayIcon& operator=(const Win32AutoplayTrayIcon&) = delete;

    void pauseAll();
    void resume();
    // The pause-or-resume shortcut.
    void pauseOrResume();
    bool paused() const { return m_tray.Paused(); }
    // Reads the panels' switches and updates the tooltip and the menu.
    void refresh();
    const std::string& toolTip() const { return m_toolTip; }
    // The last notice shown for tables waiting ("" for none yet).
    const std::string& lastNotice() const { return m_lastNotice; }
    // Looks at the waiting line; the timer does it five times a second.
    void lookAtWaitingLine();
    // The window that receives the icon's messages and the menu's commands.
    HWND window() const { return m_window; }
    HMENU menu() const { return m_menu; }
    // Whether the shell took the icon (a desktop may have no tray).
    bool shown() const { return m_shown; }
    // A balloon from the icon, until hideHint (or the shell's own time limit).
    void showHint(const std::string& title, const std::string& text);
    void hideHint();
    const std::string& hint() const { return m_hint; }
    // A balloon that needs no answer (a shortcut's report); false where it cannot be shown
    // (no tray, or a text past the balloon's room). lastMessage() holds the last one.
    bool showMessage(const std::string& text);
    const std::string& lastMessage() const { return m_lastMessage; }
    // Runs at every look at the panels' switches.
    std::function<void(const std::vector<AutoplaySwitch>&)> SwitchesRead;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<AutoplaySwitch> switches() const;
    void showMenu();

    Win32PanelHost& m_panels;
    AutoplayTray m_tray;
    HWND m_window = nullptr;
    HMENU m_menu = nullptr;
    HICON m_icon = nullptr;
    std::string m_toolTip;
    std::string m_hint;
    bool m_shown = false;
    const AttentionQueue* m_waitingLine = nullptr;
    int m_waiting = 0; // as the tooltip last told it
    std::string m_lastNotice;
    std::string m_lastMessage;
};
