// A table's panel as the monitor drives it: the cards and status as shown, the on/off button,
// and the arrangement of its controls.
#include "gui/panel/QtTablePanel.h"
#include "gui/panel/AutoplayButton.h"
#include "gui/panel/CardTextBox.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/PanelToolBar.h"
#include "gui/panel/QtPanelHost.h"
#include "support/AutoplayLampCases.h"

#include "cards/Deck.h"

#include "ShownText.h"
#include "TableArea.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace {

// Each call deals from a new deck of its own, so what one call hands out has no effect on the
// next. An empty list gives an empty set, the same input as the CardSet{} the new-hand test
// passes.
CardSet cardsOf(const std::vector<std::string>& texts) {
    CardDeck deck;
    CardSet set;
    for (const auto& text : texts) {
        cardSetAdd(set, deck.dealCard(text));
    }
    return set;
}

// Every test gets a fresh area, host and panel, built by SetUp() through the host's createPanel().
// The tests then feed m_panel and read the result back from the child widgets, which control()
// finds by object name.
class TablePanelTest : public testing::Test {
protected:
    void SetUp() override {
        m_view = m_host.createPanel("Table 1", 4242);
        // m_panel only points into the object m_view owns. A failed cast stops here, and since a
        // fatal failure in SetUp() skips the test body, no test runs with a null panel.
        m_panel = dynamic_cast<QtTablePanel*>(m_view.get());
        ASSERT_NE(m_panel, nullptr);
        // The area has to be shown before settle(): widgets report isVisible() only under a shown
        // parent, and the geometry tests need the layouts to have run.
        m_area->show();
        settle(*m_area);
    }

    // findChild() searches all levels below the area and matches both name and class, so a control
    // of another class counts as missing too. It throws because the ASSERT macros work only in
    // functions returning void; googletest reports the exception as a failure of the running test.
    template <typename T> T& control(const char* name) {
        T* found = m_area->findChild<T*>(QLatin1String(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return *found;
    }
    CardTextBox& holeCards() { return control<CardTextBox>("HoleCardsBox"); }
    CardTextBox& board() { return control<CardTextBox>("BoardCardsBox"); }
    CardTextBox& status() { return control<CardTextBox>("StatusBox"); }
    // The expected glyphs and the box font both depend on the style in use, so the panel is asked
    // for it and the tests hold for whichever style that is.
    SuitGlyphStyle glyphs() const { return m_panel->suitGlyphStyle(); }

    // The order of these members matters: the host takes a raw pointer to the area, so the area
    // comes first. Destruction runs backwards, the view before the host and the host before the
    // area.
    std::unique_ptr<QFrame> m_area = makeTableArea();
    QtPanelHost m_host{m_area.get()};
    std::unique_ptr<ITablePanelView> m_view;
    QtTablePanel* m_panel = nullptr;
};

// Hole cards ------------------------------------------------------------------------------

struct HoleCase {
    std::vector<std::string> cards;
    std::string shown; // card notation
    // One letter per shown character, as expectShown() reads them: R for a rank, G for a suit
    // glyph, P for the box's plain font. Its length sets how many positions are checked.
    std::string fonts;
    // One digit per shown character, 1 for red. It is indexed by the positions of the fonts
    // string, so it must be at least as long.
    std::string reds;
};

class HoleCardsTest : public TablePanelTest, public testing::WithParamInterface<HoleCase> {};

TEST_P(HoleCardsTest, ShowsRankLettersAndGlyphsFormattedByPosition) {
    const HoleCase& c = GetParam();
    m_panel->showHoleCards(cardsOf(c.cards));
    expectShown(holeCards(), glyphs(), c.shown, c.fonts, c.reds);
}

// In "Ts9d" with "0011", positions 0 and 1 are the ten and its spade in the text colour, and
// positions 2 and 3 are the nine and its diamond in red.
INSTANTIATE_TEST_SUITE_P(
    Hands, HoleCardsTest,
    testing::Values(
        // The first card red, the second in the window text colour.
        HoleCase{{"ah", "ks"}, "AhKs", "RGRG", "1100"},
        // A ten is "T"; only the second card red.
        HoleCase{{"ts", "9d"}, "Ts9d", "RGRG", "0011"},
        HoleCase{{"tc", "th"}, "TcTh", "RGRG", "0011"},
        // No hole cards yet: the box stays empty.
        HoleCase{{}, "", "", ""},
        // A lone card: the missing one adds only the club glyph, formatted by position.
        HoleCase{{"qd"}, "Qdc", "RGR", "110"}));

// Had the second hand been appended, the text would hold eight characters or the document a second
// block; both are ruled out.
TEST_F(TablePanelTest, HoleCardsReplaceTheOnesShownBefore) {
    m_panel->showHoleCards(cardsOf({"ah", "ks"}));
    m_panel->showHoleCards(cardsOf({"2c", "2s"}));
    expectShown(holeCards(), glyphs(), "2c2s", "RGRG", "0000");
    EXPECT_EQ(holeCards().document()->blockCount(), 1);
}

// Board ------------------------------------------------------------------------------------

struct BoardCase {
    // The phase is given apart from the cards, so a row can pair cards with a phase that does not
    // reach them, as the last row does.
    HandPhase phase;
    std::vector<std::string> cards;
    // A dealt card takes two characters and a missing one a single club glyph. The flop gives 3 *
    // 2 + 2 = 8, the turn 4 * 2 + 1 = 9, the river 10, and an empty board 5.
    std::string shown;
    std::string fonts;
    std::string reds;
};

class BoardTest : public TablePanelTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(BoardTest, FormatsOnlyTheStreetsReached) {
    const BoardCase& c = GetParam();
    m_panel->showBoard(cardsOf(c.cards), c.phase);
    expectShown(board(), glyphs(), c.shown, c.fonts, c.reds);
}

// Red follows the suit and needs the street to be reached. On the turn, "110000110" marks the
// seven of diamonds at positions 0 and 1 and the king of hearts at 6 and 7; with phase None the
// same seven of diamonds stays in the text colour.
INSTANTIATE_TEST_SUITE_P(
    Streets, BoardTest,
    testing::Values(
        // Before the flop: five club glyphs in the box's plain font.
        BoardCase{HandPhase::PreFlop, {}, "ccccc", "PPPPP", "00000"},
        BoardCase{HandPhase::None, {}, "ccccc", "PPPPP", "00000"},
        BoardCase{HandPhase::Flop, {"7d", "7c", "2s"}, "7d7c2scc", "RGRGRGPP", "11000000"},
        BoardCase{HandPhase::Turn, {"7d", "7c", "2s", "kh"}, "7d7c2sKhc", "RGRGRGRGP", "110000110"},
        BoardCase{HandPhase::River,
                  {"7d", "7c", "2s", "kh", "ad"},
                  "7d7c2sKhAd",
                  "RGRGRGRGRG",
                  "1100001111"},
        // Cards without a phase that reaches them: written, but nothing is formatted.
        BoardCase{HandPhase::None, {"7d", "7c", "2s"}, "7d7c2scc", "PPPPPPPP", "00000000"}));

// The left and right margins of a box's first line, as laid out in the box.
std::pair<qreal, qreal> lineMargins(const CardTextBox& box) {
    const QTextBlock block = box.document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    // naturalTextRect() covers just the part of the line the characters take up. The line's full
    // rectangle would span the available width whatever the alignment and say nothing about
    // centring.
    const QRectF text = line.naturalTextRect();
    return {text.left(), box.viewport()->width() - text.right()};
}

TEST_F(TablePanelTest, BoxesShowOneCentredLine) {
    m_panel->showHoleCards(cardsOf({"ah", "ks"}));
    m_panel->showBoard(cardsOf({"7d", "7c", "2s"}), HandPhase::Flop);
    m_panel->showStatus("Not In Hand");
    for (CardTextBox* box : {&holeCards(), &board(), &status()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_EQ(box->document()->blockCount(), 1);
        ASSERT_EQ(box->document()->firstBlock().layout()->lineCount(), 1);
        const auto [left, right] = lineMargins(*box);
        // Equal margins alone would also fit a text that fills the box from edge to edge, so the
        // left one must be clearly above zero. The comparison below leaves one pixel for rounding.
        EXPECT_GT(left, 0.5);
        EXPECT_NEAR(left, right, 1.0);
    }
}

TEST_F(TablePanelTest, ALineTooLongForTheBoxIsNotWrapped) {
    m_panel->showStatus("Straight Flush, Queen high - and a few more words than fit");
    EXPECT_EQ(status().document()->firstBlock().layout()->lineCount(), 1);
}

// Status line and new hand ------------------------------------------------------------------

TEST_F(TablePanelTest, StatusShowsOnlyTheLatestLineCentredInNavy) {
    m_panel->showStatus("53/169 - 69.23% - Take over!");
    m_panel->showStatus("Two Pair, Sevens and Twos");
    CardTextBox& box = status();
    EXPECT_EQ(box.toPlainText(), "Two Pair, Sevens and Twos");
    EXPECT_EQ(box.document()->blockCount(), 1);
    // A block's alignment can carry vertical flags as well, so only the horizontal part is
    // compared.
    EXPECT_EQ(box.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The first character, the S of "Sevens" and the last character of the 25, so a format that
    // covers only part of the line is noticed.
    for (int position : {0, 10, 24}) {
        const ShownChar shown = shownAt(box, position);
        EXPECT_EQ(shown.color, QColor(0, 0, 128));
        EXPECT_EQ(shown.font.family(), "Arial Narrow");
        EXPECT_EQ(shown.font.pixelSize(), 12);
    }
}

TEST_F(TablePanelTest, StatusTextIsConvertedFromTheCodePage) {
    // In Windows-1252 the bytes 0x80 and 0x96 are the euro sign and the en dash, while Latin-1 has
    // control characters there. The space after \x80 also ends the escape; a digit right behind it
    // would be read as part of it.
    m_panel->showStatus("Flush, \x80 5 \x96 King high");
    EXPECT_EQ(status().toPlainText(), QString::fromUtf8("Flush, \u20AC 5 \u2013 King high"));
}

TEST_F(TablePanelTest, NewHandEmptiesHoleCardsAndStatusThenShowsNotInHand) {
    m_panel->showHoleCards(cardsOf({"ah", "ks"}));
    m_panel->showBoard(cardsOf({"7d", "7c", "2s"}), HandPhase::Flop);
    m_panel->showStatus("Pair of Aces");

    // Only the hole cards and the status are cleared. The board gets no clear of its own and
    // returns to five club glyphs when showBoard() is given an empty set below.
    m_panel->clearHoleCards();
    m_panel->clearStatus();
    // Checked before anything new is shown, so the emptiness comes from the two clear calls and
    // not from the empty set that follows.
    EXPECT_TRUE(holeCards().toPlainText().isEmpty());
    EXPECT_TRUE(status().toPlainText().isEmpty());

    m_panel->showHoleCards(CardSet{});
    m_panel->showBoard(CardSet{}, HandPhase::None);
    m_panel->showStatus("Not In Hand");
    EXPECT_TRUE(holeCards().toPlainText().isEmpty());
    expectShown(board(), glyphs(), "ccccc", "PPPPP", "00000");
    EXPECT_EQ(status().toPlainText(), "Not In Hand");
}

// On/off button ------------------------------------------------------------------------------

TEST_F(TablePanelTest, OnOffButtonStartsUpAndAutoplayFollowsClicks) {
    auto& button = control<AutoplayButton>("OnOffButton");
    EXPECT_TRUE(button.isCheckable());
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(m_panel->isAutoplayOn());

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    bool seenByMonitor = false;
    // Autoplay is read from a second thread while this one waits in join(), with no event loop
    // running. An isAutoplayOn() that needed the GUI thread to answer would hang here. join() also
    // orders the write to seenByMonitor before the read below, so a plain bool is enough.
    std::thread monitor([&] { seenByMonitor = m_panel->isAutoplayOn(); });
    monitor.join();
    EXPECT_TRUE(seenByMonitor);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    // seenByMonitor still holds true from the first reading, so false can come only from this
    // second one.
    std::thread again([&] { seenByMonitor = m_panel->isAutoplayOn(); });
    again.join();
    EXPECT_FALSE(seenByMonitor);
}

TEST_F(TablePanelTest, OnOffButtonTextAndHint) {
    auto& button = control<AutoplayButton>("OnOffButton");
    EXPECT_EQ(button.text(), "OnOff");
    EXPECT_EQ(button.toolTip(), "Start/stop autoplay on this table");
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

// Both limits are needed: white has a red of 255 but fails on its green of 255, and a dark pixel
// fails on red. The ranges leave room for the shading of the lamp.
bool redDominates(QColor c) {
    return c.red() > 150 && c.green() < 100;
}
bool greenDominates(QColor c) {
    return c.green() > 130 && c.red() < 100;
}

TEST_F(TablePanelTest, OnOffButtonShowsItsStateAtFourteenPixels) {
    auto& button = control<AutoplayButton>("OnOffButton");
    const QImage up = button.grab().toImage();
    QTest::mouseClick(&button, Qt::LeftButton);
    const QImage down = button.grab().toImage();
    // The pixels below are fixed coordinates in a 14 by 14 image. grab() returns device pixels, so
    // on a scaled display the size would differ and the test stops here.
    ASSERT_EQ(up.size(), QSize(14, 14));
    EXPECT_TRUE(redDominates(up.pixelColor(7, 7))) << up.pixelColor(7, 7).name().toStdString();
    EXPECT_TRUE(greenDominates(down.pixelColor(8, 8)))
        << down.pixelColor(8, 8).name().toStdString();
    // Raised when up (light top-left edge), sunken when down (dark top-left edge).
    EXPECT_GT(up.pixelColor(0, 7).lightness(), down.pixelColor(0, 7).lightness());
}

TEST_F(TablePanelTest, OnOffButtonLooksAsInEveryEdition) {
    auto& button = control<AutoplayButton>("OnOffButton");
    for (const auto& pixel : autoplay_lamp_cases::kLampPixels) {
        // The state is set outright and not toggled by a click, so the rows may come in any order
        // and mix both states.
        button.setChecked(pixel.On);
        const QColor shown = button.grab().toImage().pixelColor(pixel.X, pixel.Y);
        EXPECT_EQ(shown, QColor(pixel.Red, pixel.Green, pixel.Blue))
            << pixel.On << " at " << pixel.X << "," << pixel.Y << ": "
            << shown.name().toStdString();
    }
}

TEST_F(TablePanelTest, OnOffButtonHotTracksInGreen) {
    auto& button = control<AutoplayButton>("OnOffButton");
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(192, 220, 192));
    // Sets by hand the attribute Qt keeps while the pointer is over a widget, so the test needs no
    // real pointer. Before that, the pixel has the same green as the bar around the button.
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(0, 255, 0));
    button.setAttribute(Qt::WA_UnderMouse, false);
}

// Controls -----------------------------------------------------------------------------------

struct ControlCase {
    // Also becomes the test's name through the lambda at the end of the table, so it must be
    // unique there and use only letters, digits and underscores.
    const char* name;
    // Never null: the test reads its first character to tell the two cases apart.
    const char* parent; // empty: the table area
    QRect geometry;     // in the parent, with the area 150 wide and a 1-pixel frame
    std::optional<QColor> color;
    // Needs color to be set as well, since the pixel is compared with *color.
    std::optional<QPoint> colorShownAt; // a pixel of the control showing its colour
};

class PanelControlTest : public TablePanelTest, public testing::WithParamInterface<ControlCase> {};

// Asks each class that has a color() in turn. Any other widget yields an invalid QColor, which
// equals no real colour, so a row that gives a colour for such a control fails.
QColor declaredColor(QWidget& control) {
    if (auto* panel = qobject_cast<ColorPanel*>(&control)) {
        return panel->color();
    }
    if (auto* box = qobject_cast<CardTextBox*>(&control)) {
        return box->color();
    }
    if (auto* bar = qobject_cast<PanelToolBar*>(&control)) {
        return bar->color();
    }
    return {};
}

TEST_P(PanelControlTest, HasItsPlaceSizeAndColour) {
    const ControlCase& c = GetParam();
    auto& widget = control<QWidget>(c.name);
    EXPECT_TRUE(widget.isVisible());
    const QString parentName = widget.parentWidget()->objectName();
    if (*c.parent == '\0') {
        // The area has no object name, so it is recognised by its address.
        EXPECT_EQ(widget.parentWidget(), m_area.get());
    } else {
        EXPECT_EQ(parentName, c.parent);
    }
    EXPECT_EQ(widget.geometry(), c.geometry);
    if (c.color) {
        EXPECT_EQ(declaredColor(widget), *c.color);
    }
    if (c.colorShownAt) {
        // Compares what is painted, where the check above compares only what the control reports.
        EXPECT_EQ(widget.grab().toImage().pixelColor(*c.colorShownAt), *c.color);
    }
}

const QColor kGreen(192, 220, 192);
const QColor kCream(255, 251, 240);

// The numbers add up from the outside in: 150 less two frame pixels is 148. The strips stack to 14
// + 18 + 14 = 46, the title row is 134 + 14 and the cards row 40 + 108. The board is sampled at
// (106, 0), clear of the edge it draws on the left and bottom.
INSTANTIATE_TEST_SUITE_P(
    Layout, PanelControlTest,
    testing::Values(
        ControlCase{"Panel", "", {1, 1, 148, 46}, kGreen, {}},
        ControlCase{"TitleStrip", "Panel", {0, 0, 148, 14}, {}, {}},
        ControlCase{"TitleLabel", "TitleStrip", {0, 0, 134, 14}, QColor(128, 0, 0), QPoint(1, 1)},
        ControlCase{"ToggleHolder", "TitleStrip", {134, 0, 14, 14}, kGreen, {}},
        ControlCase{"ToggleBar", "ToggleHolder", {0, 0, 14, 14}, kGreen, {}},
        ControlCase{"OnOffButton", "ToggleBar", {0, 0, 14, 14}, {}, {}},
        ControlCase{"CardsStrip", "Panel", {0, 14, 148, 18}, kGreen, {}},
        ControlCase{"HoleCardsBox", "CardsStrip", {0, 0, 40, 18}, kCream, QPoint(1, 1)},
        ControlCase{"BoardCardsBox", "CardsStrip", {40, 0, 108, 18}, kGreen, QPoint(106, 0)},
        ControlCase{"StatusStrip", "Panel", {0, 32, 148, 14}, {}, {}},
        ControlCase{"StatusBox", "StatusStrip", {0, 0, 148, 14}, kCream, QPoint(1, 1)}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(TablePanelTest, ControlClassesFollowTheirRoles) {
    for (const char* name :
         {"Panel", "TitleStrip", "TitleLabel", "ToggleHolder", "CardsStrip", "StatusStrip"}) {
        // Looked up as a plain QWidget, so a control of the wrong class fails with its name in the
        // message; asking control() for the class itself would throw.
        EXPECT_NE(qobject_cast<ColorPanel*>(&control<QWidget>(name)), nullptr) << name;
        EXPECT_EQ(control<ColorPanel>(name).frameShape(), QFrame::NoFrame) << name;
    }
    for (const char* name : {"HoleCardsBox", "BoardCardsBox", "StatusBox"}) {
        EXPECT_NE(qobject_cast<CardTextBox*>(&control<QWidget>(name)), nullptr) << name;
    }
    EXPECT_NE(qobject_cast<PanelToolBar*>(&control<QWidget>("ToggleBar")), nullptr);
    EXPECT_NE(qobject_cast<AutoplayButton*>(&control<QWidget>("OnOffButton")), nullptr);
}

TEST_F(TablePanelTest, TextBoxesTakeNoInputAndShowNoChrome) {
    for (const char* name : {"HoleCardsBox", "BoardCardsBox", "StatusBox"}) {
        SCOPED_TRACE(name);
        auto& box = control<CardTextBox>(name);
        EXPECT_FALSE(box.isEnabled());
        EXPECT_TRUE(box.isReadOnly());
        EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(box.frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
        EXPECT_FALSE(box.verticalScrollBar()->isVisible());
    }
}

TEST_F(TablePanelTest, FontsOfTheTitleAndTheBoxes) {
    auto& title = control<ColorPanel>("TitleLabel");
    EXPECT_EQ(title.caption(), "Table 1");
    EXPECT_EQ(title.font().family(), "Tahoma");
    EXPECT_EQ(title.font().pixelSize(), 9);
    EXPECT_FALSE(title.font().bold());
    EXPECT_FALSE(title.font().italic());
    EXPECT_EQ(title.fontColor(), QGuiApplication::palette().color(QPalette::Base));

    EXPECT_EQ(status().font().family(), "Arial Narrow");
    EXPECT_EQ(status().font().pixelSize(), 12);
    EXPECT_EQ(status().baseTextColor(), QColor(0, 0, 128));
    // These two boxes take the palette's text colour, which the characters not in red show, and a
    // family that depends on the glyph style. The 12 pixels are the plain font; ranks and glyphs
    // carry their own point sizes.
    for (CardTextBox* box : {&holeCards(), &board()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->font().family(), cardBoxFont(glyphs()).family());
        EXPECT_EQ(box->font().pixelSize(), 12);
        EXPECT_EQ(box->baseTextColor(), QGuiApplication::palette().color(QPalette::Text));
    }
}

TEST_F(TablePanelTest, TitleIsDrawnInTheTitleStrip) {
    auto& title = control<ColorPanel>("TitleLabel");
    const QImage drawn = title.grab().toImage();
    int textPixels = 0;
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            // Counts each pixel that is not the title's background, softened glyph edges included,
            // so the check holds for whatever font the platform draws with.
            textPixels += drawn.pixelColor(x, y) != QColor(128, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 0);
}

TEST_F(TablePanelTest, BoardHasALoweredEdgeOnTheLeftAndBottomOnly) {
    const QImage drawn = board().grab().toImage();
    // The Active group is named below because the box is disabled, and color() with a role alone
    // would read the palette's current group.
    const QPalette colors = board().palette();
    // Compared at the image's 8 bits per channel.
    EXPECT_EQ(drawn.pixel(0, 8), colors.color(QPalette::Active, QPalette::Dark).rgb());
    EXPECT_EQ(drawn.pixel(60, 17), colors.color(QPalette::Active, QPalette::Light).rgb());
    // The box is 108 by 18, so (60, 0) lies on the top row and (107, 8) on the last column. Both
    // show the box's own colour, meaning no edge is drawn there.
    EXPECT_EQ(drawn.pixelColor(60, 0), kGreen);
    EXPECT_EQ(drawn.pixelColor(107, 8), kGreen);
}

TEST(TablePanelTitle, IsConvertedFromTheCodePage) {
    auto area = makeTableArea();
    QtPanelHost host(area.get());
    // The title is given at creation, hence a panel apart from the fixture's. In Windows-1252 0xE9
    // is an accented e, and 0x93 and 0x94 are the curly quotes. The view is kept in a variable so
    // that the panel still exists when its label is looked up.
    auto view = host.createPanel("Caf\xe9 \x93No Limit\x94", 7);
    auto* title = area->findChild<ColorPanel*>("TitleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->caption(), QString::fromUtf8("Caf\u00e9 \u201cNo Limit\u201d"));
}

} // namespace
