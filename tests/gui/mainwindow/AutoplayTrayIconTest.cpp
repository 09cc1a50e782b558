// The tray's "Pause all autoplay" and "Resume" over real panels: only the automated tables
// are paused, only those come back, and a table closed meanwhile is left alone.
#include "gui/mainwindow/AutoplayTrayIcon.h"

#include "app/AutoplayTray.h"
#include "gui/panel/QtPanelHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(AutoplayTrayIconTest, PausesTheAutomatedTablesAndResumesThoseStillOpen) {
    QWidget area;
    QtPanelHost host(&area);
    std::vector<std::unique_ptr<ITablePanelView>> panels;
    for (const char* title : {"A", "B", "C"}) {
        panels.push_back(host.CreatePanel(title, kNoWindow));
    }
    panels[0]->SetAutoplay(true);
    panels[2]->SetAutoplay(true);
    AutoplayTrayIcon tray(area);
    tray.refresh();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 2 of 3 tables automated");
    EXPECT_FALSE(tray.resumeAction().isEnabled());

    tray.pauseAction().trigger();
    EXPECT_FALSE(panels[0]->IsAutoplayOn());
    EXPECT_FALSE(panels[1]->IsAutoplayOn());
    EXPECT_FALSE(panels[2]->IsAutoplayOn());
    EXPECT_EQ(tray.toolTip(), "Dorvane: autoplay paused (3 tables)");
    EXPECT_TRUE(tray.resumeAction().isEnabled());

    panels[2].reset(); // its table closed while paused
    tray.resumeAction().trigger();
    EXPECT_TRUE(panels[0]->IsAutoplayOn());
    EXPECT_FALSE(panels[1]->IsAutoplayOn()); // never automated: stays off
    EXPECT_EQ(tray.toolTip(), "Dorvane: 1 of 2 tables automated");
    EXPECT_FALSE(tray.paused());
}

TEST(AutoplayTrayIconTest, FollowsPanelsAndSwitchesByItself) {
    QWidget area;
    QtPanelHost host(&area);
    AutoplayTrayIcon tray(area);
    EXPECT_EQ(tray.toolTip(), "Dorvane: no table open");
    std::vector<std::unique_ptr<ITablePanelView>> panels;
    for (const char* title : {"A", "B"}) {
        panels.push_back(host.CreatePanel(title, kNoWindow));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated");

    panels[1]->SetAutoplay(true); // as the user's click on the on/off button
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 1 of 2 tables automated");
    EXPECT_TRUE(tray.pauseAction().isEnabled());

    panels[1].reset(); // its table closed
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 1 table automated");
    EXPECT_FALSE(tray.pauseAction().isEnabled());
}

TEST(AutoplayTrayIconTest, ToolTipTexts) {
    struct Case {
        int Automated, Open;
        bool Paused;
        const char* Text;
    };
    for (const Case& c : {Case{0, 0, false, "Dorvane: no table open"},
                          Case{1, 1, false, "Dorvane: 1 of 1 table automated"},
                          Case{0, 4, true, "Dorvane: autoplay paused (4 tables)"}}) {
        EXPECT_EQ(AutoplayTrayToolTip(c.Automated, c.Open, c.Paused), c.Text);
    }
}

} // namespace
