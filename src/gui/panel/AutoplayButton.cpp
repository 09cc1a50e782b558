#include "gui/panel/AutoplayButton.h"

#include "gui/panel/PanelToolBar.h"

#include <QPainter>
#include <QPalette>

AutoplayButton::AutoplayButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

QColor AutoplayButton::upLightColor() {
    return {200, 0, 0};
}

QColor AutoplayButton::downLightColor() {
    return {0, 170, 0};
}

void AutoplayButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const auto* bar = qobject_cast<const PanelToolBar*>(parentWidget());
    const bool hot = isEnabled() && underMouse();
    QColor fill = bar != nullptr ? bar->color() : palette().color(QPalette::Button);
    if (hot) {
        fill = bar != nullptr ? bar->hotTrackColor() : palette().color(QPalette::Highlight);
    }
    painter.fillRect(rect(), fill);

    const bool down = isChecked() || isDown();
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    painter.setPen(down ? shadow : light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(down ? light : shadow);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());

    // The light, with a dark rim so it also stands out on the green hot-track fill; pressed
    // in by one pixel while down.
    const int size = qMax(4, qMin(width(), height()) / 2);
    QRect lamp(0, 0, size, size);
    lamp.moveCenter(rect().center());
    if (down) {
        lamp.translate(1, 1);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(isChecked() ? downLightColor() : upLightColor());
    painter.drawEllipse(lamp);
}

void AutoplayButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    update();
}

void AutoplayButton::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    update();
}
