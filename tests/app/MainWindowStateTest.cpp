// The main window's list of monitored table windows: handles kept as decimal texts, the
// first equal text removed, and look-ups by integer value.
#include "app/MainWindowState.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MainWindowStateTest, MonitoredWindowsAreDecimalTextsRemovedOneAtATime) {
    MonitorTestEnvironment env(HandOff::Inline);
    auto& mainWindow = env.MainWindow;
    mainWindow.AddMonitoredWindow(4100);
    mainWindow.AddMonitoredWindow(-12);
    mainWindow.AddMonitoredWindow(4100);
    EXPECT_EQ(mainWindow.MonitoredWindows(), (std::vector<std::string>{"4100", "-12", "4100"}));
    EXPECT_TRUE(mainWindow.IsMonitored(-12));
    EXPECT_FALSE(mainWindow.IsMonitored(12));

    mainWindow.RemoveMonitoredWindow(4100);
    EXPECT_EQ(mainWindow.MonitoredWindows(), (std::vector<std::string>{"-12", "4100"}));
    EXPECT_TRUE(mainWindow.IsMonitored(4100));
    mainWindow.RemoveMonitoredWindow(4100);
    mainWindow.RemoveMonitoredWindow(777); // not listed: nothing happens
    EXPECT_FALSE(mainWindow.IsMonitored(4100));
    EXPECT_EQ(mainWindow.MonitoredWindows(), std::vector<std::string>{"-12"});
}

TEST(MainWindowStateTest, VisibilityAndNicknameReachTheMonitors) {
    MonitorTestEnvironment env(HandOff::Inline);
    EXPECT_FALSE(env.MainWindow.IsMainWindowVisible());
    env.MainWindow.SetVisible(true);
    EXPECT_TRUE(env.MainWindow.IsMainWindowVisible());

    env.Nicknames.SaveMansionNickName("Dave");
    EXPECT_EQ(env.MainWindow.LoadMansionNickName(), "dave");
}

} // namespace
