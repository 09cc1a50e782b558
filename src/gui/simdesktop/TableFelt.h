// The green felt of a simulated table window: six seat boxes around an oval table (name,
// stack, the street's bet, dealer button, marks, cards, the seat to act outlined), and the
// board and the pot in the middle. The user's seat sits at the bottom.
#pragma once

#include "sim/SimTable.h"

#include <QWidget>

#include <array>

class QLabel;

class TableFelt : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSeats = 6;

    explicit TableFelt(QWidget* parent = nullptr);

    // Shows a snapshot of the table; amounts are chips at a tournament table.
    void showView(const TableView& view, bool chips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();
    // Where seat boxes go round the table: 0 at the bottom, then clockwise.
    int placeOf(int seat) const;

    std::array<QLabel*, kSeats> m_seats{};
    QLabel* m_board = nullptr;
    QLabel* m_pot = nullptr;
    int m_heroSeat = -1;
};
