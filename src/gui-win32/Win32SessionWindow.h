// The session window (File, "Session..."): the session's figures per table and in total,
// the last decisions, and the decision log's place, with buttons that copy its path and open
// its folder. Refreshes itself once a second while it shows.
#pragma once

#include "common/NumberFormat.h"

#include <windows.h>

#include <functional>
#include <string>

class IShell;
class SessionStatistics;

class Win32SessionWindow {
public:
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 520;

    // Created hidden, once for the whole run. logFile tells the log file in use; logFolder is
    // where the log is written, opened through the shell.
    Win32SessionWindow(SessionStatistics& statistics, std::function<std::string()> logFile,
                       std::string logFolder, IShell& shell, NumberFormat format);
    ~Win32SessionWindow();
    Win32SessionWindow(const Win32SessionWindow&) = delete;
    Win32SessionWindow& operator=(const Win32SessionWindow&) = delete;

    // Shows the figures as they are now, in front, not modal.
    void show();
    void hide();
    bool isVisible() const;
    // Reads the figures afresh.
    void refresh();

    HWND window() const { return m_window; }
    HWND figures() const { return m_figures; }
    HWND decisions() const { return m_decisions; }

    void onCopyLogPath();
    void onOpenLogFolder();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut();

    SessionStatistics& m_statistics;
    std::function<std::string()> m_logFile;
    std::string m_logFolder;
    IShell& m_shell;
    NumberFormat m_format;
    HWND m_window = nullptr;
    HWND m_figures = nullptr;
    HWND m_decisions = nullptr;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
};
