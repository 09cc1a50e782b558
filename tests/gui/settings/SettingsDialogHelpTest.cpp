// The settings dialog's help panel: the lines of the element under the pointer, kept from
// a frame onto its own elements, emptied over anything without lines of its own.
#include "SettingsDialogFixture.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

using SettingsDialogHelpTest = SettingsDialogFixture;

const QString kStrengthHelp =
    "This slider controls the minimum hand rank required for dorvane to save the hand for you "
    "to play.\n"
    "\n"
    "The slider values from 0 to 100 percent, where 100 represents the best possible starting "
    "hand.\n"
    "\n"
    "It's recommended that you leave this setting somewhere around 50% and then fine-tune it "
    "according to your playing style.\n"
    "\n"
    "Click the Rank Table button to display a list of all starting hands and their hand "
    "strenghts.";
const QString kSuitedHelp =
    "Use this setting if you like to play suited hands, regardless of their hand ranking.";
const QString kConnectorsHelp = "Use this setting if you like play connectors without having to "
                                "worry about the handstrenght.";
const QString kPairsHelp =
    "Use this setting if you like to play lower pocket pairs regardless of their hand ranking.";
const QString kResponseHelp = "The timespan in which the auto check/fold action is performed.";
const QString kRefreshHelp =
    "Set these values to control the CPU usage. If you have a fast computer, you can have a "
    "short refresh delay and if your computer is slow, set the refresh delay higher.\n"
    "\n"
    "Keep the pre-flop delay as short as possible to prevent getting sit-out status at the "
    "table.";
const QString kSaveHelp =
    "This button closes this form. The settings are saved automatically as they are changed.";

TEST_F(SettingsDialogHelpTest, EachElementShowsItsLines) {
    const std::pair<const char*, QString> cases[] = {
        {"GroupBox1", kStrengthHelp},
        {"Label1", kStrengthHelp},
        {"Label2", kStrengthHelp},
        {"BitBtn1", kStrengthHelp},
        {"GroupBox2", kSuitedHelp},
        {"cbox_suited1", kSuitedHelp},
        {"cbox_suited2", kSuitedHelp},
        {"dd_suitedhighcard", kSuitedHelp},
        {"dd_suitedkicker", kSuitedHelp},
        {"GroupBox3", kConnectorsHelp},
        {"cbox_conn1", kConnectorsHelp},
        {"Label3", kConnectorsHelp},
        {"dd_conngap", kConnectorsHelp},
        {"GroupBox4", kPairsHelp},
        {"cbox_pocket", kPairsHelp},
        {"dd_pocket", kPairsHelp},
        {"Label4", kPairsHelp},
        {"GroupBox5", kResponseHelp},
        {"Label5", kResponseHelp},
        {"Label6", kResponseHelp},
        {"Label7", kResponseHelp},
        {"GroupBox6", kRefreshHelp},
        {"Label8", kRefreshHelp},
        {"Label9", kRefreshHelp},
        {"Button1", kSaveHelp},
        // Nothing to say over these.
        {"TrackBar1", ""},
        {"dd_connhighcard", ""},
        {"respmin", ""},
        {"respmax", ""},
        {"DelayPreFlop", ""},
        {"DelayPostFlop", ""},
        {"GroupBox7", ""},
        {"Button2", ""},
        {"Button3", ""},
        {"PageControl1", ""},
        {"HelpText", ""},
    };
    const QPlainTextEdit& panel = child<QPlainTextEdit>("HelpText");
    for (const auto& [name, text] : cases) {
        // Start from a filled panel, so that an element without text must empty it.
        enter(child<QWidget>("Button1"));
        ASSERT_EQ(panel.toPlainText(), kSaveHelp);
        enter(child<QWidget>(name));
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
