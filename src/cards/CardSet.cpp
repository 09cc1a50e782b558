/*
 * Keeps cards in the order they were added, duplicates included.
 */
#include "cards/CardSet.h"

#include <algorithm>

void cardSetAdd(CardSet& set, Card card) {
    set.Cards.push_back(card);
}

void cardSetClear(CardSet& set) {
    // clear() alone would leave the old codes in the vector's storage.
    std::fill(set.Cards.begin(), set.Cards.end(), kNoCard);
    set.Cards.clear();
}

int cardSetCount(const CardSet& set) {
    return static_cast<int>(set.Cards.size());
}

Card cardSetGet(const CardSet& set, std::size_t index) {
    return index < set.Cards.size() ? set.Cards[index] : kNoCard;
}
