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
        dispatcher.invoke([&] { ranOn = std::this_thread::get_id(); });
        try {
            dispatcher.invoke([] { throw std::runtime_error("settings text unreadable"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        done = true;
    });
    while (!done) {
        dispatcher.runFor(std::chrono::milliseconds(5));
    }
    worker.join();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(caught, "settings text unreadable");
}

TEST(DispatcherTest, InvokeOnTheMainThreadRunsAtOnceAndPostWaitsForTheLoop) {
    Dispatcher dispatcher;
    int calls = 0;
    dispatcher.invoke([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    dispatcher.post([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    dispatcher.runPending();
    EXPECT_EQ(calls, 2);
}

TEST(SystemClockTest, ProgramTimeRunsFasterByTheSpeed) {
    SystemClock clock(50.0, 1);
    EXPECT_EQ(clock.realDuration(1000), std::chrono::milliseconds(20));
    const auto before = clock.NowMs();
    clock.sleepMs(500); // 10 ms of real time
    EXPECT_GE(clock.NowMs() - before, 500);
    for (int i = 0; i < 1000; ++i) {
        const double r = clock.random01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
