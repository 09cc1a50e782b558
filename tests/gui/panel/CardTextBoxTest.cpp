// A panel box drawn again only when what it shows changes: the same line is left as it is, any
// other line, format or colour, and anything shown after the box was emptied, is drawn.
#include "gui/panel/CardTextBox.h"

#include "ShownText.h"
#include "TableArea.h"

#include <QApplication>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

enum class Step {
    Show,         // showLine(text)
    ShowFirstRed, // showLine(text) with its first character red
    Clear,        // QTextEdit::clear, as any other edit of the box
    ClearLine,    // clearLine()
    Maroon,       // the base text colour turns maroon
};

struct BoxStep {
    Step step;
    QString text;
};

struct RedrawCase {
    const char* name;
    std::vector<BoxStep> steps;
    // Edits of the box's document over the steps: each one lays the box out again.
    int edits;
    QString shown;
    QColor firstColor; // of the first character shown, when there is one
};

void PrintTo(const RedrawCase& c, std::ostream* out) {
    *out << c.name;
}

class CardTextBoxRedrawTest : public testing::TestWithParam<RedrawCase> {};

void apply(CardTextBox& box, const BoxStep& step) {
    switch (step.step) {
    case Step::Show:
        box.showLine(step.text);
        break;
    case Step::ShowFirstRed: {
        QTextCharFormat red;
        red.setForeground(kRed);
        box.showLine(step.text, {{0, red}});
        break;
    }
    case Step::Clear:
        box.clear();
        break;
    case Step::ClearLine:
        box.clearLine();
        break;
    case Step::Maroon:
        box.setBaseTextColor(kMaroon);
        break;
    }
}

TEST_P(CardTextBoxRedrawTest, DrawsOnlyWhatChanged) {
    const RedrawCase& c = GetParam();
    CardTextBox box;
    box.setBaseTextColor(kNavy);
    int edits = 0;
    QObject::connect(box.document(), &QTextDocument::contentsChanged, [&edits] { ++edits; });
    for (const BoxStep& step : c.steps) {
        apply(box, step);
    }
    EXPECT_EQ(edits, c.edits);
    ASSERT_EQ(box.toPlainText(), c.shown);
    if (!c.shown.isEmpty()) {
        EXPECT_EQ(shownAt(box, 0).color, c.firstColor);
        EXPECT_EQ(box.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CardTextBoxRedrawTest,
    testing::Values(
        RedrawCase{"SameLineTwice",
                   {{Step::Show, "Fold in 2.0 s"}, {Step::Show, "Fold in 2.0 s"}},
                   1,
                   "Fold in 2.0 s",
                   kNavy},
        RedrawCase{"NextCountdownStep",
                   {{Step::Show, "Fold in 2.0 s"}, {Step::Show, "Fold in 1.9 s"}},
                   2,
                   "Fold in 1.9 s",
                   kNavy},
        RedrawCase{
            "SameTextOtherFormat", {{Step::Show, "Ah"}, {Step::ShowFirstRed, "Ah"}}, 2, "Ah", kRed},
        RedrawCase{"SameTextFormatDropped",
                   {{Step::ShowFirstRed, "Ah"}, {Step::Show, "Ah"}},
                   2,
                   "Ah",
                   kNavy},
        RedrawCase{"SameFormattedLineTwice",
                   {{Step::ShowFirstRed, "Ah"}, {Step::ShowFirstRed, "Ah"}},
                   1,
                   "Ah",
                   kRed},
        RedrawCase{"ShownAgainAfterAnEdit",
                   {{Step::Show, "Not In Hand"}, {Step::Clear, ""}, {Step::Show, "Not In Hand"}},
                   3,
                   "Not In Hand",
                   kNavy},
        RedrawCase{
            "ShownAgainAfterClearLine",
            {{Step::Show, "Not In Hand"}, {Step::ClearLine, ""}, {Step::Show, "Not In Hand"}},
            3,
            "Not In Hand",
            kNavy},
        RedrawCase{"ShownAgainInANewColour",
                   {{Step::Show, "Not In Hand"}, {Step::Maroon, ""}, {Step::Show, "Not In Hand"}},
                   2,
                   "Not In Hand",
                   kMaroon},
        RedrawCase{
            "ClearLineOfAnEmptyBox", {{Step::ClearLine, ""}, {Step::ClearLine, ""}}, 0, "", kNavy},
        RedrawCase{"ClearLineOnceEmptied",
                   {{Step::Show, "Pair of Aces"}, {Step::ClearLine, ""}, {Step::ClearLine, ""}},
                   2,
                   "",
                   kNavy}),
    [](const testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST(CardTextBoxRepaint, OnlyAChangedLineIsPaintedAgain) {
    auto area = makeTableArea();
    auto* box = new CardTextBox(area.get());
    box->setGeometry(1, 1, 148, 14);
    area->show();
    box->showLine("Check in 1.0 s");
    settle(*area);
    PaintCounter counter;
    box->viewport()->installEventFilter(&counter);

    box->showLine("Check in 1.0 s");
    settle(*area);
    EXPECT_EQ(counter.paints, 0);

    box->showLine("Check in 0.9 s");
    settle(*area);
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(box->toPlainText(), "Check in 0.9 s");
}

} // namespace
