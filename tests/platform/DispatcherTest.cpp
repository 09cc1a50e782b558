// The main-thread hand-off of the headless runner: work from a worker runs on the main
// thread, the worker waits for it, and a failure reaches the worker.
#include "platform/Dispatcher.h"
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

TEST(DispatcherTest, InvokeFromAWorkerRunsOnTheMainThreadAndRethrowsThere) {
    Dispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        dispatcher.Invoke([&] { ranOn = std::this_thread::get_id(); });
        try {
            dispatcher.Invoke([] { throw std::runtime_error("settings text unreadable"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        done = true;
    });
    while (!done) {
        dispatcher.RunFor(std::chrono::milliseconds(5));
    }
    worker.join();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(caught, "settings text unreadable");
}

TEST(DispatcherTest, InvokeOnTheMainThreadRunsAtOnceAndPostWaitsForTheLoop) {
    Dispatcher dispatcher;
    int calls = 0;
    dispatcher.Invoke([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    dispatcher.Post([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    dispatcher.RunPending();
    EXPECT_EQ(calls, 2);
}

TEST(SystemClockTest, ProgramTimeRunsFasterByTheSpeed) {
    SystemClock clock(50.0, 1);
    EXPECT_EQ(clock.RealDuration(1000), std::chrono::milliseconds(20));
    const auto before = clock.NowMs();
    clock.SleepMs(500); // 10 ms of real time
    EXPECT_GE(clock.NowMs() - before, 500);
    for (int i = 0; i < 1000; ++i) {
        const double r = clock.Random01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
