// The screen-saver block where no session bus can be reached. A program of its own: the
// session bus is chosen once per process, at its first use.
#include "gui/mainwindow/ScreenSaverInhibitor.h"

#include <QByteArray>

#include <gtest/gtest.h>

TEST(ScreenSaverInhibitorTest, WithoutASessionBusItDoesNothing) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dorvane-test-bus");
    ScreenSaverInhibitor inhibitor;
    inhibitor.Inhibit();
    EXPECT_FALSE(inhibitor.isInhibiting());
    inhibitor.Release();
    EXPECT_FALSE(inhibitor.isInhibiting());
}
