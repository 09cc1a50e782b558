// The rank chart window: the 169 starting-hand classes in rank order with their win
// percentages, opened from the settings dialog's "Ranks" button.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HandRanks;
}

class THandRanks : public QWidget {
    Q_OBJECT

public:
    // Always a window of its own, also when given a parent.
    explicit THandRanks(QWidget* parent = nullptr);
    ~THandRanks() override;

private:
    std::unique_ptr<Ui::HandRanks> m_ui;
};
