// Reads back what a panel box shows: its characters, and per character the colour and the
// font it is drawn in (the character's own format over the box's base font).
#pragma once

#include "gui/panel/CardText.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

struct ShownChar {
    QChar character;
    QColor color;
    QFont font;
};

inline ShownChar shownAt(const QTextEdit& box, int position) {
    QTextDocument* text = box.document();
    QTextCursor cursor(text);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush)
                             ? format.foreground().color()
                             : box.palette().color(QPalette::Text);
    return {text->characterAt(position), color, format.font().resolve(text->defaultFont())};
}

// Expected text in card notation: the suit letters c, d, h, s stand for their glyphs, every
// other character for itself.
inline QString cardNotation(const std::string& notation, SuitGlyphStyle style) {
    QString text;
    for (const char c : notation) {
        const QString glyph = SuitGlyph(std::string(1, c), style);
        text += glyph.isEmpty() ? QString(QChar::fromLatin1(c)) : glyph;
    }
    return text;
}

// Checks a box against the expected text (card notation), the kind of font per position
// ('R' rank letter, 'G' suit glyph, 'P' the box's plain font) and the colours ('1' red, '0'
// the box's text colour).
inline void expectShown(const QTextEdit& box, SuitGlyphStyle style, const std::string& notation,
                        const std::string& fonts, const std::string& reds) {
    ASSERT_EQ(box.toPlainText(), cardNotation(notation, style));
    const QFont plain = cardBoxFont(style);
    for (int position = 0; position < static_cast<int>(fonts.size()); ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        const ShownChar shown = shownAt(box, position);
        const char kind = fonts[static_cast<std::size_t>(position)];
        if (kind == 'R') {
            EXPECT_EQ(shown.font.family(), "Arial");
            EXPECT_EQ(shown.font.pointSize(), 8);
            EXPECT_TRUE(shown.font.bold());
        } else if (kind == 'G') {
            EXPECT_EQ(shown.font.family(), plain.family());
            EXPECT_EQ(shown.font.pointSize(), 9);
            EXPECT_FALSE(shown.font.bold());
        } else {
            EXPECT_EQ(shown.font.family(), plain.family());
            EXPECT_EQ(shown.font.pixelSize(), 12);
            EXPECT_FALSE(shown.font.bold());
        }
        const QColor expected = reds[static_cast<std::size_t>(position)] == '1'
                                    ? QColor(255, 0, 0)
                                    : QGuiApplication::palette().color(QPalette::Text);
        EXPECT_EQ(shown.color, expected);
    }
}
