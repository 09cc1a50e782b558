/*
 * Paints a tool button entirely by itself: background, bevel and a round lamp. The checked state
 * picks the lamp's colour through autoplayLamp(), which also feeds the two static colour getters,
 * so both agree. Mouse enter and leave request a repaint because the fill depends on hovering.
 */
#include "gui/panel/AutoplayButton.h"

#include "gui/panel/PanelToolBar.h"
#include "presenters/AutoplayLamp.h"

#include <QPainter>
#include <QPalette>

AutoplayButton::AutoplayButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

namespace {

QColor qColor(LampColor color) {
    return {color.Red, color.Green, color.Blue};
}

} // namespace

QColor AutoplayButton::upLightColor() {
    return qColor(autoplayLamp(false).Light);
}

QColor AutoplayButton::downLightColor() {
    return qColor(autoplayLamp(true).Light);
}

void AutoplayButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Null when the parent is not a PanelToolBar; the colours then come from the button's own
    // palette.
    const auto* bar = qobject_cast<const PanelToolBar*>(parentWidget());
    const bool hot = isEnabled() && underMouse();
    QColor fill = bar != nullptr ? bar->color() : palette().color(QPalette::Button);
    if (hot) {
        fill = bar != nullptr ? bar->hotTrackColor() : palette().color(QPalette::Highlight);
    }
    painter.fillRect(rect(), fill);

    // Sunken while checked and also while the mouse holds it pressed. The lamp's colour follows
    // isChecked() alone, so pressing moves the lamp but does not change its colour until the state
    // toggles.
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
    const AutoplayLampLook look = autoplayLamp(isChecked());
    const int size = autoplayLampDiameter(width(), height());
    QRect lamp(0, 0, size, size);
    lamp.moveCenter(rect().center());
    if (down) {
        lamp.translate(1, 1);
    }
    // Switched on after the bevel, so the straight edges stay sharp and just the circle is
    // smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(qColor(kAutoplayLampRim));
    painter.setBrush(qColor(look.Light));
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
