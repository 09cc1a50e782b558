// The rank chart window: its fixed heading, the 169 rows in rank order and the window frame.
#include "gui/settings/RankChart.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

QStringList chartLines(const RankChart& window) {
    const auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    return memo == nullptr ? QStringList() : memo->toPlainText().split('\n');
}

TEST(RankChartTest, ShowsTheHeadingAnEmptyLineAndTheRowsInRankOrder) {
    RankChart window;
    const QStringList lines = chartLines(window);
    ASSERT_EQ(lines.size(), 6 + 1 + 169);
    const QStringList heading = {"The chart is based ",  "on a 10 player ",
                                 "table Texas Hold'em ", "showing the win ",
                                 "percentage and the ",  "hand ranking."};
    EXPECT_EQ(lines.mid(0, 6), heading);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "A A   31.00% 001");
    EXPECT_EQ(lines[10], "A K s 20.19% 004");
    EXPECT_EQ(lines.last(), "7 2   04.04% 169");
    for (int rank = 1; rank <= 169; ++rank) {
        EXPECT_TRUE(lines[6 + rank].endsWith(QString::asprintf(" %03d", rank))) << rank;
    }
}

TEST(RankChartTest, IsAResizableWindowWithAFixedPitchReadOnlyChart) {
    QWidget owner;
    RankChart window(&owner);
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.objectName(), "HandRanks");
    EXPECT_EQ(window.windowTitle(), "Hand Ranks");
    EXPECT_EQ(window.size(), QSize(177, 426));
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.isVisible());

    const auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch())
        << QFontInfo(memo->font()).family().toStdString();
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    window.show();
    EXPECT_EQ(memo->size(), window.size()) << "the chart fills the window";
}

TEST(RankChartTest, TheKeyboardScrollsTheChartAndEscapeClosesIt) {
    RankChart window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    QScrollBar* bar = memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The keys go where the focus is: the chart, as soon as its window is active.
    ASSERT_EQ(QApplication::focusWidget(), memo);

    struct KeyCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Down; // the chart moves down (else back up)
    };
    const KeyCase cases[] = {{Qt::Key_PageDown, Qt::NoModifier, true},
                             {Qt::Key_PageUp, Qt::NoModifier, false},
                             {Qt::Key_End, Qt::ControlModifier, true},
                             {Qt::Key_Home, Qt::ControlModifier, false}};
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.Key);
        const int before = bar->value();
        QTest::keyClick(QApplication::focusWidget(), key.Key, key.Modifiers);
        if (key.Down) {
            EXPECT_GT(bar->value(), before);
        } else {
            EXPECT_LT(bar->value(), before);
        }
    }
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(memo->toPlainText().split('\n').size(), 6 + 1 + 169) << "keys never edit";

    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
