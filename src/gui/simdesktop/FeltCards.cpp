// Rich text for cards in the table windows.
#include "gui/simdesktop/FeltCards.h"

#include <iterator>

namespace {

constexpr char16_t kSuitSymbols[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
const QString kRed = QStringLiteral("#c8102e");

} // namespace

QString CardRankLetter(Card card) {
    static const QString letters[] = {"",  "2", "3", "4", "5", "6", "7",
                                      "8", "9", "T", "J", "Q", "K", "A"};
    const std::uint32_t rank = cardRankCode(card);
    return rank < std::size(letters) ? letters[rank] : QString();
}

QString CardSuitSymbol(Card card) {
    const std::uint32_t suit = cardSuitCode(card);
    return suit < std::size(kSuitSymbols) ? QString(QChar(kSuitSymbols[suit])) : QString();
}

bool IsRedSuit(Card card) {
    const std::uint32_t suit = cardSuitCode(card);
    return suit == 1 || suit == 2;
}

QString SuitSymbolHtml(Card card) {
    const QString symbol = CardSuitSymbol(card);
    if (symbol.isEmpty()) {
        return symbol;
    }
    return IsRedSuit(card) ? QStringLiteral("<font color=\"%1\">%2</font>").arg(kRed, symbol)
                           : symbol;
}

QString CardFaceHtml(Card card) {
    return QStringLiteral("<span style=\"background-color:#ffffff; color:%1\">&nbsp;%2%3&nbsp;"
                          "</span>")
        .arg(IsRedSuit(card) ? kRed : QStringLiteral("#000000"), CardRankLetter(card),
             CardSuitSymbol(card));
}

QString CardBackHtml() {
    return QStringLiteral("<span style=\"background-color:#1d3f8f; color:#1d3f8f\">"
                          "&nbsp;##&nbsp;</span>");
}
