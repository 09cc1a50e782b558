#include "gui/panel/PanelFocusFrame.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QVariant>

namespace {

constexpr const char* kFocusCues = "dorvaneFocusCues";

bool movedByKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

PanelFocusFrame::PanelFocusFrame(QWidget* panel) : QWidget(panel), m_panel(panel) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panel->rect());
    hide();
    panel->installEventFilter(this);
}

bool PanelFocusFrame::windowShowsFocusCues(const QWidget* widget) {
    return widget->window()->property(kFocusCues).toBool();
}

bool PanelFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_panel) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(m_panel->rect());
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (movedByKeyboard(reason)) {
            m_panel->window()->setProperty(kFocusCues, true);
        }
        if (windowShowsFocusCues(m_panel)) {
            raise();
            show();
        }
        break;
    }
    case QEvent::FocusOut:
        // The panel's own menu, open over it, leaves the frame to show whose menu it is.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            hide();
        }
        break;
    default:
        break;
    }
    return false;
}

void PanelFocusFrame::paintEvent(QPaintEvent*) {
    // Black and white pixels by turns along the edges, seen on every colour of the panel.
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    const auto dot = [&painter](int x, int y) {
        painter.setPen((x + y) % 2 == 0 ? Qt::black : Qt::white);
        painter.drawPoint(x, y);
    };
    for (int x = 0; x <= right; ++x) {
        dot(x, 0);
        dot(x, bottom);
    }
    for (int y = 1; y < bottom; ++y) {
        dot(0, y);
        dot(right, y);
    }
}
