// The settings dialog's frame and texts, and a layout that leaves every text whole with the
// fonts this machine has.
#include "SettingsDialogFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTabWidget>

namespace {

using SettingsDialogLayoutTest = SettingsDialogFixture;

TEST_F(SettingsDialogLayoutTest, IsAFixedSizeDialogWithoutTitleBarButtons) {
    SettingsDialog& dialog = form();
    EXPECT_EQ(dialog.objectName(), "SettingsForm");
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    EXPECT_EQ(dialog.size(), QSize(515, 341));
    EXPECT_EQ(dialog.minimumSize(), QSize(515, 341));
    EXPECT_EQ(dialog.maximumSize(), QSize(515, 341));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint}) {
        EXPECT_FALSE(flags.testFlag(button)) << button;
    }
    EXPECT_FALSE(dialog.isModal());

    const QTabWidget& tabs = child<QTabWidget>("PageControl1");
    EXPECT_EQ(tabs.size(), QSize(360, 313));
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "Hand Selection");
    EXPECT_EQ(tabs.tabText(1), "Misc. Settings");
    EXPECT_EQ(child<QWidget>("Button1").size(), QSize(360, 25));
}

TEST_F(SettingsDialogLayoutTest, ControlsCarryTheirTexts) {
    const std::pair<const char*, const char*> texts[] = {
        {"Label1", "0%"},
        {"Label2", "100%"},
        {"BitBtn1", "Ranks"},
        {"cbox_suited1", "Save all suited hands if high card is at least:"},
        {"cbox_suited2", "And kicker is at least:"},
        {"cbox_conn1", "Save all connected hands if high card is at least:"},
        {"Label3", "And gap is equal to or smaller than:"},
        {"cbox_pocket", "Save all pocket pairs from:"},
        {"Label4", "and up."},
        {"Label5", "Between"},
        {"Label6", "and"},
        {"Label7", "seconds."},
        {"Label8", "During Pre-flop:"},
        {"Label9", "During Post-flop:"},
        {"Button3", "Default Settings"},
        {"Button2", "Reset Nicknames"},
        {"Button1", "Save / Close"},
    };
    for (const auto& [name, text] : texts) {
        QWidget& widget = child<QWidget>(name);
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            EXPECT_EQ(label->text(), text) << name;
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            EXPECT_EQ(button->text(), text) << name;
        } else {
            ADD_FAILURE() << name << " shows no text";
        }
    }
    const std::pair<const char*, const char*> groups[] = {
        {"GroupBox1", "Minimum Handstrength"},
        {"GroupBox2", "Override Minimum Handstrength: Suited hands"},
        {"GroupBox3", "Override Minimum Handstrength: Connectors"},
        {"GroupBox4", "Override Minimum Handstrength: Pocket Pairs"},
        {"GroupBox5", "Randomize Response Time"},
        {"GroupBox6", "Refresh delay"},
        {"GroupBox7", "Reset / Defaults"},
    };
    for (const auto& [name, title] : groups) {
        EXPECT_EQ(child<QGroupBox>(name).title(), title) << name;
    }
}

TEST_F(SettingsDialogLayoutTest, GroupsStandInOrderOnTheirPages) {
    QTabWidget& tabs = child<QTabWidget>("PageControl1");
    const std::vector<std::vector<const char*>> pages = {
        {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"},
        {"GroupBox5", "GroupBox6", "GroupBox7"}};
    for (int page = 0; page < 2; ++page) {
        tabs.setCurrentIndex(page);
        int previousBottom = -1;
        for (const char* name : pages[page]) {
            const QGroupBox& group = child<QGroupBox>(name);
            EXPECT_EQ(group.parentWidget(), tabs.widget(page)) << name;
            EXPECT_GT(group.y(), previousBottom) << name;
            previousBottom = group.geometry().bottom();
        }
    }
}

// Whole texts: every label and button is at least as wide and high as its text needs,
// every list's entries fit its field, every field shows its widest value, and every
// control lies inside its parent.
TEST_F(SettingsDialogLayoutTest, NothingIsCutOff) {
    QTabWidget& tabs = child<QTabWidget>("PageControl1");
    for (int page = 0; page < tabs.count(); ++page) {
        tabs.setCurrentIndex(page);
        QWidget* shown = tabs.widget(page);
        ASSERT_TRUE(shown->isVisible());
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (widget->isWindow() || name.isEmpty() || name.startsWith("qt_")) {
                continue; // list popups and Qt's own parts
            }
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
                EXPECT_GE(widget->width(), widget->sizeHint().width());
                EXPECT_GE(widget->height(), widget->sizeHint().height());
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                EXPECT_GE(group->width(), group->minimumSizeHint().width());
                EXPECT_GE(group->height(), group->minimumSizeHint().height());
            } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.frame = true;
                const QRect field = list->style()->subControlRect(
                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
                for (int i = 0; i < list->count(); ++i) {
                    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)),
                              field.width())
                        << list->itemText(i).toStdString();
                }
            } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                const QMargins margins = field->textMargins();
                EXPECT_LE(field->fontMetrics().horizontalAdvance("10.0") + margins.left() +
                              margins.right() + 8,
                          field->width());
            }
        }
    }
    for (const char* name : {"PageControl1", "Button1", "HelpText"}) {
        EXPECT_TRUE(form().rect().contains(child<QWidget>(name).geometry())) << name;
    }
}

} // namespace
