// A clock whose program time can be stopped, for pictures of a moment: the simulated room
// stands still while the monitors (whose waits still take real time) catch up with it.
#pragma once

#include "platform/SystemClock.h"

#include <atomic>
#include <optional>

class FreezableClock : public IClock {
public:
    FreezableClock(double speed, std::uint64_t seed) : m_clock(speed, seed) {}

    std::int64_t NowMs() override {
        const std::int64_t frozenAt = m_frozenAt.load();
        return frozenAt >= 0 ? frozenAt : m_clock.NowMs();
    }
    void sleepMs(std::int64_t milliseconds) override { m_clock.sleepMs(milliseconds); }
    void sleepUnlessStopped(std::int64_t milliseconds, std::stop_token stop) override {
        m_clock.sleepUnlessStopped(milliseconds, stop);
    }
    std::chrono::nanoseconds realDuration(std::int64_t milliseconds) override {
        return m_clock.realDuration(milliseconds);
    }
    double random01() override { return m_clock.random01(); }

    // From now on program time stands still, until Thaw lets it go on (with a jump: the
    // time that passed meanwhile counts).
    void Freeze() { m_frozenAt.store(m_clock.NowMs()); }
    void thaw() { m_frozenAt.store(-1); }

private:
    SystemClock m_clock;
    std::atomic<std::int64_t> m_frozenAt{-1};
};
