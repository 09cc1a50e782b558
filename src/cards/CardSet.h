// A growable list of cards: a table's hole cards or its board.
#pragma once

#include "cards/Card.h"

#include <cstddef>
#include <vector>

struct CardSet {
    std::vector<Card> Cards;
};

void cardSetAdd(CardSet& set, Card card);
// Zeroes every card before emptying the list.
void cardSetClear(CardSet& set);
int cardSetCount(const CardSet& set);
// The card at a 0-based index; the empty card 0 past the end.
Card cardSetGet(const CardSet& set, std::size_t index);
