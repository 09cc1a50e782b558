// A clock that stands still until it is moved: for tests and for driving the simulated room
// step by step with PokerRoom::Pump. A sleep moves the clock on by its length, so a sleeper
// sees the time it waited go by without really waiting.
#pragma once

#include "platform/Clock.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>

class ManualClock : public IClock {
public:
    explicit ManualClock(std::int64_t startMs = 0, std::uint64_t seed = 7)
        : m_now(startMs), m_random(seed) {}

    std::int64_t NowMs() override { return m_now.load(); }
    void sleepMs(std::int64_t milliseconds) override {
        if (milliseconds > 0) {
            m_now.fetch_add(milliseconds);
        }
    }
    // No real time passes for program time on this clock.
    std::chrono::nanoseconds realDuration(std::int64_t) override {
        return std::chrono::nanoseconds(0);
    }
    double random01() override {
        std::lock_guard lock(m_randomGuard);
        return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    }

    void set(std::int64_t milliseconds) { m_now.store(milliseconds); }
    void Advance(std::int64_t milliseconds) { m_now.fetch_add(milliseconds); }

private:
    std::atomic<std::int64_t> m_now;
    std::mutex m_randomGuard;
    std::mt19937_64 m_random;
};
