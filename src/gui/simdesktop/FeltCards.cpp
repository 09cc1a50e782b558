// Rich text for cards in the table windows.
#include "gui/simdesktop/FeltCards.h"

#include <iterator>

namespace {

// Indexed by suit code: 0 club, 1 diamond, 2 heart, 3 spade. isRedSuit relies on this order.
constexpr char16_t kSuitSymbols[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
const QString kRed = QStringLiteral("#c8102e");

} // namespace

QString cardRankLetter(Card card) {
    // Indexed by rank code, where 0 is no card: 1 gives "2", 9 gives "T" and 13 gives "A". Higher
    // codes give an empty string.
    static const QString letters[] = {"",  "2", "3", "4", "5", "6", "7",
                                      "8", "9", "T", "J", "Q", "K", "A"};
    const std::uint32_t rank = cardRankCode(card);
    return rank < std::size(letters) ? letters[rank] : QString();
}

QString cardSuitSymbol(Card card) {
    const std::uint32_t suit = cardSuitCode(card);
    return suit < std::size(kSuitSymbols) ? QString(QChar(kSuitSymbols[suit])) : QString();
}

bool isRedSuit(Card card) {
    const std::uint32_t suit = cardSuitCode(card);
    return suit == 1 || suit == 2;
}

QString suitSymbolHtml(Card card) {
    const QString symbol = cardSuitSymbol(card);
    // Returns early so that no empty font element is produced.
    if (symbol.isEmpty()) {
        return symbol;
    }
    return isRedSuit(card) ? QStringLiteral("<font color=\"%1\">%2</font>").arg(kRed, symbol)
                           : symbol;
}

QString cardFaceHtml(Card card) {
    // Without a card only the two blanks remain, on white.
    return QStringLiteral("<span style=\"background-color:#ffffff; color:%1\">&nbsp;%2%3&nbsp;"
                          "</span>")
        .arg(isRedSuit(card) ? kRed : QStringLiteral("#000000"), cardRankLetter(card),
             cardSuitSymbol(card));
}

QString cardBackHtml() {
    // The text has the background's colour, so the signs vanish but still give the back its width.
    return QStringLiteral("<span style=\"background-color:#1d3f8f; color:#1d3f8f\">"
                          "&nbsp;##&nbsp;</span>");
}
