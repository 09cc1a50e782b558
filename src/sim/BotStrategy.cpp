// The bots' decisions.
#include "sim/BotStrategy.h"

#include "cards/HandEvaluator.h"

#include <algorithm>
#include <cmath>

// Before the flop, strength grows with the card values; from the flop on, only the hand's category
// counts, except for an unpaired hand. The thresholds in decideBotMove are tuned to this scale, so
// changing a number here changes how often bots bet, call and fold.
double roughStrength(const std::array<Card, 2>& hole, const std::vector<Card>& board) {
    const int high = std::max(CardValue(hole[0]), CardValue(hole[1]));
    const int low = std::min(CardValue(hole[0]), CardValue(hole[1]));
    if (board.size() < 3) {
        if (high == low) {
            // A pair of value 14 gives 1.0 and a pair of value 2 about 0.57, so any pair starts
            // above one half.
            return 0.5 + high / 28.0;
        }
        // Values 14 and 13 give about 0.675; suited and close together they reach about 0.775,
        // still under the 0.8 that decideBotMove wants for a raise.
        double strength = (high + low) / 28.0 * 0.7;
        if (SameSuit(hole[0], hole[1])) {
            strength += 0.06;
        }
        if (high - low <= 2) {
            strength += 0.04;
        }
        return strength;
    }
    HandValue value = 0;
    if (board.size() == 3) {
        R5CardHand hand;
        hand.Cards = {hole[0], hole[1], board[0], board[1], board[2]};
        a5CardEvaluate(hand);
        value = hand.Value;
    } else if (board.size() == 4) {
        R6CardHand hand;
        hand.Cards = {hole[0], hole[1], board[0], board[1], board[2], board[3]};
        a6CardEvaluate(hand);
        value = hand.Value;
    } else {
        // Every board that has neither three nor four cards lands here, so it must hold at least
        // five.
        R7CardHand hand;
        hand.Cards = {hole[0], hole[1], board[0], board[1], board[2], board[3], board[4]};
        a7CardEvaluate(hand);
        value = hand.Value;
    }
    switch (static_cast<HandCategory>(handCategoryBits(value))) {
    case HandCategory::NoPair:
        // The high card is the better hole card, not the board's: a 14 gives 0.24.
        return 0.1 + high / 100.0;
    case HandCategory::OnePair:
        return 0.45;
    case HandCategory::TwoPairs:
        return 0.65;
    case HandCategory::ThreeOfAKind:
        return 0.75;
    default:
        return 0.9;
    }
}

// seat is used as an index into the engine's seats, so it must be a valid one.
BotView viewForSeat(const HandEngine& engine, int seat) {
    BotView view;
    const Seat& s = engine.seats()[static_cast<std::size_t>(seat)];
    view.Hole = s.Hole;
    view.Board = engine.Board();
    view.CurrentStreet = engine.CurrentStreet();
    view.CanCheck = engine.CanCheck(seat);
    view.ToCall = engine.ToCall(seat);
    view.Pot = engine.Pot();
    view.CurrentBet = engine.CurrentBet();
    view.MinRaiseTo = engine.MinRaiseTo();
    view.MaxRaiseTo = engine.MaxRaiseTo(seat);
    view.BigBlind = engine.getStakes().BigBlind;
    view.RaisesThisStreet = engine.RaisesThisStreet();
    return view;
}

// The first roll is drawn for every decision and a second only when betting after a possible
// check, so adding or moving a draw changes all later decisions of a seeded run.
Move decideBotMove(const BotView& view, RoomRandom& random) {
    const double strength = roughStrength(view.Hole, view.Board);
    const double roll = uniform01(random);
    // A bet of a half to a whole pot, never below the minimum.
    const auto sized = [&](double fraction) {
        const auto wanted =
            view.CurrentBet + static_cast<std::int64_t>(std::llround(view.Pot * fraction));
        // The amount is the total to raise to: a current bet of 100, a pot of 600 and a fraction
        // of 0.5 want 400. std::clamp needs its low bound not above its high one, so when
        // MaxRaiseTo is below MinRaiseTo the result is MinRaiseTo.
        return Move{
            view.CanCheck ? MoveKind::Bet : MoveKind::Raise,
            std::clamp(wanted, view.MinRaiseTo, std::max(view.MinRaiseTo, view.MaxRaiseTo))};
    };
    const bool mayRaise = view.RaisesThisStreet < 3;

    if (view.CanCheck) {
        // A strong hand bets half of the time, any hand at 6 percent as a bluff.
        if (mayRaise && ((strength > 0.6 && roll < 0.5) || roll < 0.06)) {
            return sized(0.5 + uniform01(random) / 2);
        }
        return {MoveKind::Check, 0};
    }
    // The share of the final pot the call pays for: 50 into 100 is 0.33, so calling on strength
    // needs 0.48. The floor of 1 prevents a division by zero.
    const double price = static_cast<double>(view.ToCall) /
                         static_cast<double>(std::max<std::int64_t>(view.Pot + view.ToCall, 1));
    if (mayRaise && strength > 0.8 && roll < 0.35) {
        return sized(0.75);
    }
    if (strength >= price + 0.15 || (view.ToCall <= view.BigBlind && strength > 0.35) ||
        roll < 0.05) {
        return {MoveKind::Call, 0};
    }
    return {MoveKind::Fold, 0};
}
