// The history window (File, "History..."): the decision logs of all sessions, read on a
// worker thread behind a progress bar, filtered by date, table, verdict, rule and action,
// with the totals of the filter, its newest rows, the CSV export and what the play settings
// in force now would have decided.
#pragma once

#include "app/DecisionHistory.h"
#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"

#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // Rows shown at most, newest first; the export takes every filtered row.
    static constexpr std::size_t kShownRows = 500;

    HistoryWindow(std::filesystem::path logFolder, std::function<PlaySettings()> settingsNow,
                  NumberFormat format, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Asks where to export; an empty text cancels. A save dialog by default.
    std::function<QString()> AskExportFile;

    // Reads the logs afresh on the worker thread.
    void reload();
    bool reading() const { return m_worker != nullptr; }
    const DecisionHistory& history() const { return *m_history; }

signals:
    // The logs are read and the window shows them.
    void historyRead();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onRead(std::shared_ptr<DecisionHistory> history);
    void applyFilter();
    void onExport();

    const std::filesystem::path m_logFolder;
    const std::function<PlaySettings()> m_settingsNow;
    const NumberFormat m_format;
    std::shared_ptr<const DecisionHistory> m_history;
    std::vector<std::uint32_t> m_selected;
    bool m_readOnce = false;

    QThread* m_worker = nullptr;
    // Tells the worker of a window going away to stop.
    std::shared_ptr<std::atomic<bool>> m_cancel;

    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QComboBox* m_table = nullptr;
    QComboBox* m_verdict = nullptr;
    QComboBox* m_rule = nullptr;
    QComboBox* m_action = nullptr;
    QPushButton* m_reload = nullptr;
    QPushButton* m_export = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_filterError = nullptr;
    QTableWidget* m_totals = nullptr;
    QTableWidget* m_rows = nullptr;
    QLabel* m_shown = nullptr;
    QLabel* m_whatIf = nullptr;
    QLabel* m_exportStatus = nullptr;
};
