#include "gui/session/SessionWindow.h"

#include "app/SessionReport.h"
#include "app/SessionStatistics.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QTableWidget* makeTable(const QString& name, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void fill(QTableWidget& widget, const TextTable& table, bool lastRowBold) {
    widget.setColumnCount(static_cast<int>(table.Headers.size()));
    QStringList headers;
    for (const std::string& header : table.Headers) {
        headers << QString::fromStdString(header);
    }
    widget.setHorizontalHeaderLabels(headers);
    widget.setRowCount(static_cast<int>(table.Rows.size()));
    for (int row = 0; row < static_cast<int>(table.Rows.size()); ++row) {
        const auto& cells = table.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(cells[static_cast<std::size_t>(column)]));
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (lastRowBold && row + 1 == static_cast<int>(table.Rows.size())) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            widget.setItem(row, column, item);
        }
    }
}

} // namespace

SessionWindow::SessionWindow(SessionStatistics& statistics, std::function<std::string()> logFile,
                             std::string logFolder, NumberFormat format, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_statistics(statistics), m_logFile(std::move(logFile)),
      m_logFolder(std::move(logFolder)), m_format(format) {
    setObjectName("SessionWindow");
    setWindowTitle("Session");
    resize(640, 520);
    openFolder = [](const QString& folder) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("This session, per table:", this));
    m_figures = makeTable("SessionFigures", this);
    layout->addWidget(m_figures, 1);
    layout->addWidget(new QLabel("Last decisions, newest first:", this));
    m_decisions = makeTable("LastDecisions", this);
    layout->addWidget(m_decisions, 2);

    auto* logRow = new QHBoxLayout();
    m_logPath = new QLabel(this);
    m_logPath->setObjectName("LogPath");
    m_logPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    logRow->addWidget(m_logPath, 1);
    auto* copy = new QPushButton("&Copy log path", this);
    copy->setObjectName("CopyLogPath");
    connect(copy, &QPushButton::clicked, this, &SessionWindow::onCopyLogPath);
    logRow->addWidget(copy);
    auto* open = new QPushButton("&Open log folder", this);
    open->setObjectName("OpenLogFolder");
    connect(open, &QPushButton::clicked, this, &SessionWindow::onOpenLogFolder);
    logRow->addWidget(open);
    layout->addLayout(logRow);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &SessionWindow::refresh);
    refresh();
}

void SessionWindow::refresh() {
    const SessionSnapshot snapshot = m_statistics.Snapshot();
    fill(*m_figures, sessionFiguresTable(snapshot, m_format), true);
    fill(*m_decisions, lastDecisionsTable(snapshot, m_format), false);
    m_logPath->setText("Log: " + QString::fromStdString(m_logFile()));
}

void SessionWindow::onCopyLogPath() {
    QApplication::clipboard()->setText(QString::fromStdString(m_logFile()));
}

void SessionWindow::onOpenLogFolder() {
    if (openFolder) {
        openFolder(QString::fromStdString(m_logFolder));
    }
}

void SessionWindow::showEvent(QShowEvent* event) {
    refresh();
    m_refreshTimer->start();
    QWidget::showEvent(event);
}

void SessionWindow::hideEvent(QHideEvent* event) {
    // Nothing to keep fresh while nobody looks.
    m_refreshTimer->stop();
    QWidget::hideEvent(event);
}

void SessionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
