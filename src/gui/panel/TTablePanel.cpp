#include "gui/panel/TTablePanel.h"

#include <QPainter>
#include <QPalette>

TTablePanel::TTablePanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void TTablePanel::setColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

QColor TTablePanel::color() const {
    return palette().color(QPalette::Window);
}

void TTablePanel::setFontColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QColor TTablePanel::fontColor() const {
    return palette().color(QPalette::WindowText);
}

void TTablePanel::setCaption(const QString& caption) {
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    update();
}

void TTablePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(fontColor());
    // One line, centred; a title longer than the panel is cut at both sides.
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
