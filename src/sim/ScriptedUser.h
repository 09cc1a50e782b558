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
    // Slow to take over that share of the alerted hands, by a delay between the two bounds.
    void setSlowOnAlerts(double fraction, std::int64_t minDelayMs, std::int64_t maxDelayMs) {
        m_slowFraction = fraction;
        m_slowMinDelayMs = minDelayMs;
        m_slowMaxDelayMs = maxDelayMs;
    }

    // How long after the start of a turn after the flop the user acts.
    std::int64_t DelayMs(RoomRandom& random) const;
    // How long after an alert before the flop the user acts. A user who is never slow draws
    // just what DelayMs draws, so that runs without slow hands keep their course.
    std::int64_t delayAfterAlertMs(RoomRandom& random) const;
    // Before the flop: check when free, otherwise mostly call; after it: mostly check or
    // call, sometimes bet, raise or give up. Raises are minimum raises.
    Move decide(const UserTurnView& turn, RoomRandom& random) const;

private:
    std::int64_t m_minDelayMs;
    std::int64_t m_maxDelayMs;
    double m_slowFraction = 0;
    std::int64_t m_slowMinDelayMs = 0;
    std::int64_t m_slowMaxDelayMs = 0;
};
