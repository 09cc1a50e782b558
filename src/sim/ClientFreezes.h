// The freeze fault: now and then the Mansion client's user-interface thread stops responding
// for a while (busy, or "Not Responding"), for FreezeMinMs..FreezeMaxMs. A responsive client
// may freeze once a second of room time, and as a click's press comes (the press itself
// keeps it busy). The spells of the first kind depend on the room's time only, never on who
// asks, and those of the second on a random stream of their own.
#pragma once

#include "sim/RoomOptions.h"
#include "sim/SeededRandom.h"

#include <cstdint>
#include <functional>
#include <optional>

class ClientFreezes {
public:
    // Disabled: the client never freezes.
    using Started = std::function<void(std::int64_t fromMs, std::int64_t untilMs, bool atClick)>;

    ClientFreezes(RoomRandom perSecond, RoomRandom atClicks, bool enabled, const FaultRates& rates,
                  std::int64_t startMs);

    // Draws every second up to now; started is told of each spell that began meanwhile.
    void advanceTo(std::int64_t now, const Started& started);
    // A click's press comes now (after advanceTo(now)): a responsive client may freeze.
    void clickComes(std::int64_t now, const Started& started);
    // When the spell the client is in at this time (at or before the last advanceTo) ends;
    // nullopt while it responds.
    std::optional<std::int64_t> frozenUntil(std::int64_t at) const;

private:
    static constexpr std::int64_t kDrawEveryMs = 1000;

    void start(std::int64_t now, RoomRandom& random, bool atClick, const Started& started);

    RoomRandom m_perSecondRandom;
    RoomRandom m_clickRandom;
    bool m_enabled;
    double m_perSecond;
    double m_perClick;
    std::int64_t m_minMs;
    std::int64_t m_maxMs;
    std::int64_t m_drawnTo; // the time of the last draw
    // The latest spell (empty before the first); spells never overlap.
    std::int64_t m_fromMs = 0;
    std::int64_t m_untilMs = 0;
};
