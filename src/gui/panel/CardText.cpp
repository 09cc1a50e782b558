/*
 * Turns cards into a line of text plus a list of per-position formats and hands both to a
 * CardTextBox. The app layer supplies a CardBoxLine with one entry per character; lineText() picks
 * the characters for the glyph style and lineFormats() the fonts and colours. The style depends on
 * whether a real "Symbol" font is installed, and the same style should be used for cardBoxFont()
 * and for drawing, or the codes will not match the face.
 */
#include "gui/panel/CardText.h"

#include "app/CardBoxText.h"
#include "cards/Card.h"
#include "gui/base/AnsiQt.h"
#include "gui/panel/CardTextBox.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextCharFormat>

namespace {

const QString kSymbolFamily = QStringLiteral("Symbol");
// Installed with the desktop and covering the suit characters.
const QString kUnicodeSuitFamily = QStringLiteral("DejaVu Sans");
constexpr int kCardBoxPixelHeight = 12;

// The line's characters: rank letters as they are, glyph codes as this style draws them.
QString lineText(const CardBoxLine& line, SuitGlyphStyle style) {
    // Each entry yields exactly one QChar, which keeps the positions computed in lineFormats() in
    // step with this text.
    QString text;
    for (const CardBoxChar& character : line) {
        if (character.Code >= kClubGlyph && character.Code <= kSpadeGlyph) {
            // The Symbol font draws the code itself. For Unicode the offset from kClubGlyph
            // indexes "cdhs", so an offset of 2 gives "h" and then U+2665; the letters must stay
            // in the order of the codes.
            text += style == SuitGlyphStyle::SymbolFont
                        ? QString(QChar(character.Code))
                        : SuitGlyph(std::string(1, "cdhs"[character.Code - kClubGlyph]), style);
        } else {
            text += QChar(character.Code);
        }
    }
    return text;
}

// Each character's font and colour: rank letters in their own font, glyphs at their own
// size, hearts and diamonds red; plain characters keep the box's base font.
std::vector<PositionFormat> lineFormats(const CardBoxLine& line) {
    std::vector<PositionFormat> formats;
    for (int position = 0; position < static_cast<int>(line.size()); ++position) {
        const CardBoxChar& character = line[static_cast<std::size_t>(position)];
        // Colour and font are separate entries for the same position. A red rank letter gets two,
        // and since showLine() merges them and the second sets no colour, the red remains.
        if (character.Red) {
            QTextCharFormat red;
            red.setForeground(redSuitColor());
            formats.push_back({position, red});
        }
        if (character.Kind == CardCharKind::RankLetter) {
            QTextCharFormat rank;
            const QFont rankFont = rankLetterFont();
            rank.setFontFamilies({rankFont.family()});
            rank.setFontPointSize(rankFont.pointSizeF());
            rank.setFontWeight(rankFont.weight());
            formats.push_back({position, rank});
        } else if (character.Kind == CardCharKind::SuitGlyph) {
            QTextCharFormat glyph;
            glyph.setFontPointSize(kSuitGlyphPointSize);
            formats.push_back({position, glyph});
        }
    }
    return formats;
}

} // namespace

// Both conditions are needed: a substitute face can be returned for the name, and a family called
// "Symbol" need not be symbol-encoded. "DejaVu Sans" as the resolved family gives Unicode whatever
// the flag says.
SuitGlyphStyle suitGlyphStyleFor(const QString& resolvedFamily, bool symbolFace) {
    const bool realSymbolFont =
        symbolFace && resolvedFamily.compare(kSymbolFamily, Qt::CaseInsensitive) == 0;
    return realSymbolFont ? SuitGlyphStyle::SymbolFont : SuitGlyphStyle::Unicode;
}

// QFontInfo reports the face really picked for the request, while QFont::family() would just
// repeat the requested name. Font lookups need a running QGuiApplication.
SuitGlyphStyle systemSuitGlyphStyle() {
    QFont symbol(kSymbolFamily);
    symbol.setPixelSize(kCardBoxPixelHeight);
    const QString resolved = QFontInfo(symbol).family();
    const bool symbolFace = QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol);
    return suitGlyphStyleFor(resolved, symbolFace);
}

// Compares whole strings in lower case, so "H" or an empty text gives an empty result. A heart is
// code 169 in the Symbol font and U+2665 otherwise.
QString SuitGlyph(const std::string& suitLetter, SuitGlyphStyle style) {
    const bool symbol = style == SuitGlyphStyle::SymbolFont;
    if (suitLetter == "c") {
        return QString(QChar(symbol ? 167 : 0x2663));
    }
    if (suitLetter == "d") {
        return QString(QChar(symbol ? 168 : 0x2666));
    }
    if (suitLetter == "h") {
        return QString(QChar(symbol ? 169 : 0x2665));
    }
    if (suitLetter == "s") {
        return QString(QChar(symbol ? 170 : 0x2660));
    }
    return {};
}

QFont cardBoxFont(SuitGlyphStyle style) {
    QFont font(style == SuitGlyphStyle::SymbolFont ? kSymbolFamily : kUnicodeSuitFamily);
    font.setPixelSize(kCardBoxPixelHeight);
    return font;
}

QFont rankLetterFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

QColor redSuitColor() {
    return {255, 0, 0};
}

int phaseNumber(HandPhase phase) {
    return PhaseNumber(phase);
}

// An empty line takes the clearing path, which leaves an already empty box untouched.
void drawHoleCards(CardTextBox& box, const CardSet& holeCards, SuitGlyphStyle style) {
    const CardBoxLine line = holeCardsLine(holeCards);
    if (line.empty()) {
        box.clearLine();
        return;
    }
    box.showLine(lineText(line, style), lineFormats(line));
}

void drawBoard(CardTextBox& box, const CardSet& boardCards, HandPhase phase, SuitGlyphStyle style) {
    const CardBoxLine line = boardLine(boardCards, phase);
    box.showLine(lineText(line, style), lineFormats(line));
}
