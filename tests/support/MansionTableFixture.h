// A Mansion monitor on a fake desktop, driven pass by pass with hand-offs run inline: the
// fixture of the hand-tracking and action tests.
#pragma once

#include "monitor/MansionSite.h"
#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

class MansionTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        table.TableWindow = window.Table;
        table.Info.NickName = "bob";
        panel = env.prepareForDirectUse(table);
    }

    // One monitoring pass over this page.
    void pass(const MansionChatPage& page) {
        env.showPage(table, window.Chat, page.Html());
        table.processChat();
    }

    MonitorTestEnvironment env{HandOff::Inline};
    FakeTableWindow window = addMansionTableWindow(env.Desktop, env.MansionProcess, "Table 1");
    MansionSite table{env.Env};
    std::shared_ptr<PanelRecord> panel;
};
