// The scripted user's choices.
#include "sim/ScriptedUser.h"

std::int64_t ScriptedUser::DelayMs(RoomRandom& random) const {
    return uniformInt(random, m_minDelayMs, m_maxDelayMs);
}

std::int64_t ScriptedUser::delayAfterAlertMs(RoomRandom& random) const {
    // Returns before the extra uniform01 draw below, which would otherwise shift all later draws
    // of this stream.
    if (m_slowFraction <= 0) {
        return DelayMs(random);
    }
    if (uniform01(random) < m_slowFraction) {
        return uniformInt(random, m_slowMinDelayMs, m_slowMaxDelayMs);
    }
    return DelayMs(random);
}

Move ScriptedUser::decide(const UserTurnView& turn, RoomRandom& random) const {
    // One roll is drawn up front, so each decision uses up one draw whichever branch it takes.
    const double roll = uniform01(random);
    if (turn.CurrentStreet == Street::PreFlop) {
        if (turn.CanCheck) {
            return {roll < 0.8 ? MoveKind::Check : MoveKind::Raise, 0};
        }
        if (roll < 0.75) {
            return {MoveKind::Call, 0};
        }
        // The thresholds are cumulative: 75 percent call, 15 percent raise and 10 percent fold.
        return {roll < 0.9 ? MoveKind::Raise : MoveKind::Fold, 0};
    }
    if (turn.CanCheck) {
        return {roll < 0.7 ? MoveKind::Check : MoveKind::Bet, 0};
    }
    if (roll < 0.55) {
        return {MoveKind::Call, 0};
    }
    // Facing a bet after the flop: 55 percent call, 35 percent fold, 10 percent raise.
    return {roll < 0.9 ? MoveKind::Fold : MoveKind::Raise, 0};
}
