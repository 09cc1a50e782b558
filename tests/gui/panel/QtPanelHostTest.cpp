// The table area's panels: built into it from the top, removed with their monitor's panel
// object, and every change reported to the main window.
#include "gui/panel/QtPanelHost.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/QtTablePanel.h"

#include "TableArea.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

class PanelHostTest : public testing::Test {
protected:
    void SetUp() override {
        m_host.PanelsChanged = [this] { m_countsSeen.push_back(m_host.panelCount()); };
        m_area->show();
    }

    std::vector<ColorPanel*> shownPanels() {
        settle(*m_area);
        const auto found = m_area->findChildren<ColorPanel*>("Panel", Qt::FindDirectChildrenOnly);
        return {found.begin(), found.end()};
    }

    std::unique_ptr<QFrame> m_area = makeTableArea();
    QtPanelHost m_host{m_area.get()};
    std::vector<int> m_countsSeen;
};

QString captionOf(ColorPanel* panel) {
    auto* title = panel->findChild<ColorPanel*>("TitleLabel");
    return title != nullptr ? title->caption() : QString();
}

TEST_F(PanelHostTest, PanelsStackFromTheTopInTheOrderBuilt) {
    auto first = m_host.CreatePanel("Table A", 1);
    auto second = m_host.CreatePanel("Table B", 2);
    const auto panels = shownPanels();
    ASSERT_EQ(panels.size(), 2u);
    for (ColorPanel* panel : panels) {
        EXPECT_TRUE(panel->isVisible());
        const QString caption = captionOf(panel);
        const int expectedTop = caption == "Table A" ? 1 : 47;
        EXPECT_EQ(panel->geometry(), QRect(1, expectedTop, 148, 46)) << caption.toStdString();
    }
    EXPECT_EQ(m_host.panelCount(), 2);
    EXPECT_EQ(m_countsSeen, (std::vector<int>{1, 2}));
}

TEST_F(PanelHostTest, DestroyingAPanelRemovesItAndReportsTheChange) {
    auto first = m_host.CreatePanel("Table A", 1);
    auto second = m_host.CreatePanel("Table B", 2);
    shownPanels();

    first.reset();
    auto panels = shownPanels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(captionOf(panels[0]), "Table B");
    // The remaining panel moves up to the top.
    EXPECT_EQ(panels[0]->geometry(), QRect(1, 1, 148, 46));
    EXPECT_EQ(m_countsSeen, (std::vector<int>{1, 2, 1}));

    second.reset();
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_EQ(m_host.panelCount(), 0);
    EXPECT_EQ(m_countsSeen, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(PanelHostTest, WorksWithoutAChangeHandler) {
    m_host.PanelsChanged = nullptr;
    auto panel = m_host.CreatePanel("Table A", 1);
    EXPECT_EQ(m_host.panelCount(), 1);
    panel.reset();
    EXPECT_EQ(m_host.panelCount(), 0);
}

TEST(PanelHost, KeepsTheAreasOwnStretchAndOtherContent) {
    QWidget area;
    area.setFixedSize(150, 200);
    auto* layout = new QVBoxLayout(&area);
    layout->addStretch(1);
    QtPanelHost host(&area);
    ASSERT_EQ(layout->count(), 1); // no second stretch
    auto first = host.CreatePanel("Table A", 1);
    auto second = host.CreatePanel("Table B", 2);
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(captionOf(qobject_cast<ColorPanel*>(layout->itemAt(0)->widget())), "Table A");
    EXPECT_EQ(captionOf(qobject_cast<ColorPanel*>(layout->itemAt(1)->widget())), "Table B");
    EXPECT_NE(layout->itemAt(2)->spacerItem(), nullptr);
    // Without a frame the panels are the area's full width.
    area.show();
    settle(area);
    EXPECT_EQ(qobject_cast<QWidget*>(layout->itemAt(0)->widget())->geometry(),
              QRect(0, 0, 150, 46));
}

TEST(PanelHost, RejectsAMissingAreaOrAnAreaLaidOutOtherwise) {
    EXPECT_THROW(QtPanelHost(nullptr), std::invalid_argument);
    QWidget area;
    auto* row = new QHBoxLayout(&area);
    row->addWidget(new QLabel("Open a Poker Table"));
    EXPECT_THROW(QtPanelHost{&area}, std::invalid_argument);
}

TEST(PanelHost, CreatingIntoAVanishedAreaFails) {
    auto area = makeTableArea();
    QtPanelHost host(area.get());
    area.reset();
    EXPECT_THROW(host.CreatePanel("Table A", 1), std::runtime_error);
    EXPECT_EQ(host.panelCount(), 0);
}

TEST(PanelHost, APanelOutlivingItsAreaStaysSafeToUse) {
    auto area = makeTableArea();
    QtPanelHost host(area.get());
    int changes = 0;
    host.PanelsChanged = [&] { ++changes; };
    auto view = host.CreatePanel("Table A", 1);
    area.reset(); // the main window went first; Qt destroyed the panel's widgets with it
    auto* panel = dynamic_cast<QtTablePanel*>(view.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->panelWidget(), nullptr);
    panel->ShowStatus("Not In Hand");
    panel->ShowHoleCards(CardSet{});
    panel->ShowBoard(CardSet{}, HandPhase::PreFlop);
    panel->ClearHoleCards();
    panel->ClearStatus();
    EXPECT_FALSE(panel->IsAutoplayOn());
    view.reset();
    EXPECT_EQ(changes, 2);
}

TEST(PanelHost, APanelOutlivingItsHostNoLongerReportsToIt) {
    auto area = makeTableArea();
    auto host = std::make_unique<QtPanelHost>(area.get());
    int changes = 0;
    host->PanelsChanged = [&] { ++changes; };
    auto view = host->CreatePanel("Table A", 1);
    host.reset();
    view.reset();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(area->findChildren<ColorPanel*>("Panel").isEmpty());
}

} // namespace

namespace {

TEST_F(PanelHostTest, PanelsStandByTheirTablesKindAndNumberWithTheKindBesideTheTitle) {
    const std::map<WindowHandle, std::string> windowTitles = {
        {1, "CDPoker - Rio"},
        {2, "Tournament 5123 - $5 Sit & Go NL Hold'em"},
        {3, "Table 938344 - $0.10/$0.25 NL Hold'em"},
        {4, "Table 99 - $1/$2 NL Hold'em"},
    };
    m_host.TableWindowTitle = [&windowTitles](WindowHandle window) {
        return windowTitles.at(window);
    };
    // They arrive watch-only first, as discovery may find them.
    auto watchOnly = m_host.CreatePanel("none", 1);
    auto tournament = m_host.CreatePanel("Tournament 5123", 2);
    auto cash = m_host.CreatePanel("Table 938344", 3);
    auto smallCash = m_host.CreatePanel("Table 99", 4);
    std::vector<std::pair<int, QString>> shown;
    for (ColorPanel* panel : shownPanels()) {
        auto* kind = panel->findChild<ColorPanel*>("KindLabel");
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->isVisible(), !kind->caption().isEmpty());
        shown.emplace_back(panel->geometry().top(), captionOf(panel) + "|" + kind->caption());
    }
    std::sort(shown.begin(), shown.end());
    std::vector<QString> order;
    for (const auto& [top, text] : shown) {
        order.push_back(text);
    }
    // The tournament's title says its kind already.
    EXPECT_EQ(order, (std::vector<QString>{"Table 99|cash", "Table 938344|cash", "Tournament 5123|",
                                           "none|watch only"}));

    // A panel that goes and comes back takes its place again.
    cash.reset();
    cash = m_host.CreatePanel("Table 938344", 3);
    std::vector<std::pair<int, QString>> again;
    for (ColorPanel* panel : shownPanels()) {
        again.emplace_back(panel->geometry().top(), captionOf(panel));
    }
    std::sort(again.begin(), again.end());
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].second, "Table 938344");
}

} // namespace
