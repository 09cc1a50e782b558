// The main window: the File menu, the table area with a panel per monitored table, table
// discovery once a second, the exit sequence and the screen saver held off while it shows.
// It is hidden until the setup dialog's Start (or Done) shows it; it has no close box:
// File, Exit is the way out.
#pragma once

#include "gui-win32/Win32PanelHost.h"

#include <windows.h>

#include <functional>
#include <memory>

class DorvaneCore;
class IClock;
class IMessageBox;

class Win32MainWindow {
public:
    // Wider than the layout's 150: without "Arial Narrow" (plain Windows has none, Wine maps it
    // to an Arial-wide face) the widest status line, "Full House: Eights over Queens", takes
    // 179 pixels at the status box's 12.
    static constexpr int kClientWidth = 188;
    static constexpr int kMinimumHeight = 86;
    static constexpr int kTableAreaMinimumHeight = 46;
    static constexpr int kLeft = 226;
    static constexpr int kTop = 192;

    // The clock paces discovery (a second of program time) and the exit timer (kExitCheckMs).
    Win32MainWindow(DorvaneCore& core, IClock& clock, IMessageBox& messages);
    ~Win32MainWindow();
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    // What the program connects: the settings dialog, the update dialog, the session window,
    // and closing the setup dialog, which ends the program.
    std::function<void()> ShowSettings;
    std::function<void()> CheckForNewVersion;
    std::function<void()> ShowSession;
    // The history window over every session's decision log (File, "History...").
    std::function<void()> ShowHistory;
    std::function<void()> CloseSetupDialog;

    // Creation: trace line, the Windows NT 6 reminder (unless the user saw it moments ago, in
    // the start this one continues), discovery on, [Program] Version.
    void startUp(bool reminderSeen = false);
    // File, Exit: discovery off, every monitor asked to stop, "Shutting Down...", then the
    // exit timer closes the window once the last monitor has gone.
    void beginExit();
    void onExitTimer();

    void show();
    HWND window() const { return m_window; }
    HWND tableArea() const { return m_tableArea; }
    Win32PanelHost& panels() { return *m_panels; }
    bool isDiscoveryOn() const { return m_discoveryOn; }
    bool isShuttingDown() const { return m_shuttingDown; }
    // "Keep Dorvane on top": in front of the room's tables, or stacked as any window.
    void setKeepOnTop(bool on);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void fitToPanels();
    void finishClosing();
    void setVisible(bool visible);

    DorvaneCore& m_core;
    IClock& m_clock;
    IMessageBox& m_messages;
    HWND m_window = nullptr;
    HWND m_tableArea = nullptr;
    HFONT m_font = nullptr;
    std::unique_ptr<Win32PanelHost> m_panels;
    bool m_discoveryOn = false;
    bool m_shuttingDown = false;
    bool m_closed = false;
};
