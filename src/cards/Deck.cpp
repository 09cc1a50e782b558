// The per-table deck and the case-insensitive text lookup it is built on.
#include "cards/Deck.h"

#include "common/text/AsciiText.h"

namespace {

// One body for both list types, so the two overloads cannot differ in how they compare.
template <typename Entry> int indexOfTextIn(std::string_view text, std::span<const Entry> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (equalsCaseless(text, list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

int indexOfText(std::string_view text, std::span<const std::string_view> list) {
    return indexOfTextIn(text, list);
}

int indexOfText(std::string_view text, std::span<const std::string> list) {
    return indexOfTextIn(text, list);
}

CardDeck::CardDeck() {
    reset();
}

void CardDeck::reset() {
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        // Must match the order of kDeckCardTexts, since dealCard uses a text's position there as
        // the slot. Slot 14 gives rank code 1 and suit 1, the two of diamonds, and entry 14 is
        // "2d"; slot 39 gives remainder 0, so code 13, and suit 3, matching "as".
        const auto rankInSuit = static_cast<std::uint32_t>(i % 13);
        const auto rankCode = rankInSuit == 0 ? 13u : rankInSuit; // each suit starts with its ace
        m_slots[i] = makeCard(rankCode, static_cast<std::uint32_t>(i / 13));
    }
}

int CardDeck::cardIndex(std::string_view text) const {
    const int index = indexOfText(text, std::span<const std::string_view>(kDeckCardTexts));
    return index >= 0 ? index : kNoCardIndex;
}

Card CardDeck::dealCard(std::string_view text) {
    const int index = cardIndex(text);
    if (index == kNoCardIndex) {
        return kNoCard;
    }
    // A reference, so that the mark stays in the deck; setting the flag again changes nothing.
    Card& slot = m_slots[static_cast<std::size_t>(index)];
    slot |= kDealtFlag;
    return slot;
}

Card CardDeck::slot(std::size_t index) const {
    return index < kSlotCount ? m_slots[index] : kNoCard;
}
