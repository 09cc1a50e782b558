// One thread that looks at the tables of every monitor in its pause between page passes, so
// that a turn opening meanwhile wakes that monitor at once. One wake-up per look period for
// the whole run, instead of one per table: a sleeping thread woken is what a look costs most.
#pragma once

#include "platform/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class TurnLookout {
public:
    // The looks come every periodMs of the clock's program time. The thread starts at once
    // and sleeps without a timer while no monitor is watched.
    explicit TurnLookout(IClock& clock, std::int64_t periodMs = 100);
    ~TurnLookout();

    TurnLookout(const TurnLookout&) = delete;
    TurnLookout& operator=(const TurnLookout&) = delete;

    // Whether a clock can pace a lookout: one whose sleeps take no real time (a test's or a
    // stepped room's) would have it spin; its monitors look on their own thread instead.
    static bool suits(IClock& clock) { return clock.realDuration(100).count() > 0; }

    // Looks for the owner at every period until look says true or Unwatch; on true, wake is
    // asked to stop and the owner is watched no more. Look runs on the lookout's thread,
    // never while the owner is outside Watch ... Unwatch.
    // Look is given the program time of its round's start, one clock reading for all.
    using LookFunction = std::function<bool(std::int64_t roundAtMs)>;
    void watch(const void* owner, LookFunction look, std::stop_source wake);
    // Once it returns, no look of the owner's runs or will run.
    void unwatch(const void* owner);

private:
    void run(std::stop_token stop);

    struct Watched {
        const void* Owner;
        LookFunction Look;
        std::stop_source Wake;
    };

    IClock& m_clock;
    std::int64_t m_periodMs;
    // Guards m_watched; held through a round of looks, so that Unwatch waits for one under way.
    std::mutex m_mutex;
    std::condition_variable m_watchedAdded;
    bool m_stopping = false; // guarded by m_mutex
    std::vector<Watched> m_watched;
    std::jthread m_thread; // last: starts once everything above exists
};
