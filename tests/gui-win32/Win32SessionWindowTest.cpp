// The session window's real controls read back through their messages: the figures per table
// and in total after a scripted set of decisions, the last decisions newest first (twenty at
// most), the refresh while it shows, and the log path copied and its folder opened.
#include "Win32WindowReading.h"

#include "app/SessionStatistics.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32SessionWindow.h"
#include "platform/Shell.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

class RecordingFolderShell : public IShell {
public:
    std::string shellFolderPath(int) override { return {}; }
    bool openFolder(const std::string& path) override {
        Opened.push_back(path);
        return true;
    }
    std::vector<std::string> Opened;
};

Decision decision(const std::string& table, int hand, DecisionAction action, KeepReason reason,
                  std::int64_t latencyMs) {
    Decision d;
    d.Table = table;
    d.HandNumber = std::to_string(hand);
    d.HoleCards = "ah kd";
    d.Rank = 5;
    d.Strength = 95;
    d.Reason = reason;
    d.Action = action;
    d.LatencyMs = latencyMs;
    d.ResponseDelayMs = action == DecisionAction::Alert ? 0 : 1200;
    return d;
}

std::vector<std::vector<std::string>> rows(HWND list) {
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> all;
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column) {
            char text[128] = {};
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item));
            cells.emplace_back(text);
        }
        all.push_back(cells);
    }
    return all;
}

std::string clipboardText(HWND owner) {
    if (!OpenClipboard(owner)) {
        return "<no clipboard>";
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(Win32SessionWindowTest, ShowsTheFiguresOfAScriptedSessionAndFollowsNewDecisions) {
    SessionStatistics statistics;
    // Table A: an alert, a fold, a check. Table B: three alerts and a hand left alone.
    for (int i = 0; i < 3; ++i) {
        statistics.handDealt("A");
    }
    statistics.Record(decision("A", 1, DecisionAction::Alert, KeepReason::Strength, 200));
    statistics.Record(decision("A", 2, DecisionAction::Fold, KeepReason::Rejected, 900));
    statistics.Record(decision("A", 3, DecisionAction::Check, KeepReason::Rejected, 800));
    for (int i = 0; i < 4; ++i) {
        statistics.handDealt("B");
    }
    statistics.Record(decision("B", 11, DecisionAction::Alert, KeepReason::Suited, 600));
    statistics.Record(decision("B", 12, DecisionAction::Alert, KeepReason::PocketPairs, 1000));
    statistics.Record(decision("B", 13, DecisionAction::Alert, KeepReason::Strength, 400));
    statistics.Record(decision("B", 14, DecisionAction::None, KeepReason::Rejected, 0));

    RecordingFolderShell shell;
    Win32SessionWindow window(
        statistics, [] { return std::string("C:\\data\\logs\\decisions-1.jsonl"); },
        "C:\\data\\logs", shell, NumberFormat{'.'});
    window.show();
    EXPECT_EQ(WindowText(window.window()), "Session");

    using Row = std::vector<std::string>;
    EXPECT_EQ(
        rows(window.figures()),
        (std::vector<Row>{{"A", "3", "2", "1", "1", "1", "1", "0.20 s", "0.20 s", "", ""},
                          {"B", "4", "1", "0", "0", "3", "3", "0.60 s", "1.00 s", "", ""},
                          {"Total", "7", "3", "1", "1", "4", "4", "0.40 s", "1.00 s", "", ""}}));
    const auto decisions = rows(window.decisions());
    ASSERT_EQ(decisions.size(), 7u);
    EXPECT_EQ(decisions.front()[0], "B");
    EXPECT_EQ(decisions.front()[1], "14");
    EXPECT_EQ(decisions.back()[1], "1");
    EXPECT_EQ(decisions.back()[5], "alert");
    EXPECT_EQ(decisions[5][5], "fold");
    EXPECT_EQ(decisions[5][6], "1.20 s");

    // Thirty more decisions show within the window's refresh, the newest twenty only.
    for (int hand = 100; hand < 130; ++hand) {
        statistics.handDealt("A");
        statistics.Record(decision("A", hand, DecisionAction::Fold, KeepReason::Rejected, 700));
    }
    ASSERT_TRUE(PumpUntil([&] { return rows(window.figures()).at(0).at(1) == "33"; }, 5s));
    EXPECT_EQ(rows(window.figures()).at(0).at(4), "31");
    EXPECT_EQ(rows(window.figures()).back().at(1), "37");
    const auto newest = rows(window.decisions());
    ASSERT_EQ(newest.size(), 20u);
    EXPECT_EQ(newest.front()[1], "129");
    EXPECT_EQ(newest.back()[1], "110");

    EXPECT_EQ(WindowText(GetDlgItem(window.window(), IDC_SESSION_LOG_PATH)),
              "Log: C:\\data\\logs\\decisions-1.jsonl");
    SendMessageA(GetDlgItem(window.window(), IDC_SESSION_COPY_PATH), BM_CLICK, 0, 0);
    EXPECT_EQ(clipboardText(window.window()), "C:\\data\\logs\\decisions-1.jsonl");
    SendMessageA(GetDlgItem(window.window(), IDC_SESSION_OPEN_FOLDER), BM_CLICK, 0, 0);
    EXPECT_EQ(shell.Opened, std::vector<std::string>{"C:\\data\\logs"});

    // Closing only hides it.
    SendMessageA(window.window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(IsWindow(window.window()));
}

} // namespace
