/*
 * A disabled, read-only text box that shows one centred line with individual formats per
 * character. showLine() compares the request with what was shown last and with the document
 * itself, and rewrites the text if anything differs, so repeated calls with the same cards cost no
 * redraw. Colours are written to all palette groups, and the optional bevel is drawn in event()
 * inside the margins that setBevelEdges() reserves.
 */
#include "gui/panel/CardTextBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace {

// The box is disabled, but its colours must not turn grey: every colour group gets the same.
void setRoleInAllGroups(QPalette& colors, QPalette::ColorRole role, const QColor& color) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, role, color);
    }
}

} // namespace

CardTextBox::CardTextBox(QWidget* parent)
    : QTextEdit(parent), m_baseTextColor(QGuiApplication::palette().color(QPalette::Text)),
      m_bevelEdges() {
    setReadOnly(true);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Laid out at the box's width so that centring is against the box, but never wrapped: a
    // line too long for the box runs over its edges.
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The wrap mode is changed on a copy of the document's default option, so its other settings
    // are kept.
    QTextOption noWrap = document()->defaultTextOption();
    noWrap.setWrapMode(QTextOption::NoWrap);
    document()->setDefaultTextOption(noWrap);
    // The boxes are one small line high: the text starts at the box's edge.
    document()->setDocumentMargin(0);
    setBaseTextColor(m_baseTextColor);
}

void CardTextBox::setColor(const QColor& color) {
    QPalette colors = palette();
    setRoleInAllGroups(colors, QPalette::Base, color);
    setRoleInAllGroups(colors, QPalette::Window, color);
    setPalette(colors);
}

QColor CardTextBox::color() const {
    return palette().color(QPalette::Base);
}

// Text already in the document keeps the colour it was inserted with. The next showLine() notices
// that the base colour differs from m_shownBaseColor and writes the line again, even if its text
// is unchanged.
void CardTextBox::setBaseTextColor(const QColor& color) {
    m_baseTextColor = color;
    QPalette colors = palette();
    setRoleInAllGroups(colors, QPalette::Text, color);
    setPalette(colors);
}

// Each chosen edge reserves one pixel outside the viewport, so the text area does not cover the
// line that event() draws there. Left and top together give margins of 1, 1, 0, 0.
void CardTextBox::setBevelEdges(Qt::Edges edges) {
    m_bevelEdges = edges;
    const auto width = [edges](Qt::Edge edge) { return edges.testFlag(edge) ? 1 : 0; };
    setViewportMargins(width(Qt::LeftEdge), width(Qt::TopEdge), width(Qt::RightEdge),
                       width(Qt::BottomEdge));
    update();
}

bool CardTextBox::showsAlready(const QString& line,
                               const std::vector<PositionFormat>& formats) const {
    // The document is read back too: a clear() or another edit since leaves other text.
    return line == m_shownLine && m_baseTextColor == m_shownBaseColor &&
           std::equal(formats.begin(), formats.end(), m_shownFormats.begin(), m_shownFormats.end(),
                      [](const PositionFormat& a, const PositionFormat& b) {
                          return a.Position == b.Position && a.Format == b.Format;
                      }) &&
           document()->toPlainText() == line;
}

// The remembered line is left as it is. showsAlready() also compares the document's text, so
// showing the same cards again after a clear still writes them.
void CardTextBox::clearLine() {
    if (!document()->isEmpty()) {
        clear();
    }
}

void CardTextBox::showLine(const QString& line, const std::vector<PositionFormat>& formats) {
    if (showsAlready(line, formats)) {
        return;
    }
    m_shownLine = line;
    m_shownFormats = formats;
    m_shownBaseColor = m_baseTextColor;
    QTextCursor cursor(document());
    // One edit block groups the changes, so the document is laid out once at the end and not after
    // every format.
    cursor.beginEditBlock();
    // With the whole document selected, insertText() replaces the old line instead of adding to
    // it.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(block);
    QTextCharFormat plain;
    plain.setForeground(m_baseTextColor);
    cursor.setBlockCharFormat(plain);
    cursor.insertText(line, plain);
    for (const PositionFormat& format : formats) {
        // Positions outside the line are skipped: a line of two characters accepts 0 and 1.
        if (format.Position < 0 || format.Position >= line.size()) {
            continue;
        }
        cursor.setPosition(format.Position);
        // Moving the cursor with the anchor kept selects exactly one character. Merging changes
        // just the properties the format sets, so several entries can add up on one position, and
        // where two set the same property the later one wins.
        cursor.setPosition(format.Position + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format.Format);
    }
    cursor.endEditBlock();
}

// The base class handles the event first, so the bevel lands on top of what it paints. The text is
// painted by the viewport, a child widget with its own paint events, which is why the lines must
// lie in the margins.
bool CardTextBox::event(QEvent* event) {
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Paint && m_bevelEdges) {
        // A lowered edge: shadow on the left and top, highlight on the right and bottom.
        QPainter painter(this);
        const QRect box = rect();
        // Taken from the Active group because the box is disabled and its current group could
        // supply greyed bevel colours.
        const QColor shadow = palette().color(QPalette::Active, QPalette::Dark);
        const QColor light = palette().color(QPalette::Active, QPalette::Light);
        if (m_bevelEdges.testFlag(Qt::LeftEdge)) {
            painter.setPen(shadow);
            painter.drawLine(box.topLeft(), box.bottomLeft());
        }
        if (m_bevelEdges.testFlag(Qt::TopEdge)) {
            painter.setPen(shadow);
            painter.drawLine(box.topLeft(), box.topRight());
        }
        // Right and bottom come after left and top, so the corners they share end up in the
        // highlight colour.
        if (m_bevelEdges.testFlag(Qt::RightEdge)) {
            painter.setPen(light);
            painter.drawLine(box.topRight(), box.bottomRight());
        }
        if (m_bevelEdges.testFlag(Qt::BottomEdge)) {
            painter.setPen(light);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        }
    }
    return handled;
}
