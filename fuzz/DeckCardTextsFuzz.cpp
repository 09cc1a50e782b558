// Card texts into the deck. Input: card texts, one per line; an empty line refills the deck.
// After every deal: a text that names no card gives the empty card and changes no slot; one
// that names a card marks that slot alone, and dealing it again gives the same card.
#include "FuzzSupport.h"

#include "cards/Card.h"
#include "cards/Deck.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace {

using Slots = std::array<Card, CardDeck::kSlotCount>;

Slots slotsOf(const CardDeck& deck) {
    Slots slots{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = deck.slot(i);
    }
    return slots;
}

std::string asciiCase(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        } else if (!upper && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return out;
}

// A new deck is full and in its fixed order: each slot holds the card its text names, unmarked.
Slots freshDeckSlots() {
    const Slots slots = slotsOf(CardDeck());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        FUZZ_CHECK((slots[i] & kDealtFlag) == 0);
        FUZZ_CHECK(cardRankChar(slots[i]) + cardSuitChar(slots[i]) == kDeckCardTexts[i]);
    }
    return slots;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Slots freshSlots = freshDeckSlots();

    CardDeck deck;
    std::bitset<CardDeck::kSlotCount> dealt;
    for (const std::string_view text : splitFuzzInput(fuzzInputText(data, size), '\n', size + 1)) {
        if (text.empty()) {
            deck.reset();
            dealt.reset();
            FUZZ_CHECK(slotsOf(deck) == freshSlots);
            continue;
        }
        const Slots before = slotsOf(deck);
        const int index = deck.cardIndex(text);
        // Names match without regard to ASCII case.
        FUZZ_CHECK(deck.cardIndex(asciiCase(text, true)) == index);
        FUZZ_CHECK(deck.cardIndex(asciiCase(text, false)) == index);

        const Card card = deck.dealCard(text);
        const Slots after = slotsOf(deck);
        if (index == CardDeck::kNoCardIndex) {
            FUZZ_CHECK(card == kNoCard);
            FUZZ_CHECK(after == before);
            FUZZ_CHECK(std::find(kDeckCardTexts.begin(), kDeckCardTexts.end(),
                                 asciiCase(text, false)) == kDeckCardTexts.end());
            continue;
        }
        FUZZ_CHECK(index >= 0 && index < static_cast<int>(CardDeck::kSlotCount));
        const auto slot = static_cast<std::size_t>(index);
        FUZZ_CHECK(kDeckCardTexts[slot] == asciiCase(text, false));
        FUZZ_CHECK(card == after[slot]);
        FUZZ_CHECK(card == (freshSlots[slot] | kDealtFlag));
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i != slot) {
                FUZZ_CHECK(after[i] == before[i]);
            }
        }
        // A card is dealt once: the second deal finds it marked and gives the same card.
        FUZZ_CHECK(deck.dealCard(text) == card);
        FUZZ_CHECK(slotsOf(deck) == after);
        dealt.set(slot);

        std::size_t marked = 0;
        for (const Card c : after) {
            marked += (c & kDealtFlag) != 0 ? 1 : 0;
        }
        FUZZ_CHECK(marked == dealt.count());
    }
    return 0;
}
