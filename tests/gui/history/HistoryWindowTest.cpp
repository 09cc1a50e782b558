// The history window: the logs read behind a progress bar with the window answering, the
// filters, totals and what-if shown, the export, and a bound that is no date.
#include "gui/history/HistoryWindow.h"

#include "app/DecisionLog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 15 December 2026, 09:41:07.250 UTC.
const auto kWhen = std::chrono::system_clock::time_point{1797327667250ms};

// Builds one log line, newline included. The day is a day of December 2026 counted from kWhen: 14
// gives the same time of day 24 hours earlier. Lines of the same day therefore carry the same
// time. An alert gets no response delay but has signing and front times, while other actions have
// a delay of 1400 ms.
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

// Clears the folder before and after use, so leftovers of an earlier run are not read. It needs a
// running test, because current_test_info() is null outside one. Declare it before the window:
// locals are destroyed in reverse order, so the window is gone before its files are removed.
struct LogFolder {
    LogFolder() {
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~LogFolder() { fs::remove_all(Path); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(Path / name, std::ios::binary) << text;
    }
    // Each test its own: the tests of this program may run at the same time.
    const fs::path Path =
        fs::path(testing::TempDir()) /
        ("history-window-" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(QCoreApplication::applicationPid()));
};

// Only the percentage differs between calls. The other three fields stay fixed, so a change in the
// what-if line comes from MinStrength alone.
PlaySettings minStrength(int percent) {
    PlaySettings settings;
    settings.MinStrength = percent;
    settings.SuitedHighCard = 15;
    settings.ConnectorHighCard = 15;
    settings.PairsFrom = 15;
    return settings;
}

// QTableWidget returns null for a cell that was never filled. An empty text then makes the
// comparison fail with a readable message instead of crashing the program.
QString cell(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

// Finds a widget by type and object name, so renaming one in the window breaks the tests here. The
// window keeps ownership, and the reference is valid only as long as the window lives.
template <typename T> T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Does nothing unless the variable names a folder. The result of save() is not checked, so a
// picture that cannot be written does not fail the test.
void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("DORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(folder + "/" + name + ".png");
    }
}

// Each of the two files holds two good lines and one bad one, bad in a different way, so the
// summary must count both kinds of skipped line and still keep the four decisions.
TEST(HistoryWindowTest, ShowsFiltersAndExportsEverySessionsDecisions) {
    LogFolder logs;
    logs.write("decisions-20261214-090000-a-1.jsonl",
               logLine(14, "Table 1", "10", "9s 5d", 120, 29.59L, KeepReason::Rejected,
                       DecisionAction::Fold) +
                   logLine(14, "Table 1", "11", "kh 3h", 60, 65.09L, KeepReason::Rejected,
                           DecisionAction::Check) +
                   "{\"v\":7,\"time\":\"from a later program\"}\n");
    logs.write("decisions-20261215-090000-b-1.jsonl",
               logLine(15, "Table 2", "20", "ks 6s", 53, 69.23L, KeepReason::Strength,
                       DecisionAction::Alert) +
                   logLine(15, "Table 2", "21", "qd 7d", 61, 64.50L, KeepReason::Rejected,
                           DecisionAction::Fold) +
                   "{\"time\": cut off\n");

    // The window gets a function, not a value, and the lambda captures this variable by reference,
    // so a later change reaches it. At 60 the rejected 65.09 and 64.50 would pass and 29.59 would
    // not, which gives 2 of 3.
    int settingsNow = 60;
    HistoryWindow window(
        logs.Path, [&] { return minStrength(settingsNow); }, NumberFormat{'.'});
    // The spy must exist before show(), which starts the reading, or the signal could be missed.
    QSignalSpy read(&window, &HistoryWindow::historyRead);
    window.show();
    ASSERT_TRUE(read.wait(5000));

    EXPECT_EQ(child<QProgressBar>(window, "ReadProgress").value(), 1000);
    EXPECT_EQ(child<QLabel>(window, "ReadSummary").text(),
              "4 decisions in 2 files; skipped: 1 line of an unknown format, 1 unreadable line");
    QTableWidget& totals = child<QTableWidget>(window, "HistoryTotals");
    EXPECT_EQ(cell(totals, 0, 0), "4");      // decisions
    EXPECT_EQ(cell(totals, 0, 2), "1");      // kept
    EXPECT_EQ(cell(totals, 0, 3), "3");      // rejected
    // The only alert has a SignMs of 150, so the median is that one value.
    EXPECT_EQ(cell(totals, 0, 7), "0.15 s"); // alert median
    QTableWidget& rows = child<QTableWidget>(window, "HistoryRows");
    ASSERT_EQ(rows.rowCount(), 4);
    // Both hands of the 15th have the same time, so this also checks the tie: hand 21, written
    // after hand 20, comes first.
    EXPECT_EQ(cell(rows, 0, 3), "qd 7d"); // newest first
    // Rejected with 65.09 and 64.50, kept with 69.23: made with MHS 66..69, not known exactly.
    EXPECT_EQ(child<QLabel>(window, "WhatIf").text(),
              "With MHS 60: 2 of 3 rejected hands would have been kept, 0 of 1 kept hands would "
              "have been rejected.");

    saveScreenshot(window, "History");

    QComboBox& table = child<QComboBox>(window, "HistoryTable");
    ASSERT_EQ(table.count(), 3); // all, Table 1, Table 2
    // Looks the entry up by its stored data, not by the text shown. The totals are read straight
    // after without running the event loop, so the filter has to apply within the call.
    table.setCurrentIndex(table.findData("Table 1"));
    EXPECT_EQ(cell(totals, 0, 0), "2");
    EXPECT_EQ(rows.rowCount(), 2);
    QComboBox& action = child<QComboBox>(window, "HistoryAction");
    action.setCurrentIndex(action.findData("check"));
    // The two filters work together: Table 1 has one fold and one check, which leaves one
    // decision.
    EXPECT_EQ(cell(totals, 0, 0), "1");
    EXPECT_EQ(cell(totals, 0, 4), "1"); // checked
    saveScreenshot(window, "History-filtered");
    // Back to the first entry in both lists, so the date checks below start from all four
    // decisions.
    action.setCurrentIndex(0);
    table.setCurrentIndex(0);

    QLineEdit& from = child<QLineEdit>(window, "HistoryFrom");
    from.setText("15.12.2026");
    // setText() does not emit editingFinished, so the test does it in place of a user leaving the
    // field.
    emit from.editingFinished();
    QLabel& error = child<QLabel>(window, "FilterError");
    // isHidden() looks at the label's own state, whereas isVisible() would also depend on its
    // parents being shown.
    EXPECT_FALSE(error.isHidden());
    EXPECT_EQ(error.text(), "Not a date: 15.12.2026 (YYYY-MM-DD)");
    EXPECT_EQ(cell(totals, 0, 0), "4"); // the last filter stays
    from.setText("2026-12-15");
    emit from.editingFinished();
    EXPECT_TRUE(error.isHidden());
    EXPECT_EQ(cell(totals, 0, 0), "2");

    const fs::path csv = logs.Path / "export.csv";
    // The export takes its path from this function, so the click needs no answer from a user. The
    // file lies in the log folder and is removed with it.
    window.AskExportFile = [&] { return QString::fromStdString(csv.string()); };
    child<QPushButton>(window, "ExportCsv").click();
    std::ifstream in(csv, std::ios::binary);
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string written = stream.str();
    // The bound of 15 December still applies, so the export holds the two filtered decisions and
    // not all four.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3); // header + 2
    // The commas at both ends make sure that whole fields are matched.
    EXPECT_NE(written.find(",ks 6s,53,69.23,kept,strength,alert,"), std::string::npos);
    EXPECT_TRUE(child<QLabel>(window, "ExportStatus").text().startsWith("2 decisions exported"));

    from.clear();
    emit from.editingFinished();

    // Shown again after the settings changed: the what-if line follows them.
    window.hide();
    // At 66 the rejected 65.09, 64.50 and 29.59 all stay below and the kept 69.23 stays above, so
    // both counts become 0.
    settingsNow = 66;
    window.show();
    EXPECT_EQ(child<QLabel>(window, "WhatIf").text(),
              "With MHS 66: 0 of 3 rejected hands would have been kept, 0 of 1 kept hands would "
              "have been rejected.");
    EXPECT_EQ(read.count(), 1); // not read again
}

TEST(HistoryWindowTest, AnswersWhileItReadsALargeLog) {
    LogFolder logs;
    std::string text;
    const std::string line = logLine(15, "Table 1", "10", "9s 5d", 120, 29.59L,
                                     KeepReason::Rejected, DecisionAction::Fold);
    // The same line is repeated because only the amount matters: the reading must last long enough
    // for steps of the bar to be seen.
    for (int i = 0; i < 120000; ++i) {
        text += line;
    }
    logs.write("decisions-20261215-090000-a-1.jsonl", text);

    HistoryWindow window(
        logs.Path, [] { return minStrength(69); }, NumberFormat{'.'});
    QSignalSpy read(&window, &HistoryWindow::historyRead);
    const QProgressBar& progress = child<QProgressBar>(window, "ReadProgress");
    std::vector<int> seen;
    // Connected before show() so that the first steps are recorded too.
    QObject::connect(&progress, &QProgressBar::valueChanged,
                     [&](int value) { seen.push_back(value); });
    window.show();
    // No event loop has run since show(), so the reading must have been started by show() itself.
    EXPECT_TRUE(window.reading());
    ASSERT_TRUE(read.wait(20000));
    // The bar moved in steps between the start and the end: the window's own thread was free
    // to show them while the worker read.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > 0 && v < 1000; }));
    // The totals count every decision read, while the table below stops at kShownRows.
    EXPECT_EQ(cell(child<QTableWidget>(window, "HistoryTotals"), 0, 0), "120,000");
    EXPECT_EQ(child<QTableWidget>(window, "HistoryRows").rowCount(),
              static_cast<int>(HistoryWindow::kShownRows));
}

TEST(HistoryWindowTest, AWindowClosedWhileReadingStopsItsWorker) {
    LogFolder logs;
    std::string text;
    for (int i = 0; i < 50000; ++i) {
        text += logLine(15, "Table 1", std::to_string(i), "9s 5d", 120, 29.59L,
                        KeepReason::Rejected, DecisionAction::Fold);
    }
    logs.write("decisions-20261215-090000-a-1.jsonl", text);
    auto window = std::make_unique<HistoryWindow>(
        logs.Path, [] { return minStrength(69); }, NumberFormat{'.'});
    window->show();
    // Makes sure the worker is still busy. If it had finished already, closing the window would
    // prove nothing.
    EXPECT_TRUE(window->reading());
    window.reset(); // must neither hang nor touch the window afterwards
    // Runs the event loop once more, so that a call still queued for the destroyed window would
    // show up inside this test.
    QTest::qWait(50);
}

} // namespace
