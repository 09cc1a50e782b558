#include "gui/panel/PanelToolBar.h"

#include <QPainter>
#include <QPalette>

PanelToolBar::PanelToolBar(QWidget* parent)
    : QToolBar(parent), m_hotTrackColor(palette().color(QPalette::Highlight)) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The bar is exactly as large as its one button: no frame, margin or spacing, or the
    // button would not fit and the bar would show its extension arrow instead.
    setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; margin: 0px; "
                                 "spacing: 0px; }"));
    setAutoFillBackground(true);
}

void PanelToolBar::setColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    colors.setColor(QPalette::Button, color);
    setPalette(colors);
}

QColor PanelToolBar::color() const {
    return palette().color(QPalette::Window);
}

void PanelToolBar::setHotTrackColor(const QColor& color) {
    m_hotTrackColor = color;
    update();
}

void PanelToolBar::paintEvent(QPaintEvent* /*event*/) {
    // A gradient from the colour to itself: a plain fill, under a raised outer edge.
    QPainter painter(this);
    const QRect bar = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), color());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.topLeft(), bar.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawLine(bar.topRight(), bar.bottomRight());
}
