// The per-table deck: turns the dealer's two-letter card texts into cards and marks each card
// it hands out as dealt. It does not shuffle; it is a lookup table with a "seen" mark per card.
#pragma once

#include "cards/Card.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Position (from 0) of the first entry equal to text under ASCII case-insensitive comparison;
// -1 when there is none. Bytes outside A-Z/a-z must match exactly.
int indexOfText(std::string_view text, std::span<const std::string_view> list);
int indexOfText(std::string_view text, std::span<const std::string> list);

// Card texts in slot order: a text's position here is its slot index in CardDeck. Each suit runs
// ace, 2, ..., king; the suits follow as clubs, diamonds, hearts, spades.
inline constexpr std::array<std::string_view, 52> kDeckCardTexts = {
    "ac", "2c", "3c", "4c", "5c", "6c", "7c", "8c", "9c", "tc", "jc", "qc", "kc",
    "ad", "2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d", "td", "jd", "qd", "kd",
    "ah", "2h", "3h", "4h", "5h", "6h", "7h", "8h", "9h", "th", "jh", "qh", "kh",
    "as", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s", "ts", "js", "qs", "ks"};

// One monitor's deck. Used only by that monitor's thread, so it has no lock.
class CardDeck {
public:
    static constexpr int kNoCardIndex = 999;
    static constexpr std::size_t kSlotCount = 52;

    // A new deck is already full and unmarked, as after Reset.
    CardDeck();

    // Refills all 52 slots in their fixed order with the dealt flag cleared.
    void reset();
    // Slot index 0..51 of a card text, or kNoCardIndex (999) when the text names no card.
    int cardIndex(std::string_view text) const;
    // Marks the named card as dealt and returns it, dealt flag included. Dealing a card twice
    // returns the same value again. A text that names no card changes no slot and gives the
    // empty card (kNoCard, rank code 0), which the card lists already treat as "not there".
    Card dealCard(std::string_view text);
    // The card in slot index; the empty card for an index past the deck.
    Card slot(std::size_t index) const;

private:
    std::array<Card, kSlotCount> m_slots{};
};

// The deck is the 52 slots and nothing else.
static_assert(sizeof(CardDeck) == CardDeck::kSlotCount * sizeof(Card));
