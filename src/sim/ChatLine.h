// One line of a table's chat as the room produces it, before it is written in a client's
// page format: the dealer's lines (with cards kept as cards) and the players' chat.
#pragma once

#include "cards/Card.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A run of text, or one card (Card != kNoCard).
struct ChatPiece {
    std::string Text;
    Card CardValue = kNoCard;
};

struct ChatLine {
    bool FromDealer = true;
    std::string Speaker; // the player's screen name; empty for the dealer
    std::vector<ChatPiece> Pieces;
};

// A dealer line of plain text.
ChatLine dealerLine(std::string text);
// A dealer line: the text, then the cards separated by blanks ("The flop is " + 3 cards).
ChatLine dealerCardsLine(std::string text, std::initializer_list<Card> cards);
ChatLine dealerCardsLine(std::string text, const std::vector<Card>& cards);
// A player's chat line; the text is as the player typed it (not yet escaped).
ChatLine playerLine(std::string speaker, std::string text);

// Amounts are whole cents. Cash: "$0.50", "$1", "$12.25"; tournament chips: "1500".
std::string formatAmount(std::int64_t cents, bool chips);
