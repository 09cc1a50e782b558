// The rank chart window: the 169 starting-hand classes in rank order with their win
// percentages, opened from the settings dialog's "Ranks" button.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class RankChart;
}

class RankChart : public QWidget {
    Q_OBJECT

public:
    // Always a window of its own, also when given a parent.
    explicit RankChart(QWidget* parent = nullptr);
    ~RankChart() override;

protected:
    // Escape closes the chart.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::RankChart> m_ui;
};
