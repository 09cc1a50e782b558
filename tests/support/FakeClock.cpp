// The test clock: instant, recorded sleeps and scripted chance.
#include "support/FakeClock.h"

#include <algorithm>

// Keeps one program time shared by all threads, which sleeps and Advance move forward without real
// waiting. Both kinds of sleep go through recordAndHold, which logs the sleep and, while holding
// is on, parks worker threads on m_changed until a permit or a release arrives. The thread that
// constructs the clock is remembered here, so it passes through unparked.
FakeClock::FakeClock() : m_mainThread(std::this_thread::get_id()) {}

std::int64_t FakeClock::NowMs() {
    std::lock_guard lock(m_mutex);
    return m_now;
}

bool FakeClock::sleepWatching(std::int64_t milliseconds, std::int64_t stepMs,
                              const std::function<bool()>& wake) {
    std::int64_t until = 0;
    {
        std::unique_lock lock(m_mutex);
        until = m_now + milliseconds;
    }
    // Advances by 0, since the loop below moves the time itself. From time 0, 250 ms in steps of
    // 100 asks wake at 100, 200 and 250, then returns false.
    recordAndHold(milliseconds, 0);
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            if (m_now >= until) {
                return false;
            }
            // A step of at least 1 ms keeps the loop moving when stepMs is zero or negative.
            m_now = std::min(until, m_now + std::max<std::int64_t>(stepMs, 1));
        }
        // Asked with the mutex free, so wake may use this clock. On true, time stays at the step
        // reached.
        if (wake()) {
            return true;
        }
    }
}

void FakeClock::sleepMs(std::int64_t milliseconds) {
    recordAndHold(milliseconds, milliseconds);
}

void FakeClock::recordAndHold(std::int64_t milliseconds, std::int64_t advanceMs) {
    std::chrono::microseconds pause{0};
    {
        std::unique_lock lock(m_mutex);
        pause = m_pause;
        m_sleeps.push_back({m_now, milliseconds, std::this_thread::get_id()});
        if (advanceMs > 0) {
            m_now += advanceMs;
        }
        if (m_holding && std::this_thread::get_id() != m_mainThread) {
            ++m_waiting;
            m_changed.notify_all();
            // Time has already advanced when the thread parks here. A permit granted earlier lets
            // it through without waiting.
            m_changed.wait(lock, [this] { return !m_holding || m_permits > 0; });
            // A full release costs no permit; only a single let-go uses one up.
            if (m_holding) {
                --m_permits;
            }
            --m_waiting;
            m_changed.notify_all();
        }
    }
    // Monitor loops sleep between passes; give the other threads a turn.
    if (pause.count() > 0) {
        std::this_thread::sleep_for(pause);
    } else {
        std::this_thread::yield();
    }
}

std::chrono::nanoseconds FakeClock::realDuration(std::int64_t milliseconds) {
    return std::chrono::microseconds(milliseconds);
}

double FakeClock::random01() {
    std::lock_guard lock(m_mutex);
    ++m_draws;
    if (m_random.empty()) {
        return 0.5;
    }
    // A script of 0.1 and 0.9 yields 0.1, 0.9, 0.9 and so on.
    const double value = m_random[std::min(m_nextRandom, m_random.size() - 1)];
    ++m_nextRandom;
    return value;
}

void FakeClock::scriptRandom(std::vector<double> values) {
    std::lock_guard lock(m_mutex);
    m_random = std::move(values);
    m_nextRandom = 0;
}

void FakeClock::Advance(std::int64_t milliseconds) {
    std::lock_guard lock(m_mutex);
    m_now += milliseconds;
}

std::vector<SleepRecord> FakeClock::sleeps() const {
    std::lock_guard lock(m_mutex);
    return m_sleeps;
}

std::vector<std::int64_t> FakeClock::sleepsOf(std::thread::id thread) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::int64_t> out;
    for (const auto& sleep : m_sleeps) {
        if (sleep.Thread == thread) {
            out.push_back(sleep.Ms);
        }
    }
    return out;
}

std::vector<std::int64_t> FakeClock::workerSleeps() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::int64_t> out;
    for (const auto& sleep : m_sleeps) {
        if (sleep.Thread != m_mainThread) {
            out.push_back(sleep.Ms);
        }
    }
    return out;
}

void FakeClock::setRealPausePerSleep(std::chrono::microseconds pause) {
    std::lock_guard lock(m_mutex);
    m_pause = pause;
}

int FakeClock::randomDraws() const {
    std::lock_guard lock(m_mutex);
    return m_draws;
}

void FakeClock::holdSleeps() {
    std::lock_guard lock(m_mutex);
    m_holding = true;
    // Permits left from an earlier hold must not let new sleeps through.
    m_permits = 0;
}

void FakeClock::letSleepsGo(int count) {
    {
        std::lock_guard lock(m_mutex);
        m_permits += count;
    }
    // Wakes every waiter; those that find no permit left go back to waiting.
    m_changed.notify_all();
}

void FakeClock::releaseHeldSleeps() {
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_permits = 0;
    }
    m_changed.notify_all();
}

int FakeClock::heldSleepers() const {
    std::lock_guard lock(m_mutex);
    return m_waiting;
}
