// The settings dialog's rules that every front end shows: enabling, help texts, number
// field characters, the rank chart's text, loading, saving and "Default Settings" through
// the model over a real settings file.
#include "settings/SettingsForm.h"

#include "common/IniFile.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsFile.h"

#include "support/MonitorTestEnvironment.h"
#include "support/SettingsDialogCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr NumberFormat kPoint{'.'};

TEST(SettingsFormTest, ListsFollowTheirCheckBoxes) {
    struct Case {
        bool suited, kicker, connectors, pairs;
        SettingsEnabling expected;
    };
    // {dd_suitedhighcard, cbox_suited2, dd_suitedkicker, dd_connhighcard, dd_conngap, dd_pocket}
    const Case cases[] = {
        {false, false, false, false, {false, false, false, false, false, false}},
        {true, false, false, false, {true, true, false, false, false, false}},
        {true, true, false, false, {true, true, true, false, false, false}},
        // The kicker box's own tick does not count while the first box is off.
        {false, true, false, false, {false, false, false, false, false, false}},
        {false, false, true, false, {false, false, false, true, true, false}},
        {false, false, false, true, {false, false, false, false, false, true}},
        {true, true, true, true, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SettingsValues values = defaultSettingsValues(kPoint);
        values.cbox_suited1 = c.suited;
        values.cbox_suited2 = c.kicker;
        values.cbox_conn1 = c.connectors;
        values.cbox_pocket = c.pairs;
        EXPECT_EQ(enabledControls(values), c.expected)
            << c.suited << c.kicker << c.connectors << c.pairs;
    }
}

TEST(SettingsFormTest, EachElementHasItsHelpText) {
    for (const auto& [element, text] : settings_cases::kHelpTexts) {
        EXPECT_EQ(helpTextOf(element), text) << element;
    }
    EXPECT_EQ(helpTextOf("GroupBox6", "\r\n"),
              "Set these values to control the CPU usage. If you have a fast computer, you can "
              "have a short refresh delay and if your computer is slow, set the refresh delay "
              "higher.\r\n\r\nKeep the pre-flop delay as short as possible to prevent getting "
              "sit-out status at the table.");
    EXPECT_EQ(helpTextOf(""), "");
}

TEST(SettingsFormTest, NumberFieldsTakeDigitsTheMinusAndTheSeparatorOnly) {
    EXPECT_EQ(numberFieldCharacters(NumberFormat{'.'}), "-.0123456789");
    EXPECT_EQ(numberFieldCharacters(NumberFormat{','}), ",-0123456789");
}

TEST(SettingsFormTest, RankChartHasItsHeadingAnEmptyLineAndTheRanksInOrder) {
    const std::vector<std::string> lines = rankChartLines();
    ASSERT_EQ(lines.size(), 6u + 1u + 169u);
    EXPECT_EQ(lines[0], "The chart is based ");
    EXPECT_EQ(lines[2], "table Texas Hold'em ");
    EXPECT_EQ(lines[5], "hand ranking.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "A A   31.00% 001");
    EXPECT_EQ(lines[10], "A K s 20.19% 004");
    EXPECT_EQ(lines.back(), "7 2   04.04% 169");
}

class SettingsFormFileTest : public ::testing::Test {
protected:
    SettingsFormFileTest() { std::filesystem::create_directories(dataFolder); }

    IniFile& file() {
        if (!m_file) {
            m_file.emplace(settingsFilePath(dataFolder));
        }
        return *m_file;
    }
    SettingsDialogModel& model() {
        if (!m_model) {
            m_model.emplace(file(), kPoint);
        }
        return *m_model;
    }
    std::string read(std::string_view key) {
        return file().readString(kSettingsSection, key, "<absent>");
    }
    std::string fileText() const {
        std::ifstream in(settingsFilePath(dataFolder), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TemporaryFolder folder;
    std::filesystem::path dataFolder = folder.Path() / "data";
    std::optional<IniFile> m_file;
    std::optional<SettingsDialogModel> m_model;
};

TEST_F(SettingsFormFileTest, SaveAndCloseWritesTheFourteenKeysInOrder) {
    EXPECT_EQ(model().saveAndClose(), "");
    for (const auto& [key, value] : settings_cases::kSavedDefaults) {
        EXPECT_EQ(read(key), value) << key;
    }
    std::size_t at = 0;
    for (const auto& [key, value] : settings_cases::kSavedDefaults) {
        const std::size_t found = fileText().find(std::string(key) + "=", at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found;
    }
}

TEST_F(SettingsFormFileTest, StoredStrengthBecomesASliderPosition) {
    for (const auto& [stored, shown] : settings_cases::kStoredStrengths) {
        file().writeString(kSettingsSection, "MHS", stored);
        EXPECT_EQ(SettingsDialogModel(file(), kPoint).values().TrackBar1, shown) << stored;
    }
}

TEST_F(SettingsFormFileTest, StoredNumbersAreKeptWithinTheFieldsBounds) {
    for (const settings_cases::StoredNumber& c : settings_cases::kStoredNumbers) {
        file().writeString(kSettingsSection, c.Key, c.Stored);
        const SettingsValues values = SettingsDialogModel(file(), kPoint).values();
        const std::string shown = c.Key == "DPR"   ? values.DelayPreFlop
                                  : c.Key == "RMI" ? values.respmin
                                                   : values.respmax;
        EXPECT_EQ(shown, c.Shown) << c.Key << "=" << c.Stored;
        file().writeString(kSettingsSection, c.Key, "1.0");
    }
}

TEST_F(SettingsFormFileTest, PositionOutsideAListIsNoSelectionAndSavesMinusOne) {
    for (const auto& [key, stored] : settings_cases::kStoredOutsideLists) {
        file().writeString(kSettingsSection, key, stored);
    }
    EXPECT_EQ(model().values().dd_suitedkicker, kNoSelection);
    EXPECT_EQ(model().values().dd_conngap, kNoSelection);
    EXPECT_EQ(model().values().dd_pocket, kNoSelection);
    ASSERT_EQ(model().saveAndClose(), "");
    for (const auto& [key, stored] : settings_cases::kStoredOutsideLists) {
        EXPECT_EQ(read(key), "-1") << key;
    }
}

TEST_F(SettingsFormFileTest, DefaultSettingsWriteNothingUntilSaved) {
    file().writeString(kSettingsSection, "MHS", "40");
    file().writeString(kSettingsSection, "CS1", "1");
    const std::string before = fileText();
    model().resetToDefaults();
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(model().values(), defaultSettingsValues(kPoint));
    ASSERT_EQ(model().saveAndClose(), "");
    EXPECT_EQ(read("MHS"), "69");
    EXPECT_EQ(read("CS1"), "0");
}

TEST_F(SettingsFormFileTest, ARefusedWriteGivesTheMessageAndKeepsTheValues) {
    // A data folder inside a regular file cannot be written, not even by root.
    const std::filesystem::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    dataFolder = blocker / "data";
    SettingsValues values = model().values();
    values.TrackBar1 = 55;
    model().setValues(values);

    EXPECT_EQ(model().saveAndClose(),
              "Unable to write to " + settingsFilePath(dataFolder).string());
    EXPECT_EQ(model().values().TrackBar1, 55);

    NicknameStore nicknames(file());
    EXPECT_EQ(forgetNickname(nicknames),
              "Unable to write to " + settingsFilePath(dataFolder).string());
}

TEST_F(SettingsFormFileTest, ForgetNicknameClearsTheStoredOne) {
    NicknameStore nicknames(file());
    nicknames.saveMansionNickName("Bob");
    ASSERT_NE(file().readString("NickNames", "Mansion", ""), "");
    EXPECT_EQ(forgetNickname(nicknames), "");
    EXPECT_EQ(file().readString("NickNames", "Mansion", "<absent>"), "");
}

} // namespace
