// Evaluation of five cards, and of the best five out of six or seven, into a HandValue.
// No state, no allocation and no lookup tables: any thread may evaluate its own records.
#pragma once

#include "cards/Card.h"
#include "cards/HandValue.h"

#include <array>
#include <cstdint>

// The records are filled by the caller (hole cards first, then the board in the order dealt);
// evaluation writes only Value and leaves the cards as they were.
struct R5CardHand {
    std::array<Card, 5> Cards{};
    HandValue Value = 0;
};

struct R6CardHand {
    std::array<Card, 6> Cards{};
    HandValue Value = 0;
};

struct R7CardHand {
    std::array<Card, 7> Cards{};
    HandValue Value = 0;
};

// Stores the value of the five cards. The input is not checked: an empty card (rank code 0) ranks
// below the two and packs as face value 1; repeated cards are evaluated like any others.
void a5CardEvaluate(R5CardHand& hand);
// Store the greatest value over the 6 (21) five-card subsets.
void a6CardEvaluate(R6CardHand& hand);
void a7CardEvaluate(R7CardHand& hand);

// Packs rank codes r1..r5 (positions 1..5) and a category. Each rank code + 1 goes into its
// nibble; a face value above 15 would not fit and is cut to its low four bits.
HandValue packHandValue(std::uint32_t r1, std::uint32_t r2, std::uint32_t r3, std::uint32_t r4,
                        std::uint32_t r5, HandCategory category);
