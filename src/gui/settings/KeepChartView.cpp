#include "gui/settings/KeepChartView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kPreferredCell = 30;
constexpr int kSmallestCell = 20;

} // namespace

KeepChartView::KeepChartView(NumberFormat format, QWidget* parent)
    : QWidget(parent), m_format(format) {
    setObjectName(QStringLiteral("KeepChartGrid"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void KeepChartView::setChart(const KeepChart& chart) {
    m_chart = chart;
    update();
}

QSize KeepChartView::sizeHint() const {
    return {kPreferredCell * kKeepChartSide + 1, kPreferredCell * kKeepChartSide + 1};
}

QSize KeepChartView::minimumSizeHint() const {
    return {kSmallestCell * kKeepChartSide + 1, kSmallestCell * kKeepChartSide + 1};
}

QColor KeepChartView::reasonColor(KeepReason reason) {
    return QColor::fromRgb(static_cast<QRgb>(keepReasonRgb(reason)));
}

QRectF KeepChartView::cellRect(int row, int column) const {
    // Square cells, as large as the widget allows.
    const qreal side = std::min(width() - 1, height() - 1) / qreal(kKeepChartSide);
    return {column * side, row * side, side, side};
}

const KeepChartCell* KeepChartView::cellAt(QPoint point) const {
    for (int row = 0; row < kKeepChartSide; ++row) {
        for (int column = 0; column < kKeepChartSide; ++column) {
            if (cellRect(row, column).contains(point)) {
                return &m_chart.At(row, column);
            }
        }
    }
    return nullptr;
}

void KeepChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont labelFont = font();
    QFont markFont = font();
    const qreal side = cellRect(0, 0).width();
    labelFont.setPixelSize(std::max(8, static_cast<int>(side * 0.34)));
    markFont.setPixelSize(std::max(7, static_cast<int>(side * 0.28)));
    markFont.setBold(true);

    for (int row = 0; row < kKeepChartSide; ++row) {
        for (int column = 0; column < kKeepChartSide; ++column) {
            const KeepChartCell& cell = m_chart.At(row, column);
            const QRectF rect = cellRect(row, column);
            painter.fillRect(rect, reasonColor(cell.Reason));
            painter.setPen(QColor(0x80, 0x80, 0x80));
            painter.drawRect(rect);

            const bool kept = cell.Reason != KeepReason::Rejected;
            painter.setPen(kept ? Qt::black : QColor(0x70, 0x70, 0x70));
            painter.setFont(labelFont);
            painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(cell.Label));
            if (kept) {
                painter.setFont(markFont);
                painter.drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignTop,
                                 QString::fromLatin1(keepReasonMark(cell.Reason)));
            }
        }
    }
}

bool KeepChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const KeepChartCell* cell = cellAt(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(keepChartCellDescription(*cell, m_format)),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
