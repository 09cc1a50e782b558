// The settings dialog over its file and the live settings model: what it shows after
// loading, what "Save / Close" and "Default Settings" do to the file, the enabling rules,
// every control change reaching the model at once, "Reset Nicknames" and "Ranks".
#include "SettingsDialogFixture.h"

#include "gui/settings/KeepChartWindow.h"
#include "support/SettingsDialogCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

using SettingsDialogTest = SettingsDialogFixture;

const char* const kLists[] = {"dd_suitedhighcard", "dd_suitedkicker", "dd_connhighcard",
                              "dd_conngap", "dd_pocket"};
const char* const kCheckBoxes[] = {"cbox_suited1", "cbox_suited2", "cbox_conn1", "cbox_pocket"};

TEST_F(SettingsDialogTest, WithoutAFileShowsTheDefaultsWithTheListsDisabled) {
    form();
    EXPECT_EQ(child<QSlider>("TrackBar1").value(), 69);
    for (const char* name : kCheckBoxes) {
        EXPECT_FALSE(child<QCheckBox>(name).isChecked()) << name;
    }
    const std::pair<const char*, const char*> lists[] = {{"dd_suitedhighcard", "J"},
                                                         {"dd_suitedkicker", "8"},
                                                         {"dd_connhighcard", "Q"},
                                                         {"dd_conngap", "3"},
                                                         {"dd_pocket", "2-2"}};
    for (const auto& [name, shown] : lists) {
        EXPECT_EQ(child<QComboBox>(name).currentText(), shown) << name;
        EXPECT_FALSE(child<QComboBox>(name).isEnabled()) << name;
    }
    EXPECT_FALSE(child<QCheckBox>("cbox_suited2").isEnabled());
    const std::pair<const char*, const char*> fields[] = {
        {"respmin", "1.0"}, {"respmax", "3.0"}, {"DelayPreFlop", "0.8"}, {"DelayPostFlop", "2.0"}};
    for (const auto& [name, shown] : fields) {
        EXPECT_EQ(child<QLineEdit>(name).text(), shown) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath(dataFolder))) << "loading wrote";
}

TEST_F(SettingsDialogTest, ListsHoldTheirEntriesInOrder) {
    const QStringList highCards = {"A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"};
    const std::pair<const char*, QStringList> lists[] = {
        {"dd_suitedhighcard", highCards},
        {"dd_suitedkicker", {"K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"}},
        {"dd_connhighcard", highCards},
        {"dd_conngap", {"1", "2", "3"}},
        {"dd_pocket",
         {"AA", "K-K", "Q-Q", "J-J", "T-T", "9-9", "8-8", "7-7", "6-6", "5-5", "4-4", "3-3",
          "2-2"}}};
    for (const auto& [name, entries] : lists) {
        const QComboBox& list = child<QComboBox>(name);
        QStringList shown;
        for (int i = 0; i < list.count(); ++i) {
            shown << list.itemText(i);
        }
        EXPECT_EQ(shown, entries) << name;
    }
}

TEST_F(SettingsDialogTest, SaveCloseWritesTheFourteenKeysInOrderAndHides) {
    ASSERT_TRUE(form().isVisible());
    QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);

    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(messages.Messages().empty());
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings_cases::kSavedDefaults) {
        EXPECT_EQ(readSetting(key), value) << key;
        keys.emplace_back(key);
    }
    EXPECT_EQ(fileKeys(), keys);
    EXPECT_NE(fileText().find("[Settings]"), std::string::npos);
}

TEST_F(SettingsDialogTest, SaveCloseWritesWhatTheControlsShow) {
    child<QSlider>("TrackBar1").setValue(42);
    QTest::mouseClick(&child<QCheckBox>("cbox_suited1"), Qt::LeftButton);
    QTest::mouseClick(&child<QCheckBox>("cbox_pocket"), Qt::LeftButton);
    child<QComboBox>("dd_suitedkicker").setCurrentIndex(0);
    child<QComboBox>("dd_conngap").setCurrentIndex(0);
    child<QComboBox>("dd_pocket").setCurrentIndex(4);
    QLineEdit& delay = child<QLineEdit>("DelayPostFlop");
    delay.selectAll();
    QTest::keyClicks(&delay, "4.5");

    QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);

    const std::pair<const char*, const char*> expected[] = {
        {"MHS", "42"}, {"CS1", "1"}, {"CS2", "0"},   {"DSK", "0"},  {"DCG", "0"},
        {"CP1", "1"},  {"DP2", "4"}, {"DPO", "4.5"}, {"RMI", "1.0"}};
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(readSetting(key), value) << key;
    }
}

// The name of the control that has the focus (a part of a control goes by the control's).
std::string focusedName() {
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
            return widget->objectName().toStdString();
        }
    }
    return "";
}

TEST_F(SettingsDialogTest, TabGoesThroughEachPagesControlsInTheSharedOrder) {
    for (const char* key : {"CS1", "CS2", "CC1", "CP1"}) {
        writeSetting(key, "1");
    }
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    auto& pages = child<QTabWidget>("PageControl1");
    const auto walk = [&](int page) {
        pages.setCurrentIndex(page);
        pages.tabBar()->setFocus();
        std::vector<std::string> names = {focusedName()};
        for (int step = 0; step < 30 && (names.size() == 1 || names.back() != names.front());
             ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names.push_back(focusedName());
        }
        return names;
    };
    const auto expected = [](const auto& order) {
        return std::vector<std::string>(std::begin(order), std::end(order));
    };
    EXPECT_EQ(walk(0), expected(settings_cases::kHandSelectionTabOrder));
    EXPECT_EQ(walk(1), expected(settings_cases::kMiscTabOrder));
}

TEST_F(SettingsDialogTest, EnterPressesTheFocusedButtonElseSaveClose) {
    // On "Default Settings" Enter presses that button: the dialog stays, nothing is written.
    QTest::keyClick(&child<QSlider>("TrackBar1"), Qt::Key_Right);
    ASSERT_NE(child<QSlider>("TrackBar1").value(), 69);
    QPushButton& defaults = child<QPushButton>("Button3");
    defaults.setFocus();
    QTest::keyClick(&defaults, Qt::Key_Return);
    EXPECT_EQ(child<QSlider>("TrackBar1").value(), 69);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(readSetting("MHS"), "<absent>");

    // Anywhere else Enter is "Save / Close", as the dialog's default button.
    const char* const controls[] = {"TrackBar1", "dd_pocket", "DelayPostFlop"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        form().show();
        child<QSlider>("TrackBar1").setValue(50);
        QWidget& control = child<QWidget>(name);
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_Return);
        EXPECT_FALSE(form().isVisible());
        EXPECT_EQ(readSetting("MHS"), "50");
        writeSetting("MHS", "0");
    }
}

TEST_F(SettingsDialogTest, EnterInANumberFieldSavesAndShowsTheValueInForce) {
    for (const auto& c : settings_cases::kTypedNumbers) {
        SCOPED_TRACE(std::string(c.Field) + " \"" + std::string(c.Typed) + "\"");
        form().show();
        QLineEdit& field = child<QLineEdit>(std::string(c.Field).c_str());
        field.setFocus();
        field.setText(QString::fromLatin1(c.Typed.data(), static_cast<qsizetype>(c.Typed.size())));
        // Enter while the field still has the focus: it is never left before the save.
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_FALSE(form().isVisible());
        EXPECT_EQ(readSetting(std::string(c.Key)), c.Saved);
        EXPECT_EQ(field.text().toStdString(), c.Saved);
    }
}

TEST_F(SettingsDialogTest, StoredStrengthOutsideTheSliderShowsTheNearerBound) {
    for (const auto& [stored, shown] : settings_cases::kStoredStrengths) {
        writeSetting("MHS", stored);
        SettingsDialogModel model(settingsFile(), format);
        NicknameStore store(settingsFile());
        SettingsDialog dialog(model, store, messages, handRanks, format);
        EXPECT_EQ(dialog.findChild<QSlider*>("TrackBar1")->value(), shown) << stored;
    }
}

TEST_F(SettingsDialogTest, StoredPositionOutsideAListLeavesItEmptyAndSavesMinusOne) {
    writeSetting("DSK", "20");
    writeSetting("DCG", "3");
    writeSetting("DP2", "-4");
    const std::pair<const char*, const char*> cases[] = {
        {"DSK", "dd_suitedkicker"}, {"DCG", "dd_conngap"}, {"DP2", "dd_pocket"}};
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(child<QComboBox>(name).currentIndex(), -1) << name;
        EXPECT_EQ(child<QComboBox>(name).currentText(), "") << name;
    }
    QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(readSetting(key), "-1") << key;
    }
    EXPECT_EQ(readSetting("DSH"), "3");
}

struct StoredNumberCase {
    const char* key;
    const char* field;
    char separator;
    const char* stored;
    const char* shown;
};

void PrintTo(const StoredNumberCase& c, std::ostream* os) {
    *os << c.key << "=" << c.stored << " ('" << c.separator << "')";
}

class SettingsFormNumberTest : public SettingsDialogFixture,
                               public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(SettingsFormNumberTest, StoredNumberIsShownWithinTheFieldsBounds) {
    const StoredNumberCase& c = GetParam();
    format.DecimalSeparator = c.separator;
    writeSetting(c.key, c.stored);
    EXPECT_EQ(child<QLineEdit>(c.field).text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, SettingsFormNumberTest,
    ::testing::Values(StoredNumberCase{"DPR", "DelayPreFlop", '.', "9.0", "5.0"},
                      StoredNumberCase{"DPR", "DelayPreFlop", '.', "0.1", "0.2"},
                      StoredNumberCase{"DPR", "DelayPreFlop", ',', "9,0", "5,0"},
                      StoredNumberCase{"DPR", "DelayPreFlop", ',', "0,1", "0,2"},
                      StoredNumberCase{"DPO", "DelayPostFlop", ',', "3,27x", "3,3"},
                      StoredNumberCase{"RMI", "respmin", '.', "-2.0", "0.0"},
                      StoredNumberCase{"RMA", "respmax", '.', "0.5", "1.0"},
                      StoredNumberCase{"RMA", "respmax", '.', "12", "10.0"},
                      StoredNumberCase{"RMI", "respmin", '.', "abc", ""}));

TEST_F(SettingsDialogTest, DefaultsUseTheCurrentDecimalSeparator) {
    format.DecimalSeparator = ',';
    const std::pair<const char*, const char*> fields[] = {
        {"respmin", "1,0"}, {"respmax", "3,0"}, {"DelayPreFlop", "0,8"}, {"DelayPostFlop", "2,0"}};
    for (const auto& [name, shown] : fields) {
        EXPECT_EQ(child<QLineEdit>(name).text(), shown) << name;
    }
}

TEST_F(SettingsDialogTest, ListsFollowTheirCheckBoxes) {
    QCheckBox& suited = child<QCheckBox>("cbox_suited1");
    QCheckBox& kicker = child<QCheckBox>("cbox_suited2");
    QComboBox& highCard = child<QComboBox>("dd_suitedhighcard");
    QComboBox& kickerList = child<QComboBox>("dd_suitedkicker");

    QTest::mouseClick(&suited, Qt::LeftButton);
    EXPECT_TRUE(highCard.isEnabled());
    EXPECT_TRUE(kicker.isEnabled());
    EXPECT_FALSE(kickerList.isEnabled());

    QTest::mouseClick(&kicker, Qt::LeftButton);
    EXPECT_TRUE(kickerList.isEnabled());

    QTest::mouseClick(&suited, Qt::LeftButton);
    EXPECT_FALSE(highCard.isEnabled());
    EXPECT_FALSE(kicker.isEnabled());
    EXPECT_TRUE(kicker.isChecked());
    EXPECT_FALSE(kickerList.isEnabled());

    QTest::mouseClick(&suited, Qt::LeftButton);
    EXPECT_TRUE(kickerList.isEnabled()) << "the kicker box kept its tick";

    QTest::mouseClick(&child<QCheckBox>("cbox_conn1"), Qt::LeftButton);
    EXPECT_TRUE(child<QComboBox>("dd_connhighcard").isEnabled());
    EXPECT_TRUE(child<QComboBox>("dd_conngap").isEnabled());
    EXPECT_FALSE(child<QComboBox>("dd_pocket").isEnabled());
    QTest::mouseClick(&child<QCheckBox>("cbox_pocket"), Qt::LeftButton);
    EXPECT_TRUE(child<QComboBox>("dd_pocket").isEnabled());
}

TEST_F(SettingsDialogTest, EnablingRulesHoldAfterLoadingAndAfterDefaults) {
    for (const char* key : {"CS1", "CS2", "CC1", "CP1"}) {
        writeSetting(key, "1");
    }
    for (const char* name : kLists) {
        EXPECT_TRUE(child<QComboBox>(name).isEnabled()) << name << " after loading";
    }
    EXPECT_TRUE(child<QCheckBox>("cbox_suited2").isEnabled());

    QTest::mouseClick(&child<QPushButton>("Button3"), Qt::LeftButton);
    for (const char* name : kLists) {
        EXPECT_FALSE(child<QComboBox>(name).isEnabled()) << name << " after defaults";
    }
    EXPECT_FALSE(child<QCheckBox>("cbox_suited2").isEnabled());
}

TEST_F(SettingsDialogTest, DefaultSettingsChangeTheControlsButNotTheFile) {
    const std::pair<const char*, const char*> stored[] = {
        {"MHS", "40"}, {"CS1", "1"}, {"CS2", "1"}, {"DSH", "0"}, {"DP2", "7"}, {"RMI", "2.5"}};
    for (const auto& [key, value] : stored) {
        writeSetting(key, value);
    }
    const std::string before = fileText();

    QTest::mouseClick(&child<QPushButton>("Button3"), Qt::LeftButton);

    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(child<QSlider>("TrackBar1").value(), 69);
    EXPECT_FALSE(child<QCheckBox>("cbox_suited1").isChecked());
    EXPECT_EQ(child<QComboBox>("dd_suitedhighcard").currentText(), "J");
    EXPECT_EQ(child<QComboBox>("dd_pocket").currentText(), "2-2");
    EXPECT_EQ(child<QLineEdit>("respmin").text(), "1.0");
    EXPECT_EQ(model->values(), defaultSettingsValues(format));
    EXPECT_TRUE(form().isVisible());

    QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);
    for (const auto& [key, value] : {std::pair{"MHS", "69"},
                                     {"CS1", "0"},
                                     {"CS2", "0"},
                                     {"DSH", "3"},
                                     {"DP2", "12"},
                                     {"RMI", "1.0"}}) {
        EXPECT_EQ(readSetting(key), value) << key;
    }
}

TEST_F(SettingsDialogTest, AFailedSaveShowsTheMessageAndKeepsTheDialogOpen) {
    // A data folder inside a regular file cannot be written, not even by root.
    const std::filesystem::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    dataFolder = blocker / "data";
    child<QSlider>("TrackBar1").setValue(55);

    QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);

    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Unable to write to " +
                                                            settingsFilePath(dataFolder).string()});
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(child<QSlider>("TrackBar1").value(), 55);
    EXPECT_EQ(model->values().TrackBar1, 55) << "the unsaved value stays in force";
}

struct ControlChange {
    const char* what;
    std::function<void()> change;
    std::function<void(const PlaySettings&)> check;
};

class SettingsFormChangeTest : public SettingsDialogFixture {
protected:
    void typeInto(const char* name, const char* text) {
        QLineEdit& field = child<QLineEdit>(name);
        field.selectAll();
        QTest::keyClicks(&field, text);
    }
    void select(const char* name, int position) {
        child<QComboBox>(name).setCurrentIndex(position);
    }
    void click(const char* name) { QTest::mouseClick(&child<QCheckBox>(name), Qt::LeftButton); }
};

TEST_F(SettingsFormChangeTest, EveryControlChangeIsInForceAtTheNextRefresh) {
    const ControlChange changes[] = {
        {"slider", [this] { child<QSlider>("TrackBar1").setValue(40); },
         [](const PlaySettings& s) { EXPECT_EQ(s.MinStrength, 40); }},
        {"suited", [this] { click("cbox_suited1"); },
         [](const PlaySettings& s) { EXPECT_TRUE(s.SuitedOn); }},
        {"kicker box", [this] { click("cbox_suited2"); },
         [](const PlaySettings& s) { EXPECT_TRUE(s.SuitedKickerOn); }},
        {"suited high card", [this] { select("dd_suitedhighcard", 0); },
         [](const PlaySettings& s) { EXPECT_EQ(s.SuitedHighCard, 14); }},
        {"kicker", [this] { select("dd_suitedkicker", 0); },
         [](const PlaySettings& s) { EXPECT_EQ(s.SuitedKicker, 13); }},
        {"connectors", [this] { click("cbox_conn1"); },
         [](const PlaySettings& s) { EXPECT_TRUE(s.ConnectorsOn); }},
        {"connector high card", [this] { select("dd_connhighcard", 4); },
         [](const PlaySettings& s) { EXPECT_EQ(s.ConnectorHighCard, 10); }},
        {"gap", [this] { select("dd_conngap", 0); },
         [](const PlaySettings& s) { EXPECT_EQ(s.ConnectorMaxGap, 1); }},
        {"pairs", [this] { click("cbox_pocket"); },
         [](const PlaySettings& s) { EXPECT_TRUE(s.PairsOn); }},
        {"pairs from", [this] { select("dd_pocket", 12); },
         [](const PlaySettings& s) { EXPECT_EQ(s.PairsFrom, 2); }},
        {"response min", [this] { typeInto("respmin", "2.5"); },
         [](const PlaySettings& s) { EXPECT_EQ(s.ResponseMin, 2.5L); }},
        {"response max", [this] { typeInto("respmax", "7"); },
         [](const PlaySettings& s) { EXPECT_EQ(s.ResponseMax, 7.0L); }},
        {"pre-flop delay", [this] { typeInto("DelayPreFlop", "1.5"); },
         [](const PlaySettings& s) { EXPECT_EQ(s.RefreshPreFlop, 1.5L); }},
        {"post-flop delay", [this] { typeInto("DelayPostFlop", "0.5"); },
         [](const PlaySettings& s) { EXPECT_EQ(s.RefreshPostFlop, 0.5L); }},
    };
    form();
    for (const ControlChange& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        model->refreshPlaySettings();
        c.check(currentPlaySettings());
    }
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath(dataFolder))) << "nothing is saved";
}

TEST_F(SettingsFormChangeTest, AnEmptiedOrHalfTypedFieldKeepsItsLastValueInForce) {
    form();
    typeInto("DelayPreFlop", "1.5");
    model->refreshPlaySettings();
    QLineEdit& field = child<QLineEdit>("DelayPreFlop");
    for (const char* halfTyped : {"", "-", "."}) {
        SCOPED_TRACE(halfTyped);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, halfTyped);
        // The other controls still take effect at the same refresh.
        child<QSlider>("TrackBar1").setValue(40);
        EXPECT_NO_THROW(model->refreshPlaySettings());
        EXPECT_EQ(currentPlaySettings().RefreshPreFlop, 1.5L);
        EXPECT_EQ(currentPlaySettings().MinStrength, 40);
        child<QSlider>("TrackBar1").setValue(69);
    }

    typeInto("DelayPreFlop", "3");
    model->refreshPlaySettings();
    EXPECT_EQ(currentPlaySettings().RefreshPreFlop, 3.0L);
}

TEST_F(SettingsDialogTest, ShowingAgainKeepsTheValuesHeldAndDoesNotReadTheFile) {
    child<QSlider>("TrackBar1").setValue(30);
    form().hide();
    writeSetting("MHS", "80");
    form().show();
    EXPECT_EQ(child<QSlider>("TrackBar1").value(), 30);
}

TEST_F(SettingsDialogTest, ResetNicknamesForgetsTheNicknameOnlyAfterAYes) {
    form();
    nicknames->saveMansionNickName("Bob");
    const std::string stored = settingsFile().readString("NickNames", "Mansion", "");
    ASSERT_FALSE(stored.empty());
    QStringList questions;
    bool answer = false;
    form().Confirm = [&](const QString& question) {
        questions << question;
        return answer;
    };

    QTest::mouseClick(&child<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(settingsFile().readString("NickNames", "Mansion", ""), stored);

    answer = true;
    QTest::mouseClick(&child<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(settingsFile().readString("NickNames", "Mansion", "<absent>"), "");
    ASSERT_EQ(questions.size(), 2);
    EXPECT_FALSE(questions[0].isEmpty());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(form().isVisible());
}

TEST_F(SettingsDialogTest, ResetNicknamesReportsAFailedWrite) {
    const std::filesystem::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    dataFolder = blocker / "data";
    form().Confirm = [](const QString&) { return true; };

    QTest::mouseClick(&child<QPushButton>("Button2"), Qt::LeftButton);

    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Unable to write to " +
                                                            settingsFilePath(dataFolder).string()});
    EXPECT_TRUE(form().isVisible());
}

TEST_F(SettingsDialogTest, RanksShowsTheChartBesideTheDialog) {
    ASSERT_FALSE(handRanks.isVisible());
    QTest::mouseClick(&child<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_TRUE(handRanks.isVisible());
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form().isModal());
    handRanks.hide();
}

TEST_F(SettingsDialogTest, TheChartsOpenBesideEachOtherAndClearOfTheMainWindow) {
    // Small charts, so that both fit beside the dialog on the smallest test screen.
    const QRect screen = form().screen()->availableGeometry();
    handRanks.resize(100, 200);
    form().keepChart().resize(100, 200);
    QWidget mainWindow;
    mainWindow.setGeometry(screen.left() + 523, screen.top(), 150, 120);
    mainWindow.show();
    form().setMainWindow(&mainWindow);
    form().move(screen.topLeft());
    form().show();

    QTest::mouseClick(&child<QPushButton>("BitBtn1"), Qt::LeftButton);
    QTest::mouseClick(&child<QPushButton>("KeepChartButton"), Qt::LeftButton);
    ASSERT_TRUE(handRanks.isVisible());
    ASSERT_TRUE(form().keepChart().isVisible());
    const QRect ranks = handRanks.frameGeometry();
    const QRect keep = form().keepChart().frameGeometry();
    EXPECT_FALSE(ranks.intersects(mainWindow.frameGeometry())) << "ranks over the main window";
    EXPECT_FALSE(ranks.intersects(form().frameGeometry())) << "ranks over the dialog";
    EXPECT_TRUE(screen.contains(ranks));
    EXPECT_FALSE(keep.intersects(ranks)) << "keep chart over the hand ranks";
    EXPECT_TRUE(screen.contains(keep));
    handRanks.hide();
    form().setMainWindow(nullptr);
}

TEST_F(SettingsDialogTest, DraggingTheSliderShowsItsPosition) {
    QSlider& slider = child<QSlider>("TrackBar1");
    EXPECT_EQ(slider.toolTip(), "Handstrength in percent where 100% is the best out of the 169 "
                                "possible starting hands.");
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.maximum(), 100);
    EXPECT_EQ(slider.tickInterval(), 10);
    EXPECT_NE(slider.tickPosition(), QSlider::NoTicks);

    slider.setSliderDown(true);
    slider.setSliderPosition(40);
    EXPECT_EQ(QToolTip::text(), "40");
    slider.setSliderPosition(41);
    EXPECT_EQ(QToolTip::text(), "41");
    slider.setSliderDown(false);
    EXPECT_EQ(model->values().TrackBar1, 41);
}

} // namespace

namespace {

TEST_F(SettingsDialogTest, TheSliderShowsItsValueAndTheWeakestRankItKeeps) {
    form().show();
    QLabel& caption = child<QLabel>("TrackBar1Value");
    EXPECT_EQ(caption.text(), QString::fromUtf8("69 % \u2014 rank 53/169"));
    QTest::keyClick(&child<QSlider>("TrackBar1"), Qt::Key_End);
    EXPECT_EQ(caption.text(), QString::fromUtf8("100 % \u2014 rank 1/169"));
    // On the group's title line, inside the group.
    EXPECT_TRUE(child<QWidget>("GroupBox1").rect().contains(caption.geometry()));
}

TEST_F(SettingsDialogTest, LeavingAFieldTheRulesChangedSaysTheValueInForceAndWhy) {
    form().show();
    QApplication::setActiveWindow(&form());
    child<QTabWidget>("PageControl1").setCurrentIndex(1);
    QLineEdit& field = child<QLineEdit>("DelayPreFlop");
    QLabel& note = child<QLabel>("NumberFieldNote");
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, "9");
    EXPECT_EQ(note.text(), "") << "nothing before the field is left";
    child<QLineEdit>("DelayPostFlop").setFocus();
    EXPECT_EQ(field.text(), "5.0");
    EXPECT_EQ(note.text(), "Pre-flop delay: 5.0 s in force: 9 is above the highest value");

    // Emptied: the value in force shows as placeholder, and the note says so.
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    child<QLineEdit>("DelayPostFlop").setFocus();
    EXPECT_EQ(field.placeholderText(), "5.0");
    EXPECT_EQ(note.text(), "Pre-flop delay: 5.0 s stays in force: the field is empty");

    // A text the rules keep as it is clears that field's note.
    field.setFocus();
    QTest::keyClicks(&field, "1.5");
    ASSERT_EQ(field.text(), "1.5");
    child<QLineEdit>("DelayPostFlop").setFocus();
    EXPECT_EQ(note.text(), "");
}

} // namespace
