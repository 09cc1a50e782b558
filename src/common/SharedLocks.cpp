/*
 * Release hands the lock on by setting m_free under the mutex; Wait tests that flag before
 * sleeping and after every wakeup, so an early release is not lost.
 */
#include "common/SharedLocks.h"

bool TimedBinarySemaphore::Wait(IClock& clock, std::uint32_t milliseconds) {
    std::unique_lock lock(m_mutex);
    const auto isFree = [this] { return m_free; };
    if (milliseconds == kInfiniteWait) {
        m_freed.wait(lock, isFree);
    } else if (!m_freed.wait_for(lock, clock.realDuration(milliseconds), isFree)) {
        return false;
    }
    m_free = false;
    return true;
}

void TimedBinarySemaphore::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_free = true;
    }
    m_freed.notify_one();
}
