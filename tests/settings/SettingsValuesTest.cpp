// Tests of the settings values: defaults, number fields, the PlaySettings conversion and
// section [Settings] of the settings file.
#include "settings/SettingsValues.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

TEST(SettingsValuesTest, DefaultsUseTheDecimalSeparator) {
    for (const NumberFormat format : {kPoint, kComma}) {
        const std::string sep(1, format.DecimalSeparator);
        const SettingsValues values = defaultSettingsValues(format);
        EXPECT_EQ(values.TrackBar1, 69);
        EXPECT_FALSE(values.cbox_suited1 || values.cbox_suited2 || values.cbox_conn1 ||
                     values.cbox_pocket);
        EXPECT_EQ(kHighCardListEntries[static_cast<std::size_t>(values.dd_suitedhighcard)], "J");
        EXPECT_EQ(kKickerListEntries[static_cast<std::size_t>(values.dd_suitedkicker)], "8");
        EXPECT_EQ(kHighCardListEntries[static_cast<std::size_t>(values.dd_connhighcard)], "Q");
        EXPECT_EQ(kGapListEntries[static_cast<std::size_t>(values.dd_conngap)], "3");
        EXPECT_EQ(kPocketListEntries[static_cast<std::size_t>(values.dd_pocket)], "2-2");
        EXPECT_EQ(values.respmin, "1" + sep + "0");
        EXPECT_EQ(values.respmax, "3" + sep + "0");
        EXPECT_EQ(values.DelayPreFlop, "0" + sep + "8");
        EXPECT_EQ(values.DelayPostFlop, "2" + sep + "0");
    }
}

TEST(SettingsValuesTest, DefaultsGiveTheDefaultPlaySettings) {
    for (const NumberFormat format : {kPoint, kComma}) {
        const PlaySettings settings = playSettingsFromValues(defaultSettingsValues(format), format);
        const PlaySettings expected{69, false, false, 11,   8,    false, 12,
                                    3,  false, 2,     1.0L, 3.0L, 0.8L,  2.0L};
        EXPECT_EQ(settings, expected);
    }
}

TEST(SettingsValuesTest, ListPositionsBecomeFaceValuesAndGaps) {
    struct Case {
        int position;
        int highCard; // dd_suitedhighcard, dd_connhighcard, dd_pocket
        int kicker;
        int gap;
    } const cases[] = {
        {0, 14, 13, 1}, {2, 12, 11, 3}, {4, 10, 9, 5},
        {11, 3, 2, 12}, {12, 2, 1, 13}, {kNoSelection, 15, 14, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SettingsValues values = defaultSettingsValues(kPoint);
        values.dd_suitedhighcard = values.dd_connhighcard = values.dd_pocket = c.position;
        values.dd_suitedkicker = values.dd_conngap = c.position;
        const PlaySettings settings = playSettingsFromValues(values, kPoint);
        EXPECT_EQ(settings.SuitedHighCard, c.highCard);
        EXPECT_EQ(settings.ConnectorHighCard, c.highCard);
        EXPECT_EQ(settings.PairsFrom, c.highCard);
        EXPECT_EQ(settings.SuitedKicker, c.kicker);
        EXPECT_EQ(settings.ConnectorMaxGap, c.gap);
    }
}

TEST(SettingsValuesTest, CheckBoxesSliderAndTextsArePassedOn) {
    SettingsValues values = defaultSettingsValues(kComma);
    values.TrackBar1 = 42;
    values.cbox_suited1 = values.cbox_conn1 = true;
    values.respmin = "0,5";
    values.DelayPostFlop = "4,5";
    const PlaySettings settings = playSettingsFromValues(values, kComma);
    EXPECT_EQ(settings.MinStrength, 42);
    EXPECT_TRUE(settings.SuitedOn);
    EXPECT_FALSE(settings.SuitedKickerOn);
    EXPECT_TRUE(settings.ConnectorsOn);
    EXPECT_FALSE(settings.PairsOn);
    EXPECT_EQ(settings.ResponseMin, 0.5L);
    EXPECT_EQ(settings.RefreshPostFlop, 4.5L);
}

TEST(SettingsValuesTest, AnUnreadableNumberTextFailsTheConversion) {
    std::string SettingsValues::*const fields[] = {
        &SettingsValues::respmin, &SettingsValues::respmax, &SettingsValues::DelayPreFlop,
        &SettingsValues::DelayPostFlop};
    for (auto field : fields) {
        for (const char* text : {"", "1.5"}) { // emptied, or the wrong separator
            SettingsValues values = defaultSettingsValues(kComma);
            values.*field = text;
            EXPECT_THROW(playSettingsFromValues(values, kComma), std::invalid_argument);
        }
    }
}

TEST(SettingsValuesTest, AnUnreadableNumberTextKeepsTheValueLastInForce) {
    struct Field {
        std::string SettingsValues::*text;
        long double PlaySettings::*value;
    } const fields[] = {{&SettingsValues::respmin, &PlaySettings::ResponseMin},
                        {&SettingsValues::respmax, &PlaySettings::ResponseMax},
                        {&SettingsValues::DelayPreFlop, &PlaySettings::RefreshPreFlop},
                        {&SettingsValues::DelayPostFlop, &PlaySettings::RefreshPostFlop}};
    PlaySettings lastInForce;
    lastInForce.ResponseMin = 0.5L;
    lastInForce.ResponseMax = 9.0L;
    lastInForce.RefreshPreFlop = 4.5L;
    lastInForce.RefreshPostFlop = 0.3L;
    for (const Field& field : fields) {
        for (const char* text : {"", "-", ",", "1.5"}) { // emptied, half typed, wrong separator
            SCOPED_TRACE(text);
            SettingsValues values = defaultSettingsValues(kComma);
            values.TrackBar1 = 42;
            values.*field.text = text;
            const PlaySettings settings = playSettingsFromValues(values, kComma, lastInForce);
            const PlaySettings readable =
                playSettingsFromValues(defaultSettingsValues(kComma), kComma);
            EXPECT_EQ(settings.*field.value, lastInForce.*field.value);
            EXPECT_EQ(settings.MinStrength, 42);
            for (const Field& other : fields) {
                if (other.value != field.value) {
                    EXPECT_EQ(settings.*other.value, readable.*other.value);
                }
            }
        }
    }
}

TEST(NumberFieldTextTest, FiltersClampsAndShowsOneDecimal) {
    struct Case {
        const char* text;
        NumberFieldBounds bounds;
        NumberFormat format;
        const char* shown;
    } const cases[] = {
        {"9.0", kRefreshDelayBounds, kPoint, "5.0"},
        {"0.1", kRefreshDelayBounds, kPoint, "0.2"},
        {"9,0", kRefreshDelayBounds, kComma, "5,0"},
        {"0,1", kRefreshDelayBounds, kComma, "0,2"},
        {"0.8", kRefreshDelayBounds, kPoint, "0.8"},
        {"2", kRefreshDelayBounds, kPoint, "2.0"},
        {" 1.5 s", kResponseMinBounds, kPoint, "1.5"},
        {"12", kResponseMinBounds, kPoint, "10.0"},
        {"0", kResponseMinBounds, kPoint, "0.0"},
        {"-3", kResponseMinBounds, kPoint, "0.0"},
        {"0.5", kResponseMaxBounds, kPoint, "1.0"},
        {"10.0", kResponseMaxBounds, kPoint, "10.0"},
        // The other separator reads as the own one, as in a file from another machine;
        // beside the own one it is dropped.
        {"0.8", kRefreshDelayBounds, kComma, "0,8"},
        {"1,5", kResponseMinBounds, kPoint, "1.5"},
        {"1.2,3", kResponseMinBounds, kComma, "10,0"},
        {"1,2.3", kResponseMinBounds, kPoint, "10.0"},
        // Nothing left that reads as a number: the field shows what remains.
        {"", kRefreshDelayBounds, kPoint, ""},
        {"abc", kRefreshDelayBounds, kPoint, ""},
        {"1.2.3", kRefreshDelayBounds, kPoint, "1.2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberFieldText(c.text, c.bounds, c.format), c.shown);
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_folder = fs::temp_directory_path() / ("dorvane-settings-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(random()));
        fs::create_directories(m_folder / "data");
        m_path = settingsFilePath(m_folder / "data");
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    void writeFile(const std::string& text) const {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    std::string fileText() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
    fs::path m_path;
};

TEST_F(SettingsFileTest, TheFileLivesInTheDataFolder) {
    EXPECT_EQ(m_path, m_folder / "data" / "dorvane.ini");
}

TEST_F(SettingsFileTest, NoFileGivesTheDefaults) {
    for (const NumberFormat format : {kPoint, kComma}) {
        EXPECT_EQ(loadSettings(IniFile(m_path), format), defaultSettingsValues(format));
    }
    EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(SettingsFileTest, SavingTheDefaultsWritesTheFourteenKeysInOrder) {
    IniFile ini(m_path);
    saveSettings(ini, defaultSettingsValues(kPoint));
    EXPECT_EQ(fileText(), "[Settings]\n"
                          "MHS=69\nCS1=0\nCS2=0\nDSH=3\nDSK=5\nCC1=0\nDCH=2\nDCG=2\nCP1=0\nDP2=12\n"
                          "RMI=1.0\nRMA=3.0\nDPR=0.8\nDPO=2.0\n");
}

TEST_F(SettingsFileTest, EveryKeySurvivesARoundTrip) {
    SettingsValues changed;
    changed.TrackBar1 = 37;
    changed.cbox_suited1 = true;
    changed.cbox_suited2 = true;
    changed.cbox_conn1 = true;
    changed.cbox_pocket = true;
    changed.dd_suitedhighcard = 0;
    changed.dd_suitedkicker = 11;
    changed.dd_connhighcard = 12;
    changed.dd_conngap = 0;
    changed.dd_pocket = 4;
    changed.respmin = "0,0";
    changed.respmax = "10,0";
    changed.DelayPreFlop = "0,2";
    changed.DelayPostFlop = "4,9";

    SettingsValues empty = defaultSettingsValues(kComma);
    empty.TrackBar1 = 100;
    empty.cbox_suited2 = true;
    empty.dd_suitedhighcard = empty.dd_suitedkicker = empty.dd_connhighcard = kNoSelection;
    empty.dd_conngap = empty.dd_pocket = kNoSelection;

    for (const SettingsValues& values : {changed, empty, defaultSettingsValues(kComma)}) {
        IniFile ini(m_path);
        saveSettings(ini, values);
        EXPECT_EQ(loadSettings(ini, kComma), values);
    }
}

TEST_F(SettingsFileTest, OutOfRangeAndUnreadableValuesFollowTheControlRules) {
    struct Case {
        const char* line;
        NumberFormat format;
        std::function<bool(const SettingsValues&)> check;
    } const cases[] = {
        {"MHS=150", kPoint, [](const SettingsValues& v) { return v.TrackBar1 == 100; }},
        {"MHS=0", kPoint, [](const SettingsValues& v) { return v.TrackBar1 == 1; }},
        {"MHS=-5", kPoint, [](const SettingsValues& v) { return v.TrackBar1 == 1; }},
        {"MHS=fifty", kPoint, [](const SettingsValues& v) { return v.TrackBar1 == 69; }},
        {"CS1=5", kPoint, [](const SettingsValues& v) { return v.cbox_suited1; }},
        {"CS1=yes", kPoint, [](const SettingsValues& v) { return !v.cbox_suited1; }},
        {"DSK=20", kPoint, [](const SettingsValues& v) { return v.dd_suitedkicker == -1; }},
        {"DSK=12", kPoint, [](const SettingsValues& v) { return v.dd_suitedkicker == -1; }},
        {"DSK=11", kPoint, [](const SettingsValues& v) { return v.dd_suitedkicker == 11; }},
        {"DSH=13", kPoint, [](const SettingsValues& v) { return v.dd_suitedhighcard == -1; }},
        {"DCG=3", kPoint, [](const SettingsValues& v) { return v.dd_conngap == -1; }},
        {"DCH=-1", kPoint, [](const SettingsValues& v) { return v.dd_connhighcard == -1; }},
        {"DP2=x", kPoint, [](const SettingsValues& v) { return v.dd_pocket == 12; }},
        {"DPR=9.0", kPoint, [](const SettingsValues& v) { return v.DelayPreFlop == "5.0"; }},
        {"DPR=0.1", kPoint, [](const SettingsValues& v) { return v.DelayPreFlop == "0.2"; }},
        {"DPR=9,0", kComma, [](const SettingsValues& v) { return v.DelayPreFlop == "5,0"; }},
        {"DPR=0,1", kComma, [](const SettingsValues& v) { return v.DelayPreFlop == "0,2"; }},
        {"DPO=1.26", kPoint, [](const SettingsValues& v) { return v.DelayPostFlop == "1.3"; }},
        {"RMA=0.5", kPoint, [](const SettingsValues& v) { return v.respmax == "1.0"; }},
        {"RMI=", kPoint, [](const SettingsValues& v) { return v.respmin.empty(); }},
        // Written where the other decimal separator is the system's.
        {"DPR=1.0", kComma, [](const SettingsValues& v) { return v.DelayPreFlop == "1,0"; }},
        {"DPO=2,5", kPoint, [](const SettingsValues& v) { return v.DelayPostFlop == "2.5"; }},
        {"RMA=7.5", kComma, [](const SettingsValues& v) { return v.respmax == "7,5"; }},
        {"RMI=0,5", kPoint, [](const SettingsValues& v) { return v.respmin == "0.5"; }},
        {"DPR=1.234", kComma, [](const SettingsValues& v) { return v.DelayPreFlop == "1,2"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(std::string("[Settings]\n") + c.line + "\n");
        EXPECT_TRUE(c.check(loadSettings(IniFile(m_path), c.format)));
    }
}

TEST_F(SettingsFileTest, NumbersWithTheOtherSeparatorAreSavedWithTheSystemsOwn) {
    writeFile("[Settings]\nRMI=1.0\nRMA=3.0\nDPR=0.8\nDPO=2.0\n");
    IniFile ini(m_path);
    saveSettings(ini, loadSettings(ini, kComma));
    for (const auto& [key, text] : {std::pair{"RMI", "1,0"}, std::pair{"RMA", "3,0"},
                                    std::pair{"DPR", "0,8"}, std::pair{"DPO", "2,0"}}) {
        EXPECT_EQ(ini.readString("Settings", key, ""), text) << key;
    }
    EXPECT_EQ(playSettingsFromValues(loadSettings(ini, kComma), kComma).RefreshPreFlop, 0.8L);
}

TEST_F(SettingsFileTest, AKickerOutsideTheListIsSavedAsNoSelection) {
    writeFile("[Settings]\nDSK=20\n");
    IniFile ini(m_path);
    saveSettings(ini, loadSettings(ini, kPoint));
    EXPECT_EQ(ini.readString("Settings", "DSK", ""), "-1");
    EXPECT_EQ(playSettingsFromValues(loadSettings(ini, kPoint), kPoint).SuitedKicker, 14);
}

TEST_F(SettingsFileTest, SavingKeepsTheOtherSections) {
    writeFile("[Program]\nVersion=1.0\n\n[Settings]\nMHS=50\nCS1=1\n\n[NickNames]\nMansion=Me\n");
    IniFile ini(m_path);
    SettingsValues values = loadSettings(ini, kPoint);
    EXPECT_EQ(values.TrackBar1, 50);
    EXPECT_TRUE(values.cbox_suited1);
    values.TrackBar1 = 60;
    saveSettings(ini, values);
    EXPECT_EQ(fileText(), "[Program]\nVersion=1.0\n\n[Settings]\nMHS=60\nCS1=1\n"
                          "CS2=0\nDSH=3\nDSK=5\nCC1=0\nDCH=2\nDCG=2\nCP1=0\nDP2=12\n"
                          "RMI=1.0\nRMA=3.0\nDPR=0.8\nDPO=2.0\n"
                          "\n[NickNames]\nMansion=Me\n");
}

TEST_F(SettingsFileTest, AMissingDataFolderRefusesTheSave) {
    const fs::path path = settingsFilePath(m_folder / "missing");
    IniFile ini(path);
    try {
        saveSettings(ini, defaultSettingsValues(kPoint));
        FAIL() << "the save was not refused";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
