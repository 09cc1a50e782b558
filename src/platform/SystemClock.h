// The real clock, optionally running faster than real time (the simulated room's --speed).
#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>

class SystemClock : public IClock {
public:
    // speed > 1 makes every program millisecond last 1/speed real milliseconds. The random
    // generator is seeded from the clock unless a seed is given.
    explicit SystemClock(double speed = 1.0);
    SystemClock(double speed, std::uint64_t seed);

    std::int64_t NowMs() override;
    void sleepMs(std::int64_t milliseconds) override;
    void sleepUnlessStopped(std::int64_t milliseconds, std::stop_token stop) override;
    std::chrono::nanoseconds realDuration(std::int64_t milliseconds) override;
    double random01() override;

    double Speed() const { return m_speed; }

private:
    double m_speed;
    std::chrono::steady_clock::time_point m_start;
    std::mutex m_randomGuard; // monitors draw response times from several threads
    std::mt19937_64 m_random;
};
