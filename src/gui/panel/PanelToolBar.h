// The small tool bar that holds a table panel's on/off button: fixed in place, no handle,
// no margins, filled with its colour; its buttons light up in the hot-track colour on hover.
#pragma once

#include <QColor>
#include <QToolBar>

class PanelToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit PanelToolBar(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const;
    // The colour a button under the mouse is filled with.
    void setHotTrackColor(const QColor& color);
    QColor hotTrackColor() const { return m_hotTrackColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_hotTrackColor;
};
