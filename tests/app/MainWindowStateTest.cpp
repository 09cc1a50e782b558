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
    mainWindow.addMonitoredWindow(4100);
    mainWindow.addMonitoredWindow(-12);
    mainWindow.addMonitoredWindow(4100);
    EXPECT_EQ(mainWindow.monitoredWindows(), (std::vector<std::string>{"4100", "-12", "4100"}));
    EXPECT_TRUE(mainWindow.isMonitored(-12));
    EXPECT_FALSE(mainWindow.isMonitored(12));

    mainWindow.removeMonitoredWindow(4100);
    EXPECT_EQ(mainWindow.monitoredWindows(), (std::vector<std::string>{"-12", "4100"}));
    EXPECT_TRUE(mainWindow.isMonitored(4100));
    mainWindow.removeMonitoredWindow(4100);
    mainWindow.removeMonitoredWindow(777); // not listed: nothing happens
    EXPECT_FALSE(mainWindow.isMonitored(4100));
    EXPECT_EQ(mainWindow.monitoredWindows(), std::vector<std::string>{"-12"});
}

TEST(MainWindowStateTest, VisibilityAndNicknameReachTheMonitors) {
    MonitorTestEnvironment env(HandOff::Inline);
    EXPECT_FALSE(env.MainWindow.isMainWindowVisible());
    env.MainWindow.setVisible(true);
    EXPECT_TRUE(env.MainWindow.isMainWindowVisible());

    env.Nicknames.saveMansionNickName("Dave");
    EXPECT_EQ(env.MainWindow.loadMansionNickName(), "dave");
}

} // namespace
