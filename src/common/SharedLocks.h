// The process-wide binary locks that keep table monitors from overlapping in three places.
#pragma once

#include "common/AttentionQueue.h"
#include "platform/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The all-ones wait limit: wait without limit.
inline constexpr std::uint32_t kInfiniteWait = 0xFFFFFFFFu;

// A binary semaphore (count 1, maximum 1) used as a lock that any thread may release.
// A release that finds it already free changes nothing.
class TimedBinarySemaphore {
public:
    // Waits at most the given milliseconds of program time (kInfiniteWait: no limit);
    // true when the lock was taken.
    bool Wait(IClock& clock, std::uint32_t milliseconds);
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_free = true; // guarded by m_mutex
};

// Created once for the run, before any monitor starts. Lock order: Attention before
// ControlScan; ChatRead is never held together with either.
struct SharedLocks {
    TimedBinarySemaphore ChatReadSemaphore;
    TimedBinarySemaphore ControlScanSemaphore;
    // No longer taken by the alert, which waits in Attention instead: a lock left every
    // other kept table silent while one waited for the user.
    TimedBinarySemaphore AttentionSemaphore;
    // The kept tables waiting for the user, oldest turn first; the first is brought to the
    // front.
    AttentionQueue Attention;
};
