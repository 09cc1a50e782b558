// Test helper: cards from their texts ("as kd 5h", either case), taken from a fresh deck's
// table so the tests read like the hands they describe.
#pragma once

#include "cards/Card.h"
#include "cards/CardSet.h"
#include "cards/Deck.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cardtest {

// The undealt card of a text; throws for a text that names no card so a typo in a table of
// cases fails loudly instead of becoming the empty card.
inline Card card(std::string_view text) {
    const CardDeck deck;
    const int index = deck.cardIndex(text);
    if (index == CardDeck::kNoCardIndex) {
        throw std::invalid_argument("no such card: " + std::string(text));
    }
    return deck.slot(static_cast<std::size_t>(index));
}

// N cards from a space-separated list; "--" stands for the empty card (rank code 0).
template <std::size_t N> std::array<Card, N> cards(std::string_view texts) {
    std::array<Card, N> result{};
    std::istringstream in{std::string(texts)};
    std::string text;
    std::size_t count = 0;
    while (in >> text) {
        if (count == N) {
            throw std::invalid_argument("too many cards: " + std::string(texts));
        }
        result[count++] = text == "--" ? kNoCard : card(text);
    }
    if (count != N) {
        throw std::invalid_argument("too few cards: " + std::string(texts));
    }
    return result;
}

// A card set of the texts in order (hole cards higher first, as the monitor keeps them).
inline CardSet cardSet(std::initializer_list<std::string_view> texts) {
    CardSet set;
    for (const std::string_view text : texts) {
        cardSetAdd(set, card(text));
    }
    return set;
}

} // namespace cardtest
