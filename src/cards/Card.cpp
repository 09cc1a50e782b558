// Reading the parts of a card code: face value, rank letter, suit letter, suit comparison.
#include "cards/Card.h"

namespace {
constexpr const char* kRankLetters[] = {"2", "3", "4", "5", "6", "7", "8",
                                        "9", "t", "j", "q", "k", "a"};
constexpr const char* kSuitLetters[] = {"c", "d", "h", "s"};
} // namespace

int CardValue(Card card) {
    const auto rank = cardRankCode(card);
    return rank >= 1 && rank <= 13 ? static_cast<int>(rank) + 1 : 0;
}

std::string cardRankChar(Card card) {
    const auto rank = cardRankCode(card);
    return rank >= 1 && rank <= 13 ? kRankLetters[rank - 1] : "";
}

std::string cardSuitChar(Card card) {
    const auto suit = cardSuitCode(card);
    return suit <= 3 ? kSuitLetters[suit] : "";
}

bool SameSuit(Card a, Card b) {
    return cardSuitCode(a) == cardSuitCode(b);
}
