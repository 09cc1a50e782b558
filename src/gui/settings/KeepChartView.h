// The keep chart drawn as the usual 13x13 grid: each class coloured by the rule that keeps
// it (grey when rejected), with a letter mark as well so the reasons do not rest on colour
// alone. Hovering a cell shows its class, rank and strength.
#pragma once

#include "common/NumberFormat.h"
#include "monitor/KeepChart.h"

#include <QWidget>

class KeepChartView : public QWidget {
    Q_OBJECT

public:
    explicit KeepChartView(NumberFormat format, QWidget* parent = nullptr);

    void setChart(const KeepChart& chart);
    const KeepChart& chart() const { return m_chart; }

    // The cell under a point of the widget; nullptr outside the grid.
    const KeepChartCell* cellAt(QPoint point) const;
    // The fill of a reason, from a palette that colour-blind users can tell apart.
    static QColor reasonColor(KeepReason reason);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF cellRect(int row, int column) const;

    KeepChart m_chart;
    NumberFormat m_format;
};
