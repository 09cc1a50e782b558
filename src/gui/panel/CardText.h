// How the table panel writes cards: rank letter and suit glyph per card, hearts and diamonds
// in red, and the per-position fonts of the hole-cards and board boxes.
#pragma once

#include "cards/CardSet.h"
#include "cards/HandPhase.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

class CardTextBox;

// Which characters draw the suits. The "Symbol" font draws them at codes 167..170; where no
// real "Symbol" font is installed (the font system would hand us some other face under that
// name), the Unicode suit characters are drawn from a font that has them.
enum class SuitGlyphStyle { SymbolFont, Unicode };

// The decision: symbol codes only when the face picked for "Symbol" really is the symbol font
// of that name, that is, the resolved family is "Symbol" and it is a symbol-encoded face.
SuitGlyphStyle suitGlyphStyleFor(const QString& resolvedFamily, bool symbolFace);
// The decision for this system's fonts.
SuitGlyphStyle systemSuitGlyphStyle();

// "c", "d", "h", "s" to the glyph of club, diamond, heart, spade; anything else to nothing.
QString SuitGlyph(const std::string& suitLetter, SuitGlyphStyle style);

// The base font of the card boxes: "Symbol" (or the Unicode fallback face), 12 pixels high.
QFont cardBoxFont(SuitGlyphStyle style);
// Rank letters: "Arial", 8 points, bold.
QFont rankLetterFont();
// Suit glyphs keep the box's face at this size.
inline constexpr int kSuitGlyphPointSize = 9;
// Hearts and diamonds.
QColor redSuitColor();

// 1 for PreFlop, 2 for Flop, 3 for Turn, 4 for River, 0 for None.
int phaseNumber(HandPhase phase);

// The hole-cards box: rank letter and glyph of hole cards 0 and 1, or empty while hole card 0
// has no rank.
void drawHoleCards(CardTextBox& box, const CardSet& holeCards, SuitGlyphStyle style);
// The board box: five positions, a missing card drawn as the club glyph alone; only the cards
// of the streets the phase has reached get their fonts and colours.
void drawBoard(CardTextBox& box, const CardSet& boardCards, HandPhase phase, SuitGlyphStyle style);
