#include "app/CardBoxText.h"

#include "cards/Card.h"
#include "monitor/TableInfo.h"

#include <cctype>

namespace {

bool isRed(Card card) {
    const std::string suit = getCardSuitChar(card);
    return suit == "h" || suit == "d";
}

// Appends a card's characters: its upper-cased rank letter (none for the empty card) and its
// glyph, formatted when asked.
void appendCard(CardBoxLine& line, Card card, bool formatted) {
    const std::string rank = getCardRankChar(card);
    const bool red = formatted && isRed(card);
    for (const char letter : rank) {
        line.push_back(
            {static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter))),
             formatted ? CardCharKind::RankLetter : CardCharKind::Plain, red});
    }
    if (const unsigned char glyph = SuitGlyphCode(getCardSuitChar(card)); glyph != 0) {
        line.push_back({glyph, formatted ? CardCharKind::SuitGlyph : CardCharKind::Plain, red});
    }
}

} // namespace

unsigned char SuitGlyphCode(const std::string& suitLetter) {
    if (suitLetter == "c") {
        return kClubGlyph;
    }
    if (suitLetter == "d") {
        return kDiamondGlyph;
    }
    if (suitLetter == "h") {
        return kHeartGlyph;
    }
    if (suitLetter == "s") {
        return kSpadeGlyph;
    }
    return 0;
}

int PhaseNumber(const std::string& phase) {
    if (phase == kPhasePreFlop) {
        return 1;
    }
    if (phase == kPhaseFlop) {
        return 2;
    }
    if (phase == kPhaseTurn) {
        return 3;
    }
    if (phase == kPhaseRiver) {
        return 4;
    }
    return 0;
}

CardBoxLine HoleCardsLine(const CardSet& holeCards) {
    CardBoxLine line;
    const Card first = CardSetGet(holeCards, 0);
    if (getCardRankChar(first).empty()) {
        return line;
    }
    appendCard(line, first, true);
    appendCard(line, CardSetGet(holeCards, 1), true);
    return line;
}

CardBoxLine BoardLine(const CardSet& boardCards, const std::string& phase) {
    const int phaseNo = PhaseNumber(phase);
    // The flop's three cards, then the turn, then the river, as far as the hand has come.
    const int formattedCards = phaseNo > 1 ? phaseNo + 1 : 0;
    CardBoxLine line;
    for (int position = 0; position < 5; ++position) {
        appendCard(line, CardSetGet(boardCards, static_cast<std::size_t>(position)),
                   position < formattedCards);
    }
    return line;
}

std::string CardBoxCodes(const CardBoxLine& line) {
    std::string codes;
    for (const CardBoxChar& character : line) {
        codes.push_back(static_cast<char>(character.Code));
    }
    return codes;
}
