// The packed strength of a poker hand: one integer, greater is better, equal for hands of equal
// strength, so hands are compared with plain integer comparison.
#pragma once

#include <cstdint>

// HandValue: always positive, built from a category and five rank nibbles.
//
//   bits 24-31  0
//   bits 20-23  category 0..9 (HandCategory)
//   bits 16-19  position 5, the most significant card
//   bits 12-15  position 4
//   bits  8-11  position 3
//   bits  4-7   position 2
//   bits  0-3   position 1, the least significant card
//
// Each position holds a face value: rank code + 1, so 2 for a two up to 14 for an ace, and 1 for
// an ace played low in the five-high straight (or for an empty card, rank code 0). The category
// sits above every nibble and the nibbles are filled from the most significant card down, so the
// integer order is the poker order, kickers included. Suits never enter the value.
//
// What positions 5..1 hold per category:
//   NoPair, Flush          the five ranks, highest to lowest
//   OnePair                pair, pair, then the other three highest to lowest
//   TwoPairs               higher pair twice, lower pair twice, the fifth card
//   ThreeOfAKind           triple three times, then the other two highest to lowest
//   Straight, StraightFlush the five ranks, highest to lowest (A-2-3-4-5 is 5, 4, 3, 2, 1)
//   FullHouse              triple three times, pair twice
//   FourOfAKind            quadruple four times, the fifth card
//   RoyalFlush             14, 13, 12, 11, 10
//
// Worked example: three kings and two aces. Category FullHouse (6) goes to bits 20-23; the king
// (face value 13 = 0xD) fills positions 5, 4 and 3, the ace (14 = 0xE) positions 2 and 1:
//   6 << 20 | 0xD << 16 | 0xD << 12 | 0xD << 8 | 0xE << 4 | 0xE = 0x6DDDEE.
using HandValue = std::int32_t;

enum class HandCategory : std::uint32_t {
    NoPair = 0,
    OnePair = 1,
    TwoPairs = 2,
    ThreeOfAKind = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourOfAKind = 7,
    StraightFlush = 8,
    RoyalFlush = 9,
};

inline constexpr int kHandCategoryShift = 20;
inline constexpr int kHandPosition1Shift = 0;
inline constexpr int kHandPosition2Shift = 4;
inline constexpr int kHandPosition3Shift = 8;
inline constexpr int kHandPosition4Shift = 12;
inline constexpr int kHandPosition5Shift = 16;
inline constexpr std::uint32_t kHandNibbleMask = 0xFu;

// The shift of position 1..5 (position 1 is the least significant card).
constexpr int handPositionShift(int position) {
    return (position - 1) * 4;
}

// Bits 20-23 of a value, 0..15; only 0..9 are real categories.
constexpr std::uint32_t handCategoryBits(HandValue value) {
    return (static_cast<std::uint32_t>(value) >> kHandCategoryShift) & kHandNibbleMask;
}
