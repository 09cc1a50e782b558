// The card code shared by every subsystem, and the small functions that read it.
#pragma once

#include <cstdint>
#include <string>

// One card in 32 bits, lowest byte first:
//   byte 0  rank code 1..13 for 2,3,...,K,A (rank code = face value - 1; 0 = no card)
//   byte 1  suit code 0 clubs, 1 diamonds, 2 hearts, 3 spades
//   byte 2  reserved, always 0
//   byte 3  dealt flag: 1 once the card was taken out of a deck with CardDeck::dealCard
// So the ace of spades taken from a deck is 0x0100030D. Compare ranks with CardValue and
// suits with SameSuit, never the whole integer.
using Card = std::uint32_t;

inline constexpr Card kNoCard = 0;
inline constexpr Card kDealtFlag = 0x01000000u;

constexpr std::uint32_t cardRankCode(Card card) {
    return card & 0xFFu;
}
constexpr std::uint32_t cardSuitCode(Card card) {
    return (card >> 8) & 0xFFu;
}
constexpr Card makeCard(std::uint32_t rankCode, std::uint32_t suitCode) {
    return (rankCode & 0xFFu) | ((suitCode & 0xFFu) << 8);
}

// Face value 2..14 (ace high); 0 for a rank code outside 1..13.
int CardValue(Card card);
// "2".."9", "t", "j", "q", "k", "a"; empty for a rank code outside 1..13.
std::string cardRankChar(Card card);
// "c", "d", "h", "s"; empty for a suit code outside 0..3.
std::string cardSuitChar(Card card);
// Compares the suit bytes only.
bool SameSuit(Card a, Card b);
