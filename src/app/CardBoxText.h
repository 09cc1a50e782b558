// What the table panel's card boxes show, character by character: the text and which
// characters take the rank-letter font, the suit-glyph size and the red colour. Each front end
// draws these runs with its own text boxes.
#pragma once

#include "cards/CardSet.h"
#include "cards/HandPhase.h"

#include <string>
#include <vector>

// Codes at which the symbol font draws the suits.
inline constexpr unsigned char kClubGlyph = 167;
inline constexpr unsigned char kDiamondGlyph = 168;
inline constexpr unsigned char kHeartGlyph = 169;
inline constexpr unsigned char kSpadeGlyph = 170;

enum class CardCharKind {
    Plain,      // the box's base font and colour (the board's placeholders)
    RankLetter, // "Arial", 8 points, bold
    SuitGlyph,  // the box's symbol font at 9 points
};

struct CardBoxChar {
    unsigned char Code = 0; // a rank letter, or a glyph code of the symbol font
    CardCharKind Kind = CardCharKind::Plain;
    bool Red = false; // hearts and diamonds
};

using CardBoxLine = std::vector<CardBoxChar>;

// The glyph code for a suit letter ("c", "d", "h", "s"); 0 for anything else.
unsigned char suitGlyphCode(const std::string& suitLetter);

// 1 before the flop, 2 on the flop, 3 on the turn, 4 on the river, 0 before a hand.
int PhaseNumber(HandPhase phase);

// The hole-cards box: rank letter and glyph of hole cards 0 and 1; empty while hole card 0
// has no rank. Formatting goes by position (card i at 2i and 2i + 1): a missing second card
// adds only the club glyph, which then takes the rank letter's font.
CardBoxLine holeCardsLine(const CardSet& holeCards);
// The board box: five positions, a missing card shown as the club glyph alone; only the
// cards of the streets the phase has reached are formatted, by position as above.
CardBoxLine boardLine(const CardSet& boardCards, HandPhase phase);

// The codes alone, as one 8-bit text.
std::string cardBoxCodes(const CardBoxLine& line);
