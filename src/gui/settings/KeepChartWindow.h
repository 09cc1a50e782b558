// The keep chart window: the grid of the hands the settings keep, the share of all starting
// hands they keep, and a legend. Opened from the settings dialog, it follows the dialog's
// controls while the user moves them.
#pragma once

#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"

#include <QWidget>

class KeepChartView;
class QLabel;

class KeepChartWindow : public QWidget {
    Q_OBJECT

public:
    // Always a window of its own, also when given a parent.
    explicit KeepChartWindow(NumberFormat format, QWidget* parent = nullptr);

    void showSettings(const PlaySettings& settings);
    KeepChartView& grid() { return *m_grid; }
    QString keptShareText() const;

protected:
    // Escape closes the chart.
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberFormat m_format;
    KeepChartView* m_grid = nullptr;
    QLabel* m_share = nullptr;
};
