// Building hand names from the category and rank nibbles of a HandValue.
#include "cards/HandNames.h"

#include <array>
#include <string_view>

namespace {

// Indexed by face value. Index 0 is a placeholder that cardRankName never reads, since it turns
// away nibbles 0 and 15 first.
constexpr std::array<std::string_view, 15> kRankWords = {"",     "Ace",  "Two",   "Three", "Four",
                                                         "Five", "Six",  "Seven", "Eight", "Nine",
                                                         "Ten",  "Jack", "Queen", "King",  "Ace"};

// The suffix goes by the word, not the nibble, so an error text in a word's place gets "s".
std::string plural(const std::string& word) {
    return word + (word == "Six" ? "es" : "s");
}

// Relies on the packing order: the largest group starts at position 5, the lower of two pairs sits
// at 3 and a full house's pair at 2. So 0x6DDDEE reads as "Full House: Kings over Aces".
std::string handName(HandValue value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const auto word = [bits](std::uint8_t position) { return cardRankName(bits, position); };
    switch (static_cast<HandCategory>(handCategoryBits(value))) {
    case HandCategory::NoPair:
        // Hands that differ only in positions 3 to 1 share this name.
        return "No Pair: " + word(5) + ", " + word(4) + " High";
    case HandCategory::OnePair:
        return "Pair of " + plural(word(5));
    case HandCategory::TwoPairs:
        return "Two Pairs: " + plural(word(5)) + " and " + plural(word(3));
    case HandCategory::ThreeOfAKind:
        return "Three " + plural(word(5));
    case HandCategory::Straight:
        return word(5) + " High Straight";
    case HandCategory::Flush:
        return word(5) + " High Flush";
    case HandCategory::FullHouse:
        return "Full House: " + plural(word(5)) + " over " + plural(word(2));
    case HandCategory::FourOfAKind:
        return "Four " + plural(word(5));
    case HandCategory::StraightFlush:
        return word(5) + " High Straight Flush";
    case HandCategory::RoyalFlush:
        return "Royal Flush";
    default:
        return "a5CardGetHandName: Error.";
    }
}

} // namespace

std::string cardRankName(std::uint32_t value, std::uint8_t position) {
    // Tested before the shift is worked out: position 0 would give a shift of -4, which is
    // undefined.
    if (position < 1 || position > 5) {
        return "getCardRankName: Rating Error.";
    }
    const std::uint32_t nibble = (value >> handPositionShift(position)) & kHandNibbleMask;
    if (nibble == 0 || nibble == 15) {
        return "getCardRankName: Rank Error - " + std::to_string(nibble);
    }
    return std::string(kRankWords[nibble]);
}

std::string a5CardGetHandName(const R5CardHand& hand) {
    // A record still at its initial Value 0 is named as a no-pair hand, with "getCardRankName:
    // Rank Error - 0" in place of both ranks.
    return handName(hand.Value);
}

std::string a6CardGetHandName(const R6CardHand& hand) {
    return handName(hand.Value);
}

std::string a7CardGetHandName(const R7CardHand& hand) {
    return handName(hand.Value);
}
