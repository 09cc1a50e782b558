/*
 * Shows a filterable view over a decision history that a worker thread reads from the log folder.
 * reload() starts the read, the worker posts progress and its result back as queued calls, and
 * onRead() swaps the new history in on the window's thread. applyFilter() turns the controls into
 * a filter, keeps the matching indices in m_selected and redraws the totals, rows and what-if text
 * from them; onExport() writes that same selection. m_worker doubles as the "reading" state: it is
 * non-null from reload() until onRead() or the destructor has waited for the thread.
 */
#include "gui/history/HistoryWindow.h"

#include "app/HistoryCsv.h"
#include "app/HistoryQuery.h"
#include "app/HistoryReport.h"
#include "app/HistoryWhatIf.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// Builds a read-only table whose columns fit their contents, with the last one stretched to the
// edge. The parent owns the table, so callers keep a plain pointer.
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

// Replaces the whole content of the widget. Old cells are cleared first, so a row with fewer cells
// than there are headers shows blanks rather than leftovers. The widget takes ownership of each
// item and deletes the one it replaces.
void fill(QTableWidget& widget, const TextTable& table) {
    // Repainting is held back until the last cell is set, so a long table is drawn once and not
    // cell by cell.
    widget.setUpdatesEnabled(false);
    widget.clearContents();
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
            widget.setItem(row, column,
                           new QTableWidgetItem(
                               QString::fromStdString(cells[static_cast<std::size_t>(column)])));
        }
    }
    widget.setUpdatesEnabled(true);
}

// Each entry carries its raw choice as item data beside the visible text. An empty choice reads
// "all" but keeps empty data, and applyFilter() goes by the data, so the wording can change
// without touching the filter.
QComboBox* makeChoices(const QString& name, const std::vector<std::string>& choices,
                       QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& choice : choices) {
        box->addItem(choice.empty() ? QString("all") : QString::fromStdString(choice),
                     QString::fromStdString(choice));
    }
    return box;
}

} // namespace

// The history starts as an empty object, not null, because applyFilter() dereferences it at the
// end of this constructor. That call also invokes settingsNow, which therefore has to be callable
// while the window is still being built.
HistoryWindow::HistoryWindow(std::filesystem::path logFolder,
                             std::function<PlaySettings()> settingsNow, NumberFormat format,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_logFolder(std::move(logFolder)),
      m_settingsNow(std::move(settingsNow)), m_format(format),
      m_history(std::make_shared<DecisionHistory>()) {
    setObjectName("HistoryWindow");
    setWindowTitle("History");
    resize(900, 600);
    // A replaceable member, so a caller can supply a path without opening a dialog.
    // getSaveFileName returns an empty text on cancel, which onExport() takes as "do nothing".
    AskExportFile = [this] {
        return QFileDialog::getSaveFileName(this, "Export CSV", "decisions.csv",
                                            "CSV files (*.csv)");
    };

    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout();
    // Adds a caption and its control to the filter row, so the order of the calls below is the
    // order on screen. The buddy link is what lets the caption's "&" shortcut move the focus to
    // the control.
    const auto label = [&](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text, this);
        caption->setBuddy(buddy);
        // Room for the last letter in every font the labels may get.
        caption->setMinimumWidth(caption->sizeHint().width() +
                                 caption->fontMetrics().averageCharWidth());
        filters->addSpacing(8);
        filters->addWidget(caption);
        filters->addWidget(buddy);
    };
    m_from = new QLineEdit(this);
    m_from->setObjectName("HistoryFrom");
    m_from->setPlaceholderText("YYYY-MM-DD");
    m_to = new QLineEdit(this);
    m_to->setObjectName("HistoryTo");
    m_to->setPlaceholderText("YYYY-MM-DD");
    for (QLineEdit* date : {m_from, m_to}) {
        date->setFixedWidth(date->fontMetrics().horizontalAdvance("0000-00-00") + 16);
    }
    // Offers just "all" for now; onRead() refills it with the tables found in the logs.
    m_table = makeChoices("HistoryTable", {""}, this);
    m_table->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_verdict = makeChoices("HistoryVerdict", {"", "kept", "rejected"}, this);
    m_rule = makeChoices("HistoryRule", historyRuleChoices(), this);
    m_action = makeChoices("HistoryAction", historyActionChoices(), this);
    label("&From", m_from);
    label("&To", m_to);
    label("T&able", m_table);
    label("&Verdict", m_verdict);
    label("&Rule", m_rule);
    label("A&ction", m_action);
    filters->addStretch(1);
    layout->addLayout(filters);

    auto* readRow = new QHBoxLayout();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ReadProgress");
    // Progress is counted in thousandths, matching the value the worker computes in reload().
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    readRow->addWidget(m_progress, 1);
    m_summary = new QLabel(this);
    m_summary->setObjectName("ReadSummary");
    readRow->addWidget(m_summary, 2);
    m_reload = new QPushButton("Re&load", this);
    m_reload->setObjectName("Reload");
    readRow->addWidget(m_reload);
    layout->addLayout(readRow);

    m_filterError = new QLabel(this);
    m_filterError->setObjectName("FilterError");
    m_filterError->setStyleSheet("color: #b00000");
    m_filterError->hide();
    layout->addWidget(m_filterError);

    m_totals = makeTable("HistoryTotals", this);
    // No scroll bars are needed: applyFilter() fixes the height to the header plus one row, and a
    // bar would cover part of that.
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_totals);
    m_whatIf = new QLabel(this);
    m_whatIf->setObjectName("WhatIf");
    m_whatIf->setWordWrap(true);
    layout->addWidget(m_whatIf);
    m_shown = new QLabel(this);
    m_shown->setObjectName("ShownRows");
    layout->addWidget(m_shown);
    m_rows = makeTable("HistoryRows", this);
    layout->addWidget(m_rows, 1);

    auto* exportRow = new QHBoxLayout();
    m_exportStatus = new QLabel(this);
    m_exportStatus->setObjectName("ExportStatus");
    m_exportStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    exportRow->addWidget(m_exportStatus, 1);
    m_export = new QPushButton("&Export CSV\u2026", this);
    m_export->setObjectName("ExportCsv");
    exportRow->addWidget(m_export);
    layout->addLayout(exportRow);

    // Connected after the boxes are filled, since adding the first item to an empty combo box
    // changes its current index. Connected earlier, that would run applyFilter() while widgets it
    // uses were still null.
    connect(m_from, &QLineEdit::editingFinished, this, &HistoryWindow::applyFilter);
    connect(m_to, &QLineEdit::editingFinished, this, &HistoryWindow::applyFilter);
    for (QComboBox* box : {m_table, m_verdict, m_rule, m_action}) {
        connect(box, &QComboBox::currentIndexChanged, this, &HistoryWindow::applyFilter);
    }
    connect(m_reload, &QPushButton::clicked, this, &HistoryWindow::reload);
    connect(m_export, &QPushButton::clicked, this, &HistoryWindow::onExport);
    // A first pass over the empty history gives the totals table its height and the labels their
    // texts before anything is read.
    applyFilter();
}

HistoryWindow::~HistoryWindow() {
    // Closing takes the focus off a date field, which would filter a window half gone.
    for (QObject* control : findChildren<QObject*>()) {
        disconnect(control, nullptr, this, nullptr);
    }
    // The worker uses this window as the target of its queued calls, so it has to end before the
    // window does. The flag makes its next progress callback return false, and wait() blocks until
    // the thread is done. m_cancel is set whenever m_worker is, because reload() assigns both.
    if (m_worker) {
        m_cancel->store(true);
        m_worker->wait();
        delete m_worker;
    }
}

// Allows one read at a time: a call during a running read returns without effect. Until onRead()
// arrives, the filters keep working on the previous history.
void HistoryWindow::reload() {
    if (m_worker) {
        return;
    }
    m_readOnce = true;
    // A new flag for each read, shared with the worker's lambda, which holds its own reference to
    // it.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_progress->setValue(0);
    m_progress->show();
    m_summary->setText("Reading the decision logs\u2026");
    m_reload->setEnabled(false);
    m_export->setEnabled(false);
    // The worker touches no widget: it hands its progress and its result to this thread,
    // and a window closed in the meantime simply never hears them.
    m_worker = QThread::create([this, folder = m_logFolder, cancel = m_cancel] {
        auto history = std::make_shared<DecisionHistory>(
            readDecisionHistory(folder, [this, cancel](std::uintmax_t done, std::uintmax_t total) {
                // Multiplying before dividing keeps the fraction: 1 of 3 gives 333, where dividing
                // first would give 0. A total of zero counts as finished and avoids a division by
                // zero.
                const int value = total == 0 ? 1000 : static_cast<int>(done * 1000 / total);
                QMetaObject::invokeMethod(
                    this, [this, value] { m_progress->setValue(value); }, Qt::QueuedConnection);
                return !cancel->load();
            }));
        // A cancelled read may be incomplete, so its result is dropped. Otherwise it is posted to
        // the same receiver as the progress values and so arrives after them.
        if (!cancel->load()) {
            QMetaObject::invokeMethod(
                this, [this, history] { onRead(history); }, Qt::QueuedConnection);
        }
    });
    m_worker->start();
}

// Runs on the window's thread. The worker may still be leaving its lambda when this call arrives,
// and a QThread must have finished before it is deleted, hence the wait. m_worker is cleared
// before historyRead is emitted, so a listener sees reading() as false and may call reload()
// again.
void HistoryWindow::onRead(std::shared_ptr<DecisionHistory> history) {
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_history = std::move(history);
    m_progress->setValue(1000);
    m_summary->setText(QString::fromStdString(historyReadSummary(*m_history)));
    m_reload->setEnabled(true);
    m_export->setEnabled(true);

    // Remembered before the list is cleared, so the user's choice survives a reload.
    const QString table = m_table->currentData().toString();
    {
        // Clearing and refilling moves the current index, and each move would run applyFilter().
        // With signals blocked, the single call after this block does the work once.
        const QSignalBlocker quiet(m_table);
        m_table->clear();
        m_table->addItem("all", QString());
        // Sorted in a copy, because m_history points to const data.
        std::vector<std::string> tables = m_history->Tables;
        std::sort(tables.begin(), tables.end());
        for (const std::string& name : tables) {
            m_table->addItem(QString::fromStdString(name), QString::fromStdString(name));
        }
        // findData returns -1 when the remembered table is no longer in the logs; max turns that
        // into 0, the "all" entry.
        m_table->setCurrentIndex(std::max(0, m_table->findData(table)));
    }
    applyFilter();
    emit historyRead();
}

// Runs on every change of a control, after a read and when the window is shown again. It works on
// the history in memory and reads no files.
void HistoryWindow::applyFilter() {
    HistoryFilter filter;
    filter.From = m_from->text().trimmed().toStdString();
    filter.To = m_to->text().trimmed().toStdString();
    filter.Table = m_table->currentData().toString().toStdString();
    const QString verdict = m_verdict->currentData().toString();
    // For "all" the field keeps its default; "kept" sets it to true and "rejected" to false.
    if (!verdict.isEmpty()) {
        filter.Kept = verdict == "kept";
    }
    setHistoryRule(filter, m_rule->currentData().toString().toStdString());
    setHistoryAction(filter, m_action->currentData().toString().toStdString());
    try {
        m_selected = filterHistory(*m_history, filter);
        m_filterError->hide();
    } catch (const std::invalid_argument& error) {
        // A bound being typed shows why nothing changed rather than an empty list.
        m_filterError->setText(QString::fromStdString(error.what()) + " (YYYY-MM-DD)");
        m_filterError->show();
        return;
    }
    // Filled before the height is fixed below, because rowHeight(0) needs the row to exist. The
    // frame width counts twice, for top and bottom.
    fill(*m_totals, historyTotalsTable(totalHistory(*m_history, m_selected), m_format));
    // Exactly its one row, whatever the style's row height.
    m_totals->setFixedHeight(m_totals->horizontalHeader()->sizeHint().height() +
                             m_totals->rowHeight(0) + 2 * m_totals->frameWidth());
    fill(*m_rows, historyRowsTable(*m_history, m_selected, kShownRows, m_format));
    // With 501 matches the text says the newest 500 of 501; with exactly 500 nothing is cut off
    // and the plain count is shown.
    m_shown->setText(m_selected.size() > kShownRows
                         ? QString::fromStdString("The newest " + groupedCount(kShownRows) +
                                                  " of " + groupedCount(m_selected.size()) +
                                                  " decisions:")
                         : QString::fromStdString(groupedCount(m_selected.size()) +
                                                  " decisions, newest first:"));
    // Fetched once, so the calculation and the text describing it use the same settings.
    const PlaySettings now = m_settingsNow();
    m_whatIf->setText(QString::fromStdString(whatIfText(
        WhatIf(*m_history, m_selected, now), now, recordedMinStrength(*m_history, m_selected))));
}

// Exports all of m_selected, not just the rows on screen. A cleared AskExportFile counts as a
// cancel, and cancelling leaves the previous status text in place.
void HistoryWindow::onExport() {
    const QString file = AskExportFile ? AskExportFile() : QString();
    if (file.isEmpty()) {
        return;
    }
    // An empty text means success; anything else is shown to the user as it stands.
    const std::string error =
        exportHistoryCsv(std::filesystem::path(file.toStdString()), *m_history, m_selected);
    m_exportStatus->setText(error.empty() ? QString::fromStdString(groupedCount(m_selected.size()) +
                                                                   " decisions exported to ") +
                                                file
                                          : QString::fromStdString(error));
}

// The first show starts the read, unless reload() was already called. Later shows do not read the
// logs again, and during a read nothing is done here because onRead() filters when it ends.
void HistoryWindow::showEvent(QShowEvent* event) {
    if (!m_readOnce) {
        reload();
    } else if (!m_worker) {
        // The settings may have changed since: the what-if line follows them.
        applyFilter();
    }
    QWidget::showEvent(event);
}

// A plain QWidget, unlike QDialog, does not close on Escape by itself.
void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
