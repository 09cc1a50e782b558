// A program clock for tests: sleeps advance program time at once and are recorded, random
// numbers come from a script, and timed lock waits last a few microseconds of real time.
// A test can also hold sleeping threads inside sleepMs to step a monitor pass by pass.
#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct SleepRecord {
    std::int64_t StartMs = 0; // program time when the sleep began
    std::int64_t Ms = 0;
    std::thread::id Thread;
};

class FakeClock : public IClock {
public:
    // The constructing thread is the test's main thread: its sleeps are never held, so
    // main-thread work that sleeps (the nickname prompt's pauses) cannot block the test.
    FakeClock();

    std::int64_t NowMs() override;
    // Records the sleep and advances program time by it; then, while sleeps are held and
    // the caller is not the main thread, waits until the test lets it go.
    void sleepMs(std::int64_t milliseconds) override;
    // Recorded and held as one sleep of the whole time; then program time advances step by
    // step, asking wake after each.
    bool sleepWatching(std::int64_t milliseconds, std::int64_t stepMs,
                       const std::function<bool()>& wake) override;
    // One real microsecond per program millisecond.
    std::chrono::nanoseconds realDuration(std::int64_t milliseconds) override;
    // The scripted values in turn; the last one repeats (0.5 when nothing was scripted).
    double random01() override;

    void scriptRandom(std::vector<double> values);
    void Advance(std::int64_t milliseconds);
    std::vector<SleepRecord> sleeps() const;
    // The sleeps of one thread, in milliseconds.
    std::vector<std::int64_t> sleepsOf(std::thread::id thread) const;
    int randomDraws() const;

    // A real pause taken by every sleep, so that threads looping on sleeps do not flood
    // the test with events (0, the default: none).
    void setRealPausePerSleep(std::chrono::microseconds pause);
    // The sleeps taken on threads other than the main thread.
    std::vector<std::int64_t> workerSleeps() const;

    // From now on every worker sleep waits, after recording itself, for a letSleepsGo.
    void holdSleeps();
    // Lets that many held (or future) sleeps return.
    void letSleepsGo(int count = 1);
    // Stops holding and lets every waiting sleep return.
    void releaseHeldSleeps();
    // How many threads wait inside sleepMs right now.
    int heldSleepers() const;

private:
    // Records a sleep, advances program time by advanceMs, and holds the caller as sleepMs.
    void recordAndHold(std::int64_t milliseconds, std::int64_t advanceMs);

    const std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_now = 0;               // guarded by m_mutex
    std::vector<SleepRecord> m_sleeps;    // guarded by m_mutex
    std::vector<double> m_random;         // guarded by m_mutex
    std::size_t m_nextRandom = 0;         // guarded by m_mutex
    int m_draws = 0;                      // guarded by m_mutex
    bool m_holding = false;               // guarded by m_mutex
    int m_permits = 0;                    // guarded by m_mutex
    int m_waiting = 0;                    // guarded by m_mutex
    std::chrono::microseconds m_pause{0}; // guarded by m_mutex
};
