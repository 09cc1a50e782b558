#include "app/CardBoxText.h"

#include "cards/Card.h"
#include "monitor/TableInfo.h"

#include <cctype>

namespace {

bool isRed(Card card) {
    const std::string suit = cardSuitChar(card);
    return suit == "h" || suit == "d";
}

// Appends a card's characters in the base font: its upper-cased rank letter (none for the
// empty card) and its glyph.
void appendCard(CardBoxLine& line, Card card) {
    for (const char letter : cardRankChar(card)) {
        line.push_back(
            {static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter))),
             CardCharKind::Plain, false});
    }
    if (const unsigned char glyph = suitGlyphCode(cardSuitChar(card)); glyph != 0) {
        line.push_back({glyph, CardCharKind::Plain, false});
    }
}

// Formats card i of the list at positions 2i and 2i + 1, whatever stands there: the rank
// font and the glyph size by position, both red for a heart or a diamond.
void formatCards(CardBoxLine& line, const CardSet& cards, int count) {
    for (int index = 0; index < count; ++index) {
        const bool red = isRed(cardSetGet(cards, static_cast<std::size_t>(index)));
        for (int offset = 0; offset < 2; ++offset) {
            const auto position = static_cast<std::size_t>(2 * index + offset);
            if (position < line.size()) {
                line[position].Kind =
                    offset == 0 ? CardCharKind::RankLetter : CardCharKind::SuitGlyph;
                line[position].Red = red;
            }
        }
    }
}

} // namespace

unsigned char suitGlyphCode(const std::string& suitLetter) {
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

int PhaseNumber(HandPhase phase) {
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

CardBoxLine holeCardsLine(const CardSet& holeCards) {
    CardBoxLine line;
    const Card first = cardSetGet(holeCards, 0);
    if (cardRankChar(first).empty()) {
        return line;
    }
    appendCard(line, first);
    appendCard(line, cardSetGet(holeCards, 1));
    formatCards(line, holeCards, 2);
    return line;
}

CardBoxLine boardLine(const CardSet& boardCards, HandPhase phase) {
    CardBoxLine line;
    for (std::size_t position = 0; position < 5; ++position) {
        appendCard(line, cardSetGet(boardCards, position));
    }
    // The flop's three cards, then the turn, then the river, as far as the hand has come.
    const int phaseNo = PhaseNumber(phase);
    formatCards(line, boardCards, phaseNo > 1 ? phaseNo + 1 : 0);
    return line;
}

std::string cardBoxCodes(const CardBoxLine& line) {
    std::string codes;
    for (const CardBoxChar& character : line) {
        codes.push_back(static_cast<char>(character.Code));
    }
    return codes;
}
