// The run's one look at the tables between passes: a watched table's turn wakes its pause
// once, a table no longer watched is never looked at again, and nothing watched costs no
// wake-ups.
#include "monitor/TurnLookout.h"
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Program time 200 times faster than real: a look period of 100 ms is half a real one.
class CountingClock : public SystemClock {
public:
    CountingClock() : SystemClock(200.0) {}
    void sleepUnlessStopped(std::int64_t milliseconds, std::stop_token stop) override {
        ++sleeps;
        SystemClock::sleepUnlessStopped(milliseconds, stop);
    }
    std::atomic<int> sleeps{0};
};

bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(TurnLookoutTest, ATurnSeenWakesItsPauseOnceAndOnlyItsOwn) {
    CountingClock clock;
    TurnLookout lookout(clock);
    struct Table {
        int TurnAtLook; // the look that sees the turn; 0: never
        std::atomic<int> Looks{0};
        std::stop_source Pause;
    };
    Table tables[3];
    tables[0].TurnAtLook = 3;
    tables[1].TurnAtLook = 0;
    tables[2].TurnAtLook = 1;
    for (Table& table : tables) {
        lookout.watch(
            &table, [&table](std::int64_t) { return ++table.Looks == table.TurnAtLook; },
            table.Pause);
    }
    ASSERT_TRUE(waitFor([&] { return tables[0].Pause.stop_requested(); }));
    ASSERT_TRUE(waitFor([&] { return tables[1].Looks.load() >= 6; }));
    lookout.unwatch(&tables[1]);
    const int looksAtUnwatch = tables[1].Looks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(10)); // 20 look periods

    EXPECT_EQ(tables[0].Looks.load(), 3); // woken, and looked at no more
    EXPECT_EQ(tables[2].Looks.load(), 1);
    EXPECT_TRUE(tables[2].Pause.stop_requested());
    EXPECT_FALSE(tables[1].Pause.stop_requested());
    EXPECT_EQ(tables[1].Looks.load(), looksAtUnwatch);
}

TEST(TurnLookoutTest, NothingWatchedSleepsWithoutTimerAndALookThatFailsWakesItsOwner) {
    CountingClock clock;
    TurnLookout lookout(clock);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // 40 look periods
    EXPECT_EQ(clock.sleeps.load(), 0);

    std::stop_source pause;
    lookout.watch(
        &pause, [](std::int64_t) -> bool { throw std::runtime_error("window gone"); }, pause);
    EXPECT_TRUE(waitFor([&] { return pause.stop_requested(); }));
    const int sleeps = clock.sleeps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(clock.sleeps.load(), sleeps + 1); // at most the round under way
}

TEST(TurnLookoutTest, OnlyClocksThatTakeRealTimePaceALookout) {
    struct NoTimeClock : SystemClock {
        std::chrono::nanoseconds realDuration(std::int64_t) override { return {}; }
    } instant;
    SystemClock real;
    EXPECT_FALSE(TurnLookout::suits(instant));
    EXPECT_TRUE(TurnLookout::suits(real));
}

} // namespace
