// The settings dialog's help panel: the lines of the element under the pointer, kept from
// a frame onto its own elements, emptied over anything without lines of its own.
#include "SettingsDialogFixture.h"

#include "support/SettingsDialogCases.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

using SettingsDialogHelpTest = SettingsDialogFixture;

QString qt(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kStrengthHelp = qt(settings_cases::kStrengthHelp);
const QString kConnectorsHelp = qt(settings_cases::kConnectorsHelp);
const QString kSaveHelp = qt(settings_cases::kSaveHelp);

TEST_F(SettingsDialogHelpTest, EachElementShowsItsLines) {
    // The shared table, and two more elements of this dialog with nothing to say.
    std::vector<std::pair<std::string, QString>> cases;
    for (const auto& [name, text] : settings_cases::kHelpTexts) {
        cases.emplace_back(name, qt(text));
    }
    cases.emplace_back("PageControl1", "");
    cases.emplace_back("HelpText", "");
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    for (const auto& [name, text] : cases) {
        // Start from a filled panel, so that an element without text must empty it.
        enter(child<QWidget>("Button1"));
        ASSERT_EQ(panel.toPlainText(), kSaveHelp);
        enter(child<QWidget>(name.c_str()));
        EXPECT_EQ(panel.toPlainText(), text) << name;
    }
}

TEST_F(SettingsDialogHelpTest, FromTheFrameOntoRanksKeepsTheTextAndOntoTheSliderEmptiesIt) {
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    enter(child<QWidget>("GroupBox1"));
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    enter(child<QWidget>("BitBtn1"));
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    leave(child<QWidget>("BitBtn1")); // back onto the frame
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    enter(child<QWidget>("TrackBar1"));
    EXPECT_EQ(panel.toPlainText(), "");
    leave(child<QWidget>("TrackBar1")); // back onto the frame
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
}

TEST_F(SettingsDialogHelpTest, PointerMovesOverTheWindowFollowTheSameRules) {
    // Through the window system, so that Qt itself decides which widgets get Enter and Leave.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    QWidget& frame = child<QWidget>("GroupBox1");
    const QPoint onFrame(2, frame.height() - 3);
    ASSERT_EQ(frame.childAt(onFrame), nullptr);
    const auto moveTo = [](QWidget& widget, QPoint at) { QTest::mouseMove(&widget, at); };

    moveTo(frame, onFrame);
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    moveTo(child<QWidget>("BitBtn1"), child<QWidget>("BitBtn1").rect().center());
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    moveTo(child<QWidget>("TrackBar1"), child<QWidget>("TrackBar1").rect().center());
    EXPECT_EQ(panel.toPlainText(), "");
    moveTo(frame, onFrame);
    EXPECT_EQ(panel.toPlainText(), kStrengthHelp);
    moveTo(child<QWidget>("Label3"), child<QWidget>("Label3").rect().center());
    EXPECT_EQ(panel.toPlainText(), kConnectorsHelp);
    moveTo(child<QWidget>("dd_connhighcard"), child<QWidget>("dd_connhighcard").rect().center());
    EXPECT_EQ(panel.toPlainText(), "");
    moveTo(child<QWidget>("Button1"), child<QWidget>("Button1").rect().center());
    EXPECT_EQ(panel.toPlainText(), kSaveHelp);
}

TEST_F(SettingsDialogHelpTest, LeavingAnElementEmptiesThePanel) {
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    for (const char* name : {"GroupBox2", "GroupBox6", "Button1"}) {
        enter(child<QWidget>(name));
        ASSERT_FALSE(panel.toPlainText().isEmpty()) << name;
        leave(child<QWidget>(name));
        EXPECT_EQ(panel.toPlainText(), "") << name;
    }
    // Out of a labelled list into a frame without text of its own.
    enter(child<QWidget>("GroupBox5"));
    enter(child<QWidget>("Label5"));
    leave(child<QWidget>("Label5"));
    leave(child<QWidget>("GroupBox5"));
    EXPECT_EQ(panel.toPlainText(), "");
}

TEST_F(SettingsDialogHelpTest, ThePanelIsACreamColouredReadOnlyBox) {
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    EXPECT_TRUE(panel.isReadOnly());
    EXPECT_EQ(panel.palette().color(QPalette::Base), QColor(255, 255, 225));
    EXPECT_EQ(panel.size(), QSize(151, 320));
    EXPECT_EQ(panel.toPlainText(), "");
}

} // namespace
