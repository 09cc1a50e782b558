#include "gui/settings/HelpPanelHover.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QWidget>

HelpPanelHover::HelpPanelHover(QPlainTextEdit& panel, QObject* parent)
    : QObject(parent), m_panel(panel) {}

void HelpPanelHover::watch(QWidget& window) {
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->installEventFilter(this);
        }
    }
}

void HelpPanelHover::setLines(const QWidget& element, const QStringList& lines) {
    m_lines.insert(&element, lines);
}

bool HelpPanelHover::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends Enter to the innermost widget the pointer reaches and Leave to each widget it
    // goes out of, but nothing to a parent the pointer comes back to from a child. So after
    // a Leave the pointer is over the parent: a frame shows its text again when the pointer
    // leaves one of its labels, and a child without text (the slider) empties the panel.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr) {
            const QWidget* underPointer = nullptr;
            if (event->type() == QEvent::Enter) {
                underPointer = widget;
            } else if (!widget->isWindow()) {
                underPointer = widget->parentWidget();
            }
            showLinesOf(underPointer);
        }
    }
    return QObject::eventFilter(watched, event);
}

void HelpPanelHover::showLinesOf(const QWidget* underPointer) {
    const QString text = m_lines.value(underPointer).join(QLatin1Char('\n'));
    if (m_panel.toPlainText() != text) {
        m_panel.setPlainText(text);
    }
}
