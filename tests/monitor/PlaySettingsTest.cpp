// Tests of the process-wide PlaySettings snapshot.
#include "monitor/PlaySettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Every field differs between the two, so a torn read would match neither.
PlaySettings settingsA() {
    return {69, false, true, 11, 8, false, 12, 3, true, 2, 1.0L, 3.0L, 0.8L, 2.0L};
}
PlaySettings settingsB() {
    return {25, true, false, 14, 13, true, 2, 1, false, 15, 0.5L, 9.5L, 0.2L, 5.0L};
}

TEST(PlaySettingsTest, ReplaceIsSeenByTheNextRead) {
    const PlaySettings saved = currentPlaySettings();
    replacePlaySettings(settingsA());
    EXPECT_EQ(currentPlaySettings(), settingsA());
    replacePlaySettings(settingsB());
    EXPECT_EQ(currentPlaySettings(), settingsB());
    replacePlaySettings(saved);
}

TEST(PlaySettingsTest, AReaderNeverSeesAMixWhileItIsReplaced) {
    const PlaySettings saved = currentPlaySettings();
    const PlaySettings a = settingsA();
    const PlaySettings b = settingsB();
    replacePlaySettings(a);

    // One reader and the writer run truly in parallel on a two-core machine, which makes a
    // torn copy show up when the snapshot is not guarded.
    constexpr long kRounds = 200000;
    std::atomic<bool> started{false};
    std::atomic<bool> writing{true};
    std::atomic<long> torn{0};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        started.store(true);
        while (writing.load()) {
            const PlaySettings seen = currentPlaySettings();
            if (!(seen == a) && !(seen == b)) {
                torn.fetch_add(1);
            }
            reads.fetch_add(1);
        }
    });
    while (!started.load()) {
        std::this_thread::yield();
    }
    // Keep replacing until the reader has overlapped with plenty of replacements.
    for (long i = 0; i < kRounds || reads.load() < kRounds; ++i) {
        replacePlaySettings(i % 2 == 0 ? b : a);
    }
    writing.store(false);
    reader.join();
    replacePlaySettings(saved);

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GE(reads.load(), kRounds);
}

} // namespace
