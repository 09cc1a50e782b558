// The scripted user: the person at the screen in an unattended run. They play the hands the
// assistant leaves to them once it has alerted them, and every turn after the flop, after a
// short human delay, with a simple policy.
#pragma once

#include "sim/HandEngine.h"
#include "sim/SeededRandom.h"

#include <cstdint>

struct UserTurnView {
    Street CurrentStreet = Street::PreFlop;
    bool CanCheck = false;
};

class ScriptedUser {
public:
    ScriptedUser(std::int64_t minDelayMs, std::int64_t maxDelayMs)
        : m_minDelayMs(minDelayMs), m_maxDelayMs(maxDelayMs) {}

    // How long after the alert (before the flop) or the start of the turn (after it) the
    // user acts.
    std::int64_t DelayMs(RoomRandom& random) const;
    // Before the flop: check when free, otherwise mostly call; after it: mostly check or
    // call, sometimes bet, raise or give up. Raises are minimum raises.
    Move Decide(const UserTurnView& turn, RoomRandom& random) const;

private:
    std::int64_t m_minDelayMs;
    std::int64_t m_maxDelayMs;
};
