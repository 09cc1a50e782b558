#include "gui/panel/CardText.h"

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

QString cardText(Card card, SuitGlyphStyle style) {
    return FromAnsi(getCardRankChar(card)).toUpper() + SuitGlyph(getCardSuitChar(card), style);
}

bool isRedSuit(Card card) {
    const std::string suit = getCardSuitChar(card);
    return suit == "h" || suit == "d";
}

// The card at position 2 * index of a box's line: the rank letter in its own font, the glyph
// at its own size, both red for hearts and diamonds.
void formatCard(CardTextBox& box, int index, Card card) {
    const int rankPosition = 2 * index;
    if (isRedSuit(card)) {
        QTextCharFormat red;
        red.setForeground(redSuitColor());
        box.formatPosition(rankPosition, red);
        box.formatPosition(rankPosition + 1, red);
    }
    QTextCharFormat rank;
    const QFont rankFont = rankLetterFont();
    rank.setFontFamilies({rankFont.family()});
    rank.setFontPointSize(rankFont.pointSizeF());
    rank.setFontWeight(rankFont.weight());
    box.formatPosition(rankPosition, rank);
    QTextCharFormat glyph;
    glyph.setFontPointSize(kSuitGlyphPointSize);
    box.formatPosition(rankPosition + 1, glyph);
}

} // namespace

SuitGlyphStyle suitGlyphStyleFor(const QString& resolvedFamily, bool symbolFace) {
    const bool realSymbolFont =
        symbolFace && resolvedFamily.compare(kSymbolFamily, Qt::CaseInsensitive) == 0;
    return realSymbolFont ? SuitGlyphStyle::SymbolFont : SuitGlyphStyle::Unicode;
}

SuitGlyphStyle systemSuitGlyphStyle() {
    QFont symbol(kSymbolFamily);
    symbol.setPixelSize(kCardBoxPixelHeight);
    const QString resolved = QFontInfo(symbol).family();
    const bool symbolFace = QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol);
    return suitGlyphStyleFor(resolved, symbolFace);
}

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
    switch (phase) {
    case HandPhase::PreFlop:
        return 1;
    case HandPhase::Flop:
        return 2;
    case HandPhase::Turn:
        return 3;
    case HandPhase::River:
        return 4;
    case HandPhase::None:
        break;
    }
    return 0;
}

void drawHoleCards(CardTextBox& box, const CardSet& holeCards, SuitGlyphStyle style) {
    box.clear();
    const Card first = CardSetGet(holeCards, 0);
    if (getCardRankChar(first).empty()) {
        return;
    }
    const Card second = CardSetGet(holeCards, 1);
    box.showLine(cardText(first, style) + cardText(second, style));
    formatCard(box, 0, first);
    formatCard(box, 1, second);
}

void drawBoard(CardTextBox& box, const CardSet& boardCards, HandPhase phase, SuitGlyphStyle style) {
    const int phaseNo = phaseNumber(phase);
    QString line;
    for (std::size_t position = 0; position < 5; ++position) {
        line += cardText(CardSetGet(boardCards, position), style);
    }
    box.showLine(line);
    // The flop's three cards, then the turn, then the river, as far as the hand has come.
    const int formattedCards = phaseNo > 1 ? phaseNo + 1 : 0;
    for (int index = 0; index < formattedCards; ++index) {
        formatCard(box, index, CardSetGet(boardCards, static_cast<std::size_t>(index)));
    }
}
