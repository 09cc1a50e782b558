#include "platform/SystemClock.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
#if defined(_WIN32)
constexpr std::chrono::nanoseconds kStopSlice = std::chrono::milliseconds(50);
#endif
} // namespace

SystemClock::SystemClock(double speed)
    : SystemClock(speed,
                  static_cast<std::uint64_t>(
                      std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

SystemClock::SystemClock(double speed, std::uint64_t seed)
    : m_speed(speed > 0 ? speed : 1.0), m_start(std::chrono::steady_clock::now()), m_random(seed) {}

std::int64_t SystemClock::NowMs() {
    const auto real = std::chrono::steady_clock::now() - m_start;
    return static_cast<std::int64_t>(std::chrono::duration<double, std::milli>(real).count() *
                                     m_speed);
}

void SystemClock::sleepMs(std::int64_t milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(realDuration(milliseconds));
    }
}

void SystemClock::sleepUnlessStopped(std::int64_t milliseconds, std::stop_token stop) {
    if (milliseconds <= 0 || stop.stop_requested()) {
        return;
    }
#if defined(_WIN32)
    // MinGW's C++ library waits for a stop callback that is running elsewhere with a
    // semaphore that can miss its wake-up (no futex there), so a stop arriving just as the
    // sleep ends could hang the sleeper for good: look at the stop in short slices instead.
    const auto until = std::chrono::steady_clock::now() + realDuration(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < until && !stop.stop_requested();
         now = std::chrono::steady_clock::now()) {
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(until - now, kStopSlice));
    }
#else
    // Nothing but the stop wakes it: the wait is the sleep.
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    woken.wait_for(lock, stop, realDuration(milliseconds), [] { return false; });
#endif
}

std::chrono::nanoseconds SystemClock::realDuration(std::int64_t milliseconds) {
    return std::chrono::nanoseconds(
        static_cast<std::int64_t>(static_cast<double>(milliseconds) * 1e6 / m_speed));
}

double SystemClock::random01() {
    std::lock_guard lock(m_randomGuard);
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}
