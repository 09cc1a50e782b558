// The process-wide PlaySettings snapshot before anything has replaced it. In a program of
// its own: any other test that touches the snapshot first, in whatever order the tests
// run, would hide what a monitor reads before the settings are first published.
#include "monitor/PlaySettings.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaySettingsAtStartTest, AllZeroBeforeTheFirstReplacement) {
    const PlaySettings current = currentPlaySettings();
    EXPECT_EQ(current, PlaySettings{});
    EXPECT_EQ(current.MinStrength, 0);
    EXPECT_FALSE(current.SuitedOn);
    EXPECT_EQ(current.RefreshPostFlop, 0.0L);
}

} // namespace
