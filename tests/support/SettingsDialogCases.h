// The settings dialog's cases every front end is tested against: what it shows without a
// file, what "Save / Close" then writes, stored values outside the controls' ranges and
// the help panel's texts per element. The core's tests check the rules behind them once.
#pragma once

#include <string_view>
#include <utility>

namespace settings_cases {

// The lists' texts without a settings file; all of them disabled.
inline constexpr std::pair<std::string_view, std::string_view> kDefaultListTexts[] = {
    {"dd_suitedhighcard", "J"},
    {"dd_suitedkicker", "8"},
    {"dd_connhighcard", "Q"},
    {"dd_conngap", "3"},
    {"dd_pocket", "2-2"}};
inline constexpr std::pair<std::string_view, std::string_view> kDefaultFieldTexts[] = {
    {"respmin", "1.0"}, {"respmax", "3.0"}, {"DelayPreFlop", "0.8"}, {"DelayPostFlop", "2.0"}};
inline constexpr int kDefaultStrength = 69;

// "Save / Close" without a file: the fourteen keys of [Settings], in this order.
inline constexpr std::pair<std::string_view, std::string_view> kSavedDefaults[] = {
    {"MHS", "69"},  {"CS1", "0"},   {"CS2", "0"},   {"DSH", "3"},  {"DSK", "5"},
    {"CC1", "0"},   {"DCH", "2"},   {"DCG", "2"},   {"CP1", "0"},  {"DP2", "12"},
    {"RMI", "1.0"}, {"RMA", "3.0"}, {"DPR", "0.8"}, {"DPO", "2.0"}};

// A stored strength and the slider position it gives.
inline constexpr std::pair<std::string_view, int> kStoredStrengths[] = {
    {"150", 100}, {"0", 1}, {"-5", 1}, {"100", 100}, {"1", 1}, {"37", 37}, {"many", 69}};

// A stored number (with a point as separator) and what its field shows.
struct StoredNumber {
    std::string_view Key;
    std::string_view Field;
    std::string_view Stored;
    std::string_view Shown;
};
inline constexpr StoredNumber kStoredNumbers[] = {
    {"DPR", "DelayPreFlop", "9.0", "5.0"}, {"DPR", "DelayPreFlop", "0.1", "0.2"},
    {"RMI", "respmin", "-2.0", "0.0"},     {"RMA", "respmax", "0.5", "1.0"},
    {"RMA", "respmax", "12", "10.0"},      {"RMI", "respmin", "abc", ""}};

// A text typed into a number field and "Save / Close" pressed by Enter there, before the field
// is left: what is saved and then shown is what is in force, the bound for a value out of
// bounds, and for an emptied field the value in force: the default, or the last value the
// field held (respmin's 99, in force as its bound 10.0).
struct TypedNumber {
    std::string_view Key;
    std::string_view Field;
    std::string_view Typed;
    std::string_view Saved;
};
inline constexpr TypedNumber kTypedNumbers[] = {
    {"RMI", "respmin", "99", "10.0"},   {"RMA", "respmax", "0.2", "1.0"},
    {"DPR", "DelayPreFlop", "", "0.8"}, {"DPO", "DelayPostFlop", "7.5", "5.0"},
    {"RMI", "respmin", "", "10.0"},     {"DPR", "DelayPreFlop", "0.05", "0.2"},
};

// A stored list position outside its list: the list shows nothing, the next save writes -1.
inline constexpr std::pair<std::string_view, std::string_view> kStoredOutsideLists[] = {
    {"DSK", "20"}, {"DCG", "3"}, {"DP2", "-4"}};

// The help panel's texts, lines joined by "\n".
inline constexpr std::string_view kStrengthHelp =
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
inline constexpr std::string_view kSuitedHelp =
    "Use this setting if you like to play suited hands, regardless of their hand ranking.";
inline constexpr std::string_view kConnectorsHelp =
    "Use this setting if you like play connectors without having to worry about the "
    "handstrenght.";
inline constexpr std::string_view kPairsHelp =
    "Use this setting if you like to play lower pocket pairs regardless of their hand ranking.";
inline constexpr std::string_view kResponseHelp =
    "The timespan in which the auto check/fold action is performed.";
inline constexpr std::string_view kRefreshHelp =
    "Set these values to control the CPU usage. If you have a fast computer, you can have a "
    "short refresh delay and if your computer is slow, set the refresh delay higher.\n"
    "\n"
    "Keep the pre-flop delay as short as possible to prevent getting sit-out status at the "
    "table.";
inline constexpr std::string_view kSaveHelp =
    "This button closes this form. The settings are saved automatically as they are changed.";

// Each element and the text the panel shows while the pointer is over it ("" for none).
inline constexpr std::pair<std::string_view, std::string_view> kHelpTexts[] = {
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
    {"TrackBar1", ""},
    {"respmin", ""},
    {"respmax", ""},
    {"DelayPreFlop", ""},
    {"DelayPostFlop", ""},
    {"dd_connhighcard", ""},
    {"GroupBox7", ""},
    {"Button2", ""},
    {"Button3", ""}};

// Tab from the tabs on each page, with every list usable: the controls in turn, back to the
// tabs.
inline constexpr std::string_view kHandSelectionTabOrder[] = {
    "PageControl1",      "TrackBar1",    "BitBtn1",         "KeepChartButton", "cbox_suited1",
    "dd_suitedhighcard", "cbox_suited2", "dd_suitedkicker", "cbox_conn1",      "dd_connhighcard",
    "dd_conngap",        "cbox_pocket",  "dd_pocket",       "Button1",         "PageControl1"};
inline constexpr std::string_view kMiscTabOrder[] = {
    "PageControl1", "respmin", "respmax",   "DelayPreFlop", "DelayPostFlop",
    "Button3",      "Button2", "KeepOnTop", "Button1",      "PageControl1"};

} // namespace settings_cases
