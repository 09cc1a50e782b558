// The bots' play: a rough strength of the hand, and a seeded choice between folding,
// checking, calling, betting and raising that leans on it. Not good poker, but it fills pots,
// reaches showdowns and lets hands end early, as real tables do.
#pragma once

#include "sim/HandEngine.h"
#include "sim/SeededRandom.h"

#include <array>
#include <vector>

// What a seat sees when it is to act.
struct BotView {
    std::array<Card, 2> Hole{};
    std::vector<Card> Board;
    Street CurrentStreet = Street::PreFlop;
    bool CanCheck = false;
    std::int64_t ToCall = 0;
    std::int64_t Pot = 0;
    std::int64_t CurrentBet = 0;
    std::int64_t MinRaiseTo = 0;
    std::int64_t MaxRaiseTo = 0;
    std::int64_t BigBlind = 0;
    int RaisesThisStreet = 0;
};

// 0 (hopeless) .. 1 (the nuts, roughly): before the flop from the two cards, after it from
// the category of the best hand with the board.
double roughStrength(const std::array<Card, 2>& hole, const std::vector<Card>& board);

// The view of the seat to act at this moment of the engine's hand.
BotView viewForSeat(const HandEngine& engine, int seat);

Move decideBotMove(const BotView& view, RoomRandom& random);
