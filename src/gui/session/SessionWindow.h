// The session window (File, "Session..."): the session's figures per table and in total,
// the last decisions, and the decision log's place. Refreshes itself while it is shown.
#pragma once

#include "common/NumberFormat.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QTableWidget;
class QTimer;
class SessionStatistics;

class SessionWindow : public QWidget {
    Q_OBJECT

public:
    // logFolder: where the decision log is written; logFile tells the file in use.
    SessionWindow(SessionStatistics& statistics, std::function<std::string()> logFile,
                  std::string logFolder, NumberFormat format, QWidget* parent = nullptr);

    // Opens a folder in the desktop's file manager; a QDesktopServices call by default.
    std::function<bool(const QString&)> openFolder;

    // Reads the figures afresh.
    void refresh();

    QTableWidget& figures() const { return *m_figures; }
    QTableWidget& decisions() const { return *m_decisions; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onCopyLogPath();
    void onOpenLogFolder();

    SessionStatistics& m_statistics;
    std::function<std::string()> m_logFile;
    std::string m_logFolder;
    NumberFormat m_format;
    QTableWidget* m_figures = nullptr;
    QTableWidget* m_decisions = nullptr;
    QLabel* m_logPath = nullptr;
    QTimer* m_refreshTimer = nullptr;
};
