// The English names of hands ("Pair of Aces", "Full House: Kings over Fives") shown on a table's
// panel after the flop. A name depends only on the HandValue, never on the cards.
#pragma once

#include "cards/HandEvaluator.h"
#include "cards/HandValue.h"

#include <cstdint>
#include <string>

// The rank word ("Two" .. "Ace"; nibble 1 is the low ace, also "Ace") of position 1..5 of value.
// Errors come back as the text itself: "getCardRankName: Rating Error." for a position outside
// 1..5, "getCardRankName: Rank Error - <nibble>" for a nibble of 0 or 15.
std::string cardRankName(std::uint32_t value, std::uint8_t position);

// The name of the record's value; "a5CardGetHandName: Error." for a category of 10 to 15.
std::string a5CardGetHandName(const R5CardHand& hand);
std::string a6CardGetHandName(const R6CardHand& hand);
std::string a7CardGetHandName(const R7CardHand& hand);
