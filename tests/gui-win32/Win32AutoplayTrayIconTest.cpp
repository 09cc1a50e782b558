// The tray icon over real panels: its tooltip counts the automated tables, "Pause all
// autoplay" switches them off through their on/off buttons, and "Resume" switches on again
// only those it paused that are still open; the menu's entries are usable only when they
// would do something.
#include "gui-win32/Win32AutoplayTrayIcon.h"
#include "PanelHostWindow.h"
#include "Win32WindowReading.h"
#include "common/AttentionQueue.h"
#include "gui-win32/Win32ColorPanel.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32PanelHost.h"
#include "gui-win32/Win32TablePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

bool usable(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::string menuText(HMENU menu, UINT id) {
    char text[64] = {};
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST(Win32AutoplayTrayIconTest, PausesTheAutomatedTablesAndResumesThoseStillOpen) {
    PanelHostWindow area;
    Win32AutoplayTrayIcon tray(*area.Host);
    EXPECT_EQ(tray.toolTip(), "Dorvane: no table open");
    EXPECT_EQ(menuText(tray.menu(), IDC_TRAY_PAUSE), "Pause all autoplay");
    EXPECT_EQ(menuText(tray.menu(), IDC_TRAY_RESUME), "Resume");

    std::vector<std::unique_ptr<ITablePanelView>> panels;
    for (const char* title : {"A", "B", "C"}) {
        panels.push_back(area.Host->createPanel(title, 1));
    }
    const auto button = [&](int index) { return area.Host->panels().at(index)->onOffButton(); };
    SendMessageA(button(0), BM_CLICK, 0, 0);
    SendMessageA(button(2), BM_CLICK, 0, 0);
    tray.refresh();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 2 of 3 tables automated");
    EXPECT_TRUE(usable(tray.menu(), IDC_TRAY_PAUSE));
    EXPECT_FALSE(usable(tray.menu(), IDC_TRAY_RESUME));

    SendMessageA(tray.window(), WM_COMMAND, MAKEWPARAM(IDC_TRAY_PAUSE, 0), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panels[static_cast<std::size_t>(i)]->isAutoplayOn()) << i;
        EXPECT_EQ(SendMessageA(button(i), BM_GETCHECK, 0, 0), BST_UNCHECKED) << i;
    }
    EXPECT_EQ(tray.toolTip(), "Dorvane: autoplay paused (3 tables)");
    EXPECT_FALSE(usable(tray.menu(), IDC_TRAY_PAUSE));
    EXPECT_TRUE(usable(tray.menu(), IDC_TRAY_RESUME));

    panels[2].reset();                                // its table closed while paused
    panels.push_back(area.Host->createPanel("D", 1)); // a new table, never paused
    SendMessageA(tray.window(), WM_COMMAND, MAKEWPARAM(IDC_TRAY_RESUME, 0), 0);
    EXPECT_TRUE(panels[0]->isAutoplayOn());
    EXPECT_FALSE(panels[1]->isAutoplayOn()) << "never automated: stays off";
    EXPECT_FALSE(panels[3]->isAutoplayOn()) << "opened after the pause: stays off";
    EXPECT_EQ(tray.toolTip(), "Dorvane: 1 of 3 tables automated");
    EXPECT_FALSE(tray.paused());
    EXPECT_FALSE(usable(tray.menu(), IDC_TRAY_RESUME));
}

} // namespace

namespace {

// The kept tables waiting for the user are counted in the tooltip, and a table joining others
// already waiting brings a notice; the icon's timer looks at the line by itself.
TEST(Win32AutoplayTrayIconTest, CountsTheTablesWaitingForTheUser) {
    PanelHostWindow area;
    std::vector<std::unique_ptr<ITablePanelView>> panels;
    for (const char* title : {"A", "B"}) {
        panels.push_back(area.Host->createPanel(title, 1));
    }
    AttentionQueue line;
    Win32AutoplayTrayIcon tray(*area.Host, &line);
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated");

    line.Join(11, 100, 100);
    tray.lookAtWaitingLine();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated, 1 table waiting for you");
    EXPECT_EQ(tray.lastNotice(), "");
    line.Join(12, 200, 200);
    ASSERT_TRUE(PumpUntil([&] { return tray.lastNotice() != ""; }, std::chrono::seconds(5)));
    EXPECT_EQ(tray.lastNotice(), "Take over! 2 tables are waiting for you");
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated, 2 tables waiting for you");

    line.Leave(11, 300);
    line.Leave(12, 400);
    tray.lookAtWaitingLine();
    EXPECT_EQ(tray.toolTip(), "Dorvane: 0 of 2 tables automated");
}

} // namespace
