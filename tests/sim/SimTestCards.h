// Card helpers for the simulated room's tests: "As" -> card, and a deck stacked so that a
// hand deals known cards.
#pragma once

#include "cards/Card.h"
#include "support/CardTexts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

inline Card C(std::string_view text) {
    return cardtest::card(text);
}

// A deck for a hand whose button is on seat `button` of `seats` seats, all playing: hole[i]
// goes to seat i, then the burn cards and the five board cards in the order the engine deals
// them. Unused positions hold the remaining cards.
inline std::array<Card, 52> stackedDeck(int seats, int button,
                                        const std::vector<std::array<Card, 2>>& hole,
                                        const std::vector<Card>& board) {
    std::vector<Card> order;
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= seats; ++i) {
            order.push_back(hole.at(static_cast<std::size_t>((button + i) % seats))[round]);
        }
    }
    const Card burn = kNoCard;
    order.insert(order.end(), {burn, board.at(0), board.at(1), board.at(2), burn, board.at(3), burn,
                               board.at(4)});
    std::vector<Card> rest;
    for (std::uint32_t suit = 0; suit < 4; ++suit) {
        for (std::uint32_t rank = 1; rank <= 13; ++rank) {
            const Card card = makeCard(rank, suit);
            if (std::find(order.begin(), order.end(), card) == order.end()) {
                rest.push_back(card);
            }
        }
    }
    std::array<Card, 52> deck{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        if (i < order.size() && order[i] != kNoCard) {
            deck[i] = order[i];
        } else {
            deck[i] = rest.at(next++);
        }
    }
    return deck;
}
