// The table area's panels: built into it from the top, removed with their monitor's panel
// object, and every change reported to the main window.
#include "gui/panel/QtPanelHost.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/QtTablePanel.h"

#include "TableArea.h"

#include "common/IniFile.h"
#include "support/PanelKeyCases.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

class PanelHostTest : public testing::Test {
protected:
    void SetUp() override {
        m_host.panelsChanged = [this] { m_countsSeen.push_back(m_host.panelCount()); };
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
    auto first = m_host.createPanel("Table A", 1);
    auto second = m_host.createPanel("Table B", 2);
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
    auto first = m_host.createPanel("Table A", 1);
    auto second = m_host.createPanel("Table B", 2);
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
    m_host.panelsChanged = nullptr;
    auto panel = m_host.createPanel("Table A", 1);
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
    auto first = host.createPanel("Table A", 1);
    auto second = host.createPanel("Table B", 2);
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
    EXPECT_THROW(host.createPanel("Table A", 1), std::runtime_error);
    EXPECT_EQ(host.panelCount(), 0);
}

TEST(PanelHost, APanelOutlivingItsAreaStaysSafeToUse) {
    auto area = makeTableArea();
    QtPanelHost host(area.get());
    int changes = 0;
    host.panelsChanged = [&] { ++changes; };
    auto view = host.createPanel("Table A", 1);
    area.reset(); // the main window went first; Qt destroyed the panel's widgets with it
    auto* panel = dynamic_cast<QtTablePanel*>(view.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->panelWidget(), nullptr);
    panel->showStatus("Not In Hand");
    panel->showHoleCards(CardSet{});
    panel->showBoard(CardSet{}, HandPhase::PreFlop);
    panel->clearHoleCards();
    panel->clearStatus();
    EXPECT_FALSE(panel->isAutoplayOn());
    view.reset();
    EXPECT_EQ(changes, 2);
}

TEST(PanelHost, APanelOutlivingItsHostNoLongerReportsToIt) {
    auto area = makeTableArea();
    auto host = std::make_unique<QtPanelHost>(area.get());
    int changes = 0;
    host->panelsChanged = [&] { ++changes; };
    auto view = host->createPanel("Table A", 1);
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
    auto watchOnly = m_host.createPanel("none", 1);
    auto tournament = m_host.createPanel("Tournament 5123", 2);
    auto cash = m_host.createPanel("Table 938344", 3);
    auto smallCash = m_host.createPanel("Table 99", 4);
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
    cash = m_host.createPanel("Table 938344", 3);
    std::vector<std::pair<int, QString>> again;
    for (ColorPanel* panel : shownPanels()) {
        again.emplace_back(panel->geometry().top(), captionOf(panel));
    }
    std::sort(again.begin(), again.end());
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].second, "Table 938344");
}

} // namespace

namespace {

// Panels the user arranges through their menu, with the order kept in a settings file.
class ArrangedPanelsTest : public testing::Test {
protected:
    ArrangedPanelsTest() { std::filesystem::create_directories(m_folder); }
    ~ArrangedPanelsTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // A host over a new table area reading the order from the file, as a new run's.
    struct Run {
        explicit Run(IniFile& file) {
            host.TableWindowTitle = [](WindowHandle window) {
                return window == 9 ? std::string("CDPoker - Rio") : std::string();
            };
            host.rememberOrderIn(file);
            area->setFixedSize(150, 300); // room for five panels
            area->show();
        }
        void open(const std::vector<std::string>& titles) {
            for (const std::string& title : titles) {
                views[title] = host.createPanel(title, title == "none" ? 9 : 1);
            }
        }
        // The captions from the top, as the panels stand on the screen.
        std::vector<QString> captionsFromTheTop() {
            settle(*area);
            std::vector<std::pair<int, QString>> shown;
            for (ColorPanel* panel :
                 area->findChildren<ColorPanel*>("Panel", Qt::FindDirectChildrenOnly)) {
                shown.emplace_back(panel->geometry().top(), captionOf(panel));
            }
            std::sort(shown.begin(), shown.end());
            std::vector<QString> captions;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i].first, 1 + 46 * static_cast<int>(i)) << "edge to edge";
                captions.push_back(shown[i].second);
            }
            return captions;
        }
        QWidget* panelOf(const std::string& title) {
            return dynamic_cast<QtTablePanel*>(views.at(title).get())->panelWidget();
        }
        // The enabled items of the panel's menu, and a click on the one named.
        std::vector<QString> enabledItems(const std::string& title) {
            std::unique_ptr<QMenu> menu(host.makePanelMenu(panelOf(title)));
            std::vector<QString> items;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator() && action->isEnabled()) {
                    items.push_back(action->text().remove('&'));
                }
            }
            return items;
        }
        void choose(const std::string& title, const QString& item) {
            std::unique_ptr<QMenu> menu(host.makePanelMenu(panelOf(title)));
            for (QAction* action : menu->actions()) {
                if (action->text().remove('&') == item) {
                    action->trigger();
                    return;
                }
            }
            ADD_FAILURE() << "no item " << item.toStdString();
        }

        std::unique_ptr<QFrame> area = makeTableArea();
        QtPanelHost host{area.get()};
        std::map<std::string, std::unique_ptr<ITablePanelView>> views;
    };

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-qt-panel-order-" + std::to_string(std::random_device{}()));
    IniFile m_file{m_folder / "dorvane.ini"};
};

TEST_F(ArrangedPanelsTest, TheMenuMovesAPanelWithinItsGroup) {
    Run run(m_file);
    run.open({"Table 2", "none", "Tournament 3", "Table 1"});
    ASSERT_EQ(run.captionsFromTheTop(),
              (std::vector<QString>{"Table 1", "Table 2", "Tournament 3", "none"}));
    const struct {
        const char* panel;
        std::vector<QString> items;
    } menus[] = {
        {"Table 1", {"Move down", "Restore default order"}},
        {"Table 2", {"Move up", "Move down", "Restore default order"}},
        // The last automated table does not go among the watch-only room's, nor they up.
        {"Tournament 3", {"Move up", "Restore default order"}},
        {"none", {"Restore default order"}},
    };
    for (const auto& m : menus) {
        EXPECT_EQ(run.enabledItems(m.panel), m.items) << m.panel;
    }
    run.choose("Tournament 3", "Move up");
    run.choose("Tournament 3", "Move up");
    run.choose("Table 2", "Move up");
    EXPECT_EQ(run.captionsFromTheTop(),
              (std::vector<QString>{"Tournament 3", "Table 2", "Table 1", "none"}));
    EXPECT_EQ(m_file.readString("Program", "PanelOrder", ""), "Tournament 3|Table 2|Table 1|none");
}

TEST_F(ArrangedPanelsTest, TheNextRunShowsTheOrderAndDefaultOrderUndoesIt) {
    {
        Run first(m_file);
        first.open({"Table 1", "Table 2", "Table 3"});
        first.choose("Table 3", "Move up");
        first.choose("Table 3", "Move up");
        ASSERT_EQ(first.captionsFromTheTop(),
                  (std::vector<QString>{"Table 3", "Table 1", "Table 2"}));
    }
    Run next(m_file);
    // Table 2 is not open this time; Table 4 is new and goes by its number.
    next.open({"none", "Table 4", "Table 1", "Table 3"});
    EXPECT_EQ(next.captionsFromTheTop(),
              (std::vector<QString>{"Table 3", "Table 1", "Table 4", "none"}));
    next.choose("Table 4", "Move up");
    next.open({"Table 2"}); // back after Table 1, where it was left
    EXPECT_EQ(next.captionsFromTheTop(),
              (std::vector<QString>{"Table 3", "Table 4", "Table 1", "Table 2", "none"}));

    next.choose("none", "Restore default order");
    EXPECT_EQ(next.captionsFromTheTop(),
              (std::vector<QString>{"Table 1", "Table 2", "Table 3", "Table 4", "none"}));
    EXPECT_EQ(m_file.readString("Program", "PanelOrder", "?"), "");
}

TEST_F(ArrangedPanelsTest, TheKeyboardReachesThePanelsAndMovesThem) {
    Run run(m_file);
    run.open({"Table 1", "Table 2"});
    QWidget* second = run.panelOf("Table 2");
    EXPECT_EQ(second->focusPolicy(), Qt::TabFocus);
    run.area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.area.get()));
    second->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(run.captionsFromTheTop(), (std::vector<QString>{"Table 2", "Table 1"}));
    QTest::keyClick(second, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(run.captionsFromTheTop(), (std::vector<QString>{"Table 1", "Table 2"}));

    // Shift+F10 opens the panel's menu, which the keyboard then works.
    QTest::keyClick(second, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "PanelMenu");
    QTest::keyClick(menu, Qt::Key_U);
    settle(*run.area);
    EXPECT_EQ(run.captionsFromTheTop(), (std::vector<QString>{"Table 2", "Table 1"}));
}

TEST_F(ArrangedPanelsTest, ARightClickOnThePanelsContentsOpensItsMenu) {
    Run run(m_file);
    run.open({"Table 1"});
    QWidget* panel = run.panelOf("Table 1");
    for (const char* part : {"TitleLabel", "HoleCardsBox", "StatusBox"}) {
        auto* child = panel->findChild<QWidget*>(part);
        ASSERT_NE(child, nullptr) << part;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                child->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(child, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << part;
        EXPECT_EQ(menu->objectName(), "PanelMenu") << part;
        menu->close();
        settle(*run.area);
    }
}

TEST_F(ArrangedPanelsTest, ARefusedWriteIsShownAndTheMoveStands) {
    std::ofstream(m_folder / "blocker") << "not a folder";
    IniFile blocked(m_folder / "blocker" / "dorvane.ini");
    Run run(blocked);
    std::vector<std::string> shown;
    run.host.OrderRefused = [&shown](const std::string& message) { shown.push_back(message); };
    run.open({"Table 1", "Table 2"});
    run.choose("Table 2", "Move up");
    EXPECT_EQ(run.captionsFromTheTop(), (std::vector<QString>{"Table 2", "Table 1"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Unable to write to " +
                                               (m_folder / "blocker" / "dorvane.ini").string()}));
}

// The panels' keys as the window system delivers them to the window with the focus.
class PanelKeysTest : public ArrangedPanelsTest {
protected:
    struct KeyedRun : Run {
        explicit KeyedRun(IniFile& file) : Run(file) {
            open({"Table 2", "Table 3", "Table 1"});
            area->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
        }
        std::string focusedTitle() {
            for (const auto& [title, view] : views) {
                if (panelOf(title)->hasFocus()) {
                    return title;
                }
            }
            return "(none)";
        }
        void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(area->windowHandle(), key, modifiers);
            settle(*area);
        }
        // The panel menu the keys opened, closed again; null for none.
        QPoint closeOpenMenu() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || menu->objectName() != "PanelMenu") {
                return {-1, -1};
            }
            const QPoint at = menu->pos();
            menu->close();
            settle(*area);
            return at;
        }
    };

    std::filesystem::path freshFile() {
        std::filesystem::create_directories(m_folder);
        return m_folder / ("keys-" + std::to_string(++m_files) + ".ini");
    }

private:
    int m_files = 0;
};

Qt::Key qtKey(panel_key_cases::Key key) {
    using panel_key_cases::Key;
    switch (key) {
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::F10:
        return Qt::Key_F10;
    case Key::Menu:
        return Qt::Key_Menu;
    }
    return Qt::Key_unknown;
}

TEST_F(PanelKeysTest, EachKeyMovesTheFocusOrThePanelOrOpensItsMenu) {
    for (const auto& c : panel_key_cases::kPanelKeys) {
        const std::string name = std::string(c.FocusedBefore) + " key " +
                                 std::to_string(static_cast<int>(c.Pressed)) +
                                 (c.Shift ? " +shift" : "") + (c.Alt ? " +alt" : "");
        IniFile file{freshFile()};
        KeyedRun run(file);
        ASSERT_EQ(run.captionsFromTheTop(),
                  (std::vector<QString>{"Table 1", "Table 2", "Table 3"}));
        run.panelOf(std::string(c.FocusedBefore))->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(run.focusedTitle(), c.FocusedBefore) << name;

        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, c.Shift);
        modifiers.setFlag(Qt::AltModifier, c.Alt);
        run.press(qtKey(c.Pressed), modifiers);
        std::vector<QString> expected;
        for (const std::string_view title : c.OrderAfter) {
            expected.push_back(
                QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
        }
        EXPECT_EQ(run.captionsFromTheTop(), expected) << name;
        const QPoint menuAt = run.closeOpenMenu();
        EXPECT_EQ(menuAt != QPoint(-1, -1), c.OpensMenu) << name;
        if (c.OpensMenu) {
            EXPECT_EQ(menuAt, run.panelOf(std::string(c.FocusedAfter))->mapToGlobal(QPoint(0, 46)))
                << name;
        }
        EXPECT_EQ(run.focusedTitle(), c.FocusedAfter) << name;
        // A move made from the keyboard is remembered as one made through the menu.
        std::string expectedOrder;
        if (c.OrderAfter != panel_key_cases::kOrder) {
            for (const std::string_view title : c.OrderAfter) {
                expectedOrder += (expectedOrder.empty() ? "" : "|") + std::string(title);
            }
        }
        EXPECT_EQ(file.readString("Program", "PanelOrder", ""), expectedOrder) << name;
    }
}

// With DORVANE_SCREENSHOTS=DIR, the table area with the open menu drawn where it stands.
void saveScreenshot(QWidget& area, QWidget* popup, const QString& name) {
    const QString folder = qEnvironmentVariable("DORVANE_SCREENSHOTS");
    if (folder.isEmpty()) {
        return;
    }
    const QPoint at = popup != nullptr ? area.mapFromGlobal(popup->pos()) : QPoint();
    const QSize popupSize = popup != nullptr ? popup->size() : QSize();
    QImage picture(std::max(area.width(), at.x() + popupSize.width()) + 2,
                   std::max(area.height(), at.y() + popupSize.height()) + 2, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawImage(0, 0, area.grab().toImage());
    if (popup != nullptr) {
        painter.drawImage(at, popup->grab().toImage());
    }
    painter.end();
    picture.save(folder + "/" + name + ".png");
}

// The frame around the focused panel: only once the keyboard has moved the focus in the
// window; before then a panel focused otherwise looks as it always does.
TEST_F(PanelKeysTest, TheFocusFrameShowsAfterKeyboardUseOnly) {
    IniFile file{freshFile()};
    KeyedRun run(file);
    QWidget* first = run.panelOf("Table 1");
    QWidget* second = run.panelOf("Table 2");
    const auto frameShown = [](QWidget* panel) {
        auto* frame = panel->findChild<QWidget*>("FocusFrame", Qt::FindDirectChildrenOnly);
        EXPECT_NE(frame, nullptr);
        return frame != nullptr && frame->isVisible();
    };
    const QImage unfocused = second->grab().toImage();
    const QImage firstUnfocused = first->grab().toImage();
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(run.focusedTitle(), "Table 1");
    EXPECT_FALSE(frameShown(first));
    EXPECT_EQ(first->grab().toImage(), firstUnfocused);

    run.press(Qt::Key_Tab, Qt::NoModifier);
    ASSERT_EQ(run.focusedTitle(), "Table 2");
    EXPECT_TRUE(frameShown(second));
    EXPECT_FALSE(frameShown(first));
    saveScreenshot(*run.area, nullptr, "PanelFocus");
    // Black and white dots by turns on the panel's edge pixels; inside, the panel as before.
    const QImage focused = second->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    const int right = focused.width() - 1;
    const int bottom = focused.height() - 1;
    const struct {
        QPoint at;
        QColor color;
    } pixels[] = {{{0, 0}, Qt::black},
                  {{1, 0}, Qt::white},
                  {{right, 0}, right % 2 == 0 ? Qt::black : Qt::white},
                  {{0, 1}, Qt::white},
                  {{0, bottom}, bottom % 2 == 0 ? Qt::black : Qt::white},
                  {{5, bottom}, (5 + bottom) % 2 == 0 ? Qt::black : Qt::white},
                  {{right, 7}, (right + 7) % 2 == 0 ? Qt::black : Qt::white}};
    for (const auto& p : pixels) {
        EXPECT_EQ(focused.pixelColor(p.at), p.color) << p.at.x() << "," << p.at.y();
    }
    for (const QPoint inside : {QPoint(1, 1), QPoint(20, 20), QPoint(right - 1, bottom - 1)}) {
        EXPECT_EQ(focused.pixelColor(inside), unfocused.pixelColor(inside))
            << inside.x() << "," << inside.y();
    }
    // The frame follows the focus, whichever way it goes next, and lets the mouse through.
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(frameShown(first));
    EXPECT_FALSE(frameShown(second));
    EXPECT_EQ(second->grab().toImage(), unfocused);
    auto* frame = first->findChild<QWidget*>("FocusFrame", Qt::FindDirectChildrenOnly);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The panel's own menu keeps the frame showing; the focus leaving the panels hides it.
    run.press(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(frameShown(first));
    saveScreenshot(*run.area, menu, "PanelFocusAndMenu");
    run.closeOpenMenu();
    EXPECT_TRUE(frameShown(first));
    first->clearFocus();
    EXPECT_FALSE(frameShown(first));
}

// The menu key opens the menu below the panel through the panel's own shortcut; a
// context menu request the window system adds for that key (at the mouse pointer) opens none.
TEST_F(PanelKeysTest, OnlyOneMenuOpensForTheMenuKey) {
    IniFile file{freshFile()};
    KeyedRun run(file);
    QWidget* panel = run.panelOf("Table 2");
    panel->setFocus(Qt::TabFocusReason);
    const struct {
        QContextMenuEvent::Reason reason;
        bool opens;
    } requests[] = {{QContextMenuEvent::Keyboard, false}, {QContextMenuEvent::Mouse, true}};
    for (const auto& r : requests) {
        QContextMenuEvent event(r.reason, QPoint(30, 20), panel->mapToGlobal(QPoint(30, 20)));
        QApplication::sendEvent(panel, &event);
        const QPoint at = run.closeOpenMenu();
        EXPECT_EQ(at != QPoint(-1, -1), r.opens) << r.reason;
        if (r.opens) {
            EXPECT_EQ(at, panel->mapToGlobal(QPoint(30, 20)));
        }
    }
}

} // namespace
