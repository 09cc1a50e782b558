// The session window: the figures and the last decisions as the statistics hold them, kept
// fresh while shown, and the log's path copied or its folder opened.
#include "gui/session/SessionWindow.h"

#include "app/SessionStatistics.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only the action, the reason and the latency vary between decisions; the table name matches the
// one given to handDealt(), so both land in the same row of figures.
Decision decision(DecisionAction action, KeepReason reason, std::int64_t latency) {
    Decision d;
    d.Table = "Table 3";
    d.HandNumber = "77";
    d.HoleCards = "ah ad";
    d.Rank = 1;
    d.Strength = 100;
    d.Reason = reason;
    d.Action = action;
    d.LatencyMs = latency;
    d.ResponseDelayMs = action == DecisionAction::Alert ? 0 : 1200;
    return d;
}

// item() returns null for a cell that is out of range or not filled. Reading that as an empty text
// lets the polling below compare cells at any moment.
QString cell(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

TEST(SessionWindowTest, ShowsTheFiguresAndFollowsNewDecisions) {
    SessionStatistics statistics;
    statistics.handDealt("Table 3");
    statistics.Record(decision(DecisionAction::Alert, KeepReason::Strength, 250));
    QString opened;
    SessionWindow window(
        statistics, [] { return std::string("/data/logs/decisions-1.jsonl"); }, "/data/logs",
        NumberFormat{'.'});
    // Takes the place of the real folder opener, so no file manager starts; it notes the folder
    // and reports success.
    window.openFolder = [&](const QString& folder) {
        opened = folder;
        return true;
    };
    window.show();

    // The reference is kept across the refresh, so the later checks read the same table widget.
    const QTableWidget& figures = window.figures();
    ASSERT_EQ(figures.rowCount(), 2);
    EXPECT_EQ(cell(figures, 0, 0), "Table 3");
    EXPECT_EQ(cell(figures, 0, 1), "1");      // hands seen
    EXPECT_EQ(cell(figures, 0, 5), "1");      // kept
    EXPECT_EQ(cell(figures, 0, 7), "0.25 s"); // alert median
    EXPECT_EQ(cell(figures, 1, 0), "Total");
    EXPECT_EQ(cell(window.decisions(), 0, 5), "alert");

    // New decisions show within the window's refresh.
    statistics.handDealt("Table 3");
    statistics.Record(decision(DecisionAction::Fold, KeepReason::Rejected, 1300));
    // qWaitFor() runs the event loop, which lets the window refresh by itself within three
    // seconds. The hand and its decision were both recorded before any event ran, so the refresh
    // that shows 2 hands has the fold too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell(figures, 0, 1) == "2"; }, 3000));
    EXPECT_EQ(cell(figures, 0, 4), "1"); // folded
    // The newest decision comes first: row 0 held the alert before.
    EXPECT_EQ(cell(window.decisions(), 0, 5), "fold");
    // 1300 ms shown in seconds with two decimals.
    EXPECT_EQ(cell(window.decisions(), 0, 7), "1.30 s");

    window.findChild<QPushButton*>("CopyLogPath")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "/data/logs/decisions-1.jsonl");
    window.findChild<QPushButton*>("OpenLogFolder")->click();
    EXPECT_EQ(opened, "/data/logs");
    EXPECT_TRUE(window.findChild<QLabel*>("LogPath")->text().contains("decisions-1.jsonl"));
}

} // namespace
