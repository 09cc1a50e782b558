#include "gui/settings/KeepChartWindow.h"

#include "gui/settings/KeepChartView.h"
#include "monitor/KeepChart.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* legendEntry(KeepReason reason, QWidget* parent) {
    auto* entry = new QLabel(parent);
    const QColor fill = KeepChartView::reasonColor(reason);
    const QString mark = QString::fromLatin1(keepReasonMark(reason));
    entry->setText(QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span> %3")
                       .arg(fill.name(), mark.isEmpty() ? QStringLiteral("&nbsp;") : mark,
                            QString::fromLatin1(keepReasonText(reason))));
    return entry;
}

} // namespace

KeepChartWindow::KeepChartWindow(NumberFormat format, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_format(format) {
    setObjectName(QStringLiteral("KeepChart"));
    setWindowTitle(QStringLiteral("Keep chart"));

    auto* layout = new QVBoxLayout(this);
    m_grid = new KeepChartView(format, this);
    layout->addWidget(m_grid, 1);

    m_share = new QLabel(this);
    m_share->setObjectName(QStringLiteral("KeptShare"));
    QFont bold = m_share->font();
    bold.setBold(true);
    m_share->setFont(bold);
    layout->addWidget(m_share);

    auto* legend = new QGridLayout();
    const KeepReason reasons[] = {KeepReason::Strength, KeepReason::Suited, KeepReason::Connectors,
                                  KeepReason::PocketPairs, KeepReason::Rejected};
    int index = 0;
    for (const KeepReason reason : reasons) {
        legend->addWidget(legendEntry(reason, this), index / 2, index % 2);
        ++index;
    }
    layout->addLayout(legend);
}

void KeepChartWindow::showSettings(const PlaySettings& settings) {
    const KeepChart chart = buildKeepChart(settings);
    m_grid->setChart(chart);
    m_share->setText(QString::fromStdString(KeptShareText(chart, m_format)));
}

QString KeepChartWindow::keptShareText() const {
    return m_share->text();
}

void KeepChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
