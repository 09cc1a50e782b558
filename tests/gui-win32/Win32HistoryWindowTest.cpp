// The history window's real controls under Wine: the logs read on the worker with the
// window's messages flowing, the totals, rows and what-if line, a filter chosen, a bound that
// is no date, and the export.
#include "Win32WindowReading.h"

#include "app/DecisionLog.h"
#include "gui-win32/Win32HistoryWindow.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 15 December 2026, 09:41:07.250 UTC.
const auto kWhen = std::chrono::system_clock::time_point{1797327667250ms};

std::string logLine(int day, const std::string& table, const std::string& hand,
                    const std::string& cards, int rank, long double strength, KeepReason reason,
                    DecisionAction action) {
    Decision d;
    d.Table = table;
    d.HandNumber = hand;
    d.HoleCards = cards;
    d.Rank = rank;
    d.Strength = strength;
    d.Reason = reason;
    d.Action = action;
    d.LatencyMs = 1500;
    d.ResponseDelayMs = action == DecisionAction::Alert ? 0 : 1400;
    if (action == DecisionAction::Alert) {
        d.SignMs = 150;
        d.FrontMs = 400;
    }
    return decisionLogLine(d, kWhen + std::chrono::hours(24) * (day - 15)) + "\n";
}

std::string cell(HWND list, int row, int column) {
    char text[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int rowCount(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

PlaySettings minStrength(int percent) {
    PlaySettings settings;
    settings.MinStrength = percent;
    settings.SuitedHighCard = 15;
    settings.ConnectorHighCard = 15;
    settings.PairsFrom = 15;
    return settings;
}

// Chooses the combo box entry as the user would, the window told as by the control.
void choose(Win32HistoryWindow& window, Win32HistoryWindow::Control id, const char* text) {
    HWND box = window.control(id);
    const auto index = SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(text));
    ASSERT_GE(index, 0) << text;
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(window.window(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

TEST(Win32HistoryWindowTest, ShowsFiltersAndExportsEverySessionsDecisions) {
    const fs::path folder = fs::path(testing::TempDir()) / "win32-history-logs";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "decisions-20261214-090000-a-1.jsonl", std::ios::binary)
        << logLine(14, "Table 1", "10", "9s 5d", 120, 29.59L, KeepReason::Rejected,
                   DecisionAction::Fold)
        << logLine(14, "Table 1", "11", "kh 3h", 60, 65.09L, KeepReason::Rejected,
                   DecisionAction::Check)
        << "{\"v\":7,\"time\":\"from a later program\"}\n";
    std::ofstream(folder / "decisions-20261215-090000-b-1.jsonl", std::ios::binary)
        << logLine(15, "Table 2", "20", "ks 6s", 53, 69.23L, KeepReason::Strength,
                   DecisionAction::Alert)
        << logLine(15, "Table 2", "21", "qd 7d", 61, 64.50L, KeepReason::Rejected,
                   DecisionAction::Fold)
        << "{\"time\": cut off\n";

    int settingsNow = 60;
    {
        Win32HistoryWindow window(
            folder, [&] { return minStrength(settingsNow); }, NumberFormat{'.'});
        int read = 0;
        window.HistoryRead = [&] { ++read; };
        window.show();
        ASSERT_TRUE(PumpUntil([&] { return read == 1; }, 10s));

        EXPECT_EQ(SendMessageA(window.control(Win32HistoryWindow::Progress), PBM_GETPOS, 0, 0),
                  1000);
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::Summary)),
                  "4 decisions in 2 files; skipped: 1 line of an unknown format, 1 unreadable "
                  "line");
        HWND totals = window.control(Win32HistoryWindow::Totals);
        EXPECT_EQ(cell(totals, 0, 0), "4");
        EXPECT_EQ(cell(totals, 0, 2), "1");
        EXPECT_EQ(cell(totals, 0, 3), "3");
        EXPECT_EQ(cell(totals, 0, 7), "0.15 s");
        HWND rows = window.control(Win32HistoryWindow::Rows);
        ASSERT_EQ(rowCount(rows), 4);
        EXPECT_EQ(cell(rows, 0, 3), "qd 7d");
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::WhatIf)),
                  "With MHS 60: 2 of 3 rejected hands would have been kept, 0 of 1 kept hands "
                  "would have been rejected.");

        choose(window, Win32HistoryWindow::Table, "Table 1");
        EXPECT_EQ(cell(totals, 0, 0), "2");
        choose(window, Win32HistoryWindow::Action, "check");
        EXPECT_EQ(cell(totals, 0, 0), "1");
        EXPECT_EQ(cell(totals, 0, 4), "1");
        choose(window, Win32HistoryWindow::Action, "all");
        choose(window, Win32HistoryWindow::Table, "all");

        HWND from = window.control(Win32HistoryWindow::From);
        SetWindowTextA(from, "15.12.2026");
        window.applyFilter();
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::FilterError)),
                  "Not a date: 15.12.2026 (YYYY-MM-DD)");
        EXPECT_EQ(cell(totals, 0, 0), "4");
        SetWindowTextA(from, "2026-12-15");
        window.applyFilter();
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::FilterError)), "");
        EXPECT_EQ(cell(totals, 0, 0), "2");

        const fs::path csv = folder / "export.csv";
        window.AskExportFile = [&] { return csv.string(); };
        window.onExport();
        std::string written;
        {
            std::ifstream in(csv, std::ios::binary);
            std::stringstream stream;
            stream << in.rdbuf();
            written = stream.str();
        }
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3);
        EXPECT_NE(written.find(",ks 6s,53,69.23,kept,strength,alert,"), std::string::npos);
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::ExportStatus))
                      .rfind("2 decisions exported", 0),
                  0u);

        // Shown again after the settings changed: the what-if line follows, nothing is read.
        window.hide();
        settingsNow = 66;
        window.show();
        EXPECT_EQ(WindowText(window.control(Win32HistoryWindow::WhatIf))
                      .rfind("With MHS 66: 0 of 1 rejected", 0),
                  0u);
        EXPECT_EQ(read, 1);
    }
    fs::remove_all(folder);
}

TEST(Win32HistoryWindowTest, AWindowGoneWhileReadingStopsItsWorker) {
    const fs::path folder = fs::path(testing::TempDir()) / "win32-history-large";
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "decisions-20261215-090000-a-1.jsonl", std::ios::binary);
        const std::string line = logLine(15, "Table 1", "10", "9s 5d", 120, 29.59L,
                                         KeepReason::Rejected, DecisionAction::Fold);
        for (int i = 0; i < 60000; ++i) {
            out << line;
        }
    }
    {
        Win32HistoryWindow window(
            folder, [] { return minStrength(69); }, NumberFormat{'.'});
        window.show();
        EXPECT_TRUE(window.reading());
    } // must neither hang nor post to a window that is gone
    PumpUntil([] { return false; }, 100ms);
    fs::remove_all(folder);
}

} // namespace
