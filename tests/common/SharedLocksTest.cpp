// The binary locks that keep table monitors from overlapping: timed waits, releases by any
// thread, and the maximum count of one.
#include "common/SharedLocks.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(SharedLocksTest, TimedWaitThatRunsOutReturnsFalse) {
    FakeClock clock; // 1000 ms of program time last one real millisecond
    TimedBinarySemaphore lock;
    ASSERT_TRUE(lock.Wait(clock, 1000));
    EXPECT_FALSE(lock.Wait(clock, 1000));
    EXPECT_FALSE(lock.Wait(clock, 0));
    lock.Release();
    EXPECT_TRUE(lock.Wait(clock, 0));
}

TEST(SharedLocksTest, ReleaseOfAFreeLockChangesNothing) {
    FakeClock clock;
    TimedBinarySemaphore lock;
    lock.Release();
    lock.Release();
    // Still a count of one: one taker gets it, the next one waits in vain.
    EXPECT_TRUE(lock.Wait(clock, 10));
    EXPECT_FALSE(lock.Wait(clock, 10));
}

TEST(SharedLocksTest, UnlimitedWaitEndsWhenAnotherThreadReleases) {
    FakeClock clock;
    TimedBinarySemaphore lock;
    ASSERT_TRUE(lock.Wait(clock, kInfiniteWait));
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        taken.store(lock.Wait(clock, kInfiniteWait));
        // Released by a thread other than the one that took it.
        lock.Release();
    });
    EXPECT_FALSE(taken.load());
    lock.Release();
    waiter.join();
    EXPECT_TRUE(taken.load());
    EXPECT_TRUE(lock.Wait(clock, 0));
}

TEST(SharedLocksTest, TheThreeLocksAreIndependent) {
    FakeClock clock;
    SharedLocks locks;
    ASSERT_TRUE(locks.AttentionSemaphore.Wait(clock, kInfiniteWait));
    EXPECT_TRUE(locks.ControlScanSemaphore.Wait(clock, 0));
    EXPECT_TRUE(locks.ChatReadSemaphore.Wait(clock, 0));
    EXPECT_FALSE(locks.AttentionSemaphore.Wait(clock, 0));
}

} // namespace
