// The on/off button of a table panel's tool bar. It draws itself so that its state reads at
// 14 x 14 pixels: raised with a red light when up, sunken with a green light when down, and
// filled with the bar's hot-track colour while the mouse is over it.
#pragma once

#include <QToolButton>

class AutoplayButton : public QToolButton {
    Q_OBJECT

public:
    explicit AutoplayButton(QWidget* parent = nullptr);

    // The colours of the light for the two states.
    static QColor upLightColor();
    static QColor downLightColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
