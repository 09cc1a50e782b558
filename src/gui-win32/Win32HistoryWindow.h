// The history window (File, "History..."): the decision logs of all sessions, read on a
// worker thread behind a progress bar, filtered by date, table, verdict, rule and action,
// with the totals of the filter, its newest rows, the CSV export and what the play settings
// in force now would have decided.
#pragma once

#include "app/DecisionHistory.h"
#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Win32HistoryWindow {
public:
    static constexpr int kClientWidth = 900;
    static constexpr int kClientHeight = 600;
    static constexpr std::size_t kShownRows = 500;
    // The controls, by their ids.
    enum Control {
        From = 900,
        To,
        Table,
        Verdict,
        Rule,
        Action,
        Progress,
        Summary,
        Reload,
        FilterError,
        Totals,
        WhatIf,
        Shown,
        Rows,
        ExportStatus,
        ExportCsv,
        FirstLabel, // the captions of the filter controls follow
    };

    // Created hidden, once for the whole run.
    Win32HistoryWindow(std::filesystem::path logFolder, std::function<PlaySettings()> settingsNow,
                       NumberFormat format);
    ~Win32HistoryWindow();
    Win32HistoryWindow(const Win32HistoryWindow&) = delete;
    Win32HistoryWindow& operator=(const Win32HistoryWindow&) = delete;

    // Asks where to export; an empty text cancels. A save dialog by default.
    std::function<std::string()> AskExportFile;
    // Told once the logs are read and shown.
    std::function<void()> HistoryRead;

    // Shown in front, not modal; the first time, the logs are read.
    void show();
    void hide();
    bool isVisible() const;
    void reload();
    bool reading() const { return m_worker.joinable(); }
    // Filters again from the controls as they are now.
    void applyFilter();
    void onExport();

    HWND window() const { return m_window; }
    HWND control(Control id) const { return GetDlgItem(m_window, id); }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut();
    void onRead();
    void stopWorker();

    const std::filesystem::path m_logFolder;
    const std::function<PlaySettings()> m_settingsNow;
    const NumberFormat m_format;
    std::shared_ptr<const DecisionHistory> m_history;
    std::vector<std::uint32_t> m_selected;
    bool m_readOnce = false;

    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::mutex m_resultMutex;
    std::unique_ptr<DecisionHistory> m_result; // guarded by m_resultMutex: the worker's history

    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};
