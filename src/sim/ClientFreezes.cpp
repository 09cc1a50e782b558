/*
 * Draws the client's freezes from two random streams, one draw per elapsed second in advanceTo and
 * one per press in clickComes. Both hand over to start, which overwrites the single stored spell,
 * so a moment must be reached with advanceTo before clickComes or frozenUntil is asked about it.
 */
#include "sim/ClientFreezes.h"

#include <utility>

ClientFreezes::ClientFreezes(RoomRandom perSecond, RoomRandom atClicks, bool enabled,
                             const FaultRates& rates, std::int64_t startMs)
    : m_perSecondRandom(std::move(perSecond)), m_clickRandom(std::move(atClicks)),
      m_enabled(enabled), m_perSecond(rates.FreezePerSecond), m_perClick(rates.FreezePerClick),
      m_minMs(rates.FreezeMinMs), m_maxMs(rates.FreezeMaxMs), m_drawnTo(startMs) {}

void ClientFreezes::advanceTo(std::int64_t now, const Started& started) {
    if (!m_enabled) {
        return;
    }
    // Whole steps only: after a start at 500, a call with now at 2700 draws at 1500 and 2500,
    // however the calls are spaced.
    while (m_drawnTo + kDrawEveryMs <= now) {
        m_drawnTo += kDrawEveryMs;
        // A frozen client cannot freeze again; it may at the moment it responds again.
        if (m_drawnTo >= m_untilMs && chance(m_perSecondRandom, m_perSecond)) {
            start(m_drawnTo, m_perSecondRandom, false, started);
        }
    }
}

void ClientFreezes::clickComes(std::int64_t now, const Started& started) {
    if (m_enabled && !frozenUntil(now) && chance(m_clickRandom, m_perClick)) {
        start(now, m_clickRandom, true, started);
    }
}

void ClientFreezes::start(std::int64_t now, RoomRandom& random, bool atClick,
                          const Started& started) {
    m_fromMs = now;
    m_untilMs = now + uniformInt(random, m_minMs, m_maxMs);
    if (started) {
        started(m_fromMs, m_untilMs, atClick);
    }
}

std::optional<std::int64_t> ClientFreezes::frozenUntil(std::int64_t at) const {
    // The end is exclusive, and the initial 0..0 contains no time.
    if (m_fromMs <= at && at < m_untilMs) {
        return m_untilMs;
    }
    return std::nullopt;
}
