// The tray's "Pause all autoplay" and "Resume" over real panels: only the automated tables
// are paused, only those come back, and a table closed meanwhile is left alone.
#include "gui/mainwindow/AutoplayTrayIcon.h"

#include "app/AutoplayTray.h"
#include "common/AttentionQueue.h"
#include "gui/panel/QtPanelHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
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
        panels.push_back(host.createPanel(title, kNoWindow));
    }
    panels[0]->setAutoplay(true);
    panels[2]->setAutoplay(true);
    AutoplayTrayIcon tray(area);
    tray.refresh();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 2 of 3 tables automated");
    EXPECT_FALSE(tray.resumeAction().isEnabled());

    tray.pauseAction().trigger();
    EXPECT_FALSE(panels[0]->isAutoplayOn());
    EXPECT_FALSE(panels[1]->isAutoplayOn());
    EXPECT_FALSE(panels[2]->isAutoplayOn());
    EXPECT_EQ(tray.toolTip(), "Dorvane: autoplay paused (3 tables)");
    EXPECT_TRUE(tray.resumeAction().isEnabled());

    panels[2].reset(); // its table closed while paused
    tray.resumeAction().trigger();
    EXPECT_TRUE(panels[0]->isAutoplayOn());
    EXPECT_FALSE(panels[1]->isAutoplayOn()); // never automated: stays off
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
        panels.push_back(host.createPanel(title, kNoWindow));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated");

    panels[1]->setAutoplay(true); // as the user's click on the on/off button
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
        EXPECT_EQ(autoplayTrayToolTip(c.Automated, c.Open, c.Paused), c.Text);
    }
}

} // namespace

namespace {

// The kept tables waiting for the user are counted in the tooltip by themselves, and a table
// joining others already waiting brings a notice.
TEST(AutoplayTrayIconTest, CountsTheTablesWaitingForTheUser) {
    QWidget area;
    QtPanelHost host(&area);
    std::vector<std::unique_ptr<ITablePanelView>> panels;
    for (const char* title : {"A", "B"}) {
        panels.push_back(host.createPanel(title, kNoWindow));
        panels.back()->setAutoplay(true);
    }
    AttentionQueue line;
    AutoplayTrayIcon tray(area, &line);
    const auto lookedAt = [&](const QString& toolTip) {
        for (int i = 0; i < 100 && tray.toolTip() != toolTip; ++i) {
            QTest::qWait(20);
        }
        return tray.toolTip();
    };
    EXPECT_EQ(lookedAt("Dorvane: 2 of 2 tables automated"), "Dorvane: 2 of 2 tables automated");

    line.Join(11, 100, 100);
    EXPECT_EQ(lookedAt("Dorvane: 2 of 2 tables automated, 1 table waiting for you"),
              "Dorvane: 2 of 2 tables automated, 1 table waiting for you");
    EXPECT_EQ(tray.lastNotice(), ""); // the one table is in front: nothing to add
    line.Join(12, 200, 200);
    EXPECT_EQ(lookedAt("Dorvane: 2 of 2 tables automated, 2 tables waiting for you"),
              "Dorvane: 2 of 2 tables automated, 2 tables waiting for you");
    EXPECT_EQ(tray.lastNotice(), "Take over! 2 tables are waiting for you");

    line.Leave(11, 300);
    line.Leave(12, 400);
    EXPECT_EQ(lookedAt("Dorvane: 2 of 2 tables automated"), "Dorvane: 2 of 2 tables automated");
}

} // namespace
