// The settings dialog's real controls read back through their messages: what it shows
// without a file and with values outside the controls' ranges, what "Save / Close" and
// "Default Settings" do to the file, the enabling rules, the help panel under the pointer,
// a refused write, and the "Ranks" chart.
#include "Win32WindowReading.h"

#include "common/IniFile.h"
#include "gui-win32/Win32KeepChart.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32SettingsDialog.h"
#include "gui-win32/Win32SettingsResources.h"
#include "monitor/PlaySettings.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsFile.h"
#include "support/RecordingUserOutput.h"
#include "support/SettingsDialogCases.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace {

namespace cases = settings_cases;

// Control ids by the names the shared cases use.
const std::map<std::string_view, int> kControlIds = {
    {"GroupBox1", IDC_SETTINGS_GROUPBOX1},
    {"Label1", IDC_SETTINGS_LABEL1},
    {"TrackBar1", IDC_SETTINGS_TRACKBAR1},
    {"Label2", IDC_SETTINGS_LABEL2},
    {"BitBtn1", IDC_SETTINGS_BITBTN1},
    {"GroupBox2", IDC_SETTINGS_GROUPBOX2},
    {"cbox_suited1", IDC_SETTINGS_CBOX_SUITED1},
    {"dd_suitedhighcard", IDC_SETTINGS_DD_SUITEDHIGHCARD},
    {"cbox_suited2", IDC_SETTINGS_CBOX_SUITED2},
    {"dd_suitedkicker", IDC_SETTINGS_DD_SUITEDKICKER},
    {"GroupBox3", IDC_SETTINGS_GROUPBOX3},
    {"cbox_conn1", IDC_SETTINGS_CBOX_CONN1},
    {"dd_connhighcard", IDC_SETTINGS_DD_CONNHIGHCARD},
    {"Label3", IDC_SETTINGS_LABEL3},
    {"dd_conngap", IDC_SETTINGS_DD_CONNGAP},
    {"GroupBox4", IDC_SETTINGS_GROUPBOX4},
    {"cbox_pocket", IDC_SETTINGS_CBOX_POCKET},
    {"dd_pocket", IDC_SETTINGS_DD_POCKET},
    {"Label4", IDC_SETTINGS_LABEL4},
    {"GroupBox5", IDC_SETTINGS_GROUPBOX5},
    {"Label5", IDC_SETTINGS_LABEL5},
    {"respmin", IDC_SETTINGS_RESPMIN},
    {"Label6", IDC_SETTINGS_LABEL6},
    {"respmax", IDC_SETTINGS_RESPMAX},
    {"Label7", IDC_SETTINGS_LABEL7},
    {"GroupBox6", IDC_SETTINGS_GROUPBOX6},
    {"Label8", IDC_SETTINGS_LABEL8},
    {"DelayPreFlop", IDC_SETTINGS_DELAYPREFLOP},
    {"Label9", IDC_SETTINGS_LABEL9},
    {"DelayPostFlop", IDC_SETTINGS_DELAYPOSTFLOP},
    {"KeepOnTop", IDC_SETTINGS_KEEPONTOP},
    {"GroupBox7", IDC_SETTINGS_GROUPBOX7},
    {"Button3", IDC_SETTINGS_BUTTON3},
    {"Button2", IDC_SETTINGS_BUTTON2},
    {"Button1", IDC_SETTINGS_BUTTON1},
    {"PageControl1", IDC_SETTINGS_PAGECONTROL1},
    {"KeepChartButton", IDC_SETTINGS_KEEPCHART},
};
// Tells the help test which page to turn to before pointing at a control. A name missing from this
// set is looked for on page 0.
const std::set<std::string_view> kMiscPageNames = {
    "GroupBox5", "Label5", "respmin",      "Label6",        "respmax",   "Label7",  "GroupBox6",
    "Label8",    "Label9", "DelayPreFlop", "DelayPostFlop", "GroupBox7", "Button3", "Button2"};

// Edit controls hold line breaks as "\r\n" while the shared texts use "\n", so "a\nb" becomes
// "a\r\nb". Give it bare "\n" breaks: one that is already "\r\n" would come out as "\r\r\n".
std::string withCrLf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

// The file, the model and the dialog are made on first use, so a test can prepare its stored
// values, or redirect DataFolder, before anything reads them. The helpers that look up a control
// go through dialog(), so calling one of them also loads the file.
struct SettingsDialogFixture : testing::Test {
    // The random number in the name keeps test processes running side by side out of each other's
    // folders. The play settings are shared by the whole process, so they are put back to their
    // defaults here, or values from an earlier test would leak into this one.
    SettingsDialogFixture()
        : Folder(std::filesystem::temp_directory_path() /
                 ("dorvane-win32-settings-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(DataFolder);
        replacePlaySettings(PlaySettings{});
    }
    // Closes the dialog before its files go. The error_code overload reports a failed removal
    // through its argument instead of throwing, which would end the program when thrown from a
    // destructor.
    ~SettingsDialogFixture() override {
        Dialog.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // The path is taken from DataFolder at the first call and kept from then on. A test that wants
    // another folder must change DataFolder before its first write, read or control lookup.
    IniFile& file() {
        if (!File) {
            File.emplace(settingsFilePath(DataFolder));
        }
        return *File;
    }
    // Goes through the same IniFile object that the model is built on. Values meant to be loaded
    // have to be written before the first dialog() call.
    void write(std::string_view key, std::string_view value) {
        file().writeString(kSettingsSection, key, value);
    }
    // The fallback text tells a key that is not in the file from one stored with an empty value.
    std::string read(std::string_view key) {
        return file().readString(kSettingsSection, key, "<absent>");
    }
    // Reads the bytes on disk rather than asking the IniFile, so it shows the order of the keys
    // and whether anything was rewritten. Binary mode keeps line ends as they are, and a file that
    // does not exist gives an empty text.
    std::string fileText() const {
        std::ifstream in(settingsFilePath(DataFolder), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The dialog over the file as it is now, shown.
    Win32SettingsDialog& dialog() {
        // The model and the nickname store have to exist first, since the dialog is built from
        // both. Later calls return the same dialog without showing it again, which lets a test ask
        // dialog().isVisible() after a save has hidden it.
        if (!Dialog) {
            Model.emplace(file(), Format);
            Nicknames.emplace(file());
            Dialog =
                std::make_unique<Win32SettingsDialog>(*Model, *Nicknames, Messages, Chart, Format);
            Dialog->show();
        }
        return *Dialog;
    }
    // A name that is not in kControlIds throws std::out_of_range from at(), so a misspelt name
    // ends the test instead of quietly giving a null window.
    HWND control(std::string_view name) {
        return GetDlgItem(dialog().window(), kControlIds.at(name));
    }
    // Gives the text of the selected entry, or an empty text when nothing is selected.
    std::string listText(std::string_view name) {
        HWND list = control(name);
        const auto position = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (position == CB_ERR) {
            return "";
        }
        // CB_GETLBTEXT takes no buffer size, so an entry must fit in 31 characters and its
        // terminator.
        char text[32] = {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    int slider() { return static_cast<int>(SendMessageA(control("TrackBar1"), TBM_GETPOS, 0, 0)); }
    bool enabled(std::string_view name) { return IsWindowEnabled(control(name)) != FALSE; }
    // BM_CLICK is sent, not posted: the dialog has handled the press by the time this returns, and
    // the next line of a test can check the result.
    void click(std::string_view name) { SendMessageA(control(name), BM_CLICK, 0, 0); }
    std::string help() { return WindowText(GetDlgItem(dialog().window(), IDC_SETTINGS_HELPTEXT)); }
    // The pointer over the control, as the dialog hears of it: the middle of a control, a
    // frame's bottom left corner (its middle lies on what it holds).
    void pointTo(std::string_view name) {
        // The place is relative to the dialog's client area, which is what WM_MOUSEMOVE carries.
        // The message goes straight to the dialog, so the real pointer neither moves nor matters.
        const RECT place = placeInParent(control(name));
        const POINT at = name.starts_with("GroupBox") ? POINT{place.left + 3, place.bottom - 4}
                                                      : POINT{(place.left + place.right) / 2,
                                                              (place.top + place.bottom) / 2};
        SendMessageA(dialog().window(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    }
    // Selecting the whole text first makes the first accepted key replace what was there. The keys
    // arrive one by one as WM_CHAR, so the field's own filter sees them, and the focus stays in
    // the field, so whatever happens on leaving it has not happened yet.
    void type(HWND field, std::string_view keys) {
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, 0, -1);
        for (const char c : keys) {
            SendMessageA(field, WM_CHAR, static_cast<WPARAM>(c), 0);
        }
    }

    // The order of these members matters: DataFolder is computed from Folder, so Folder has to be
    // initialised before it.
    std::filesystem::path Folder;
    std::filesystem::path DataFolder = Folder / "data";
    NumberFormat Format{'.'};
    RecordingMessageBox Messages;
    Win32RankChart Chart;
    std::optional<IniFile> File;
    std::optional<SettingsDialogModel> Model;
    std::optional<NicknameStore> Nicknames;
    // Declared last so that it is destroyed before the model, the nickname store, the messages and
    // the chart it was built with.
    std::unique_ptr<Win32SettingsDialog> Dialog;
};

} // namespace

TEST_F(SettingsDialogFixture, HasTheDesignedFrameAndPlaces) {
    HWND window = dialog().window();
    EXPECT_EQ(WindowText(window), "Settings");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 515);
    EXPECT_EQ(client.bottom, 341);
    // Without WS_SYSMENU the title bar has no close button, so the dialog is left through its own
    // button or Escape.
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & WS_SYSMENU, 0) << "no title-bar buttons";
    // The rectangles are left, top, right, bottom, not sizes: the save button is 360 wide and 25
    // high, 3 pixels below the tab control.
    const std::pair<int, RECT> places[] = {{IDC_SETTINGS_PAGECONTROL1, {0, 0, 360, 313}},
                                           {IDC_SETTINGS_BUTTON1, {0, 316, 360, 341}},
                                           {IDC_SETTINGS_HELPTEXT, {364, 0, 515, 320}}};
    for (const auto& [id, expected] : places) {
        const RECT place = placeInParent(GetDlgItem(window, id));
        EXPECT_EQ(place.left, expected.left) << id;
        EXPECT_EQ(place.top, expected.top) << id;
        EXPECT_EQ(place.right, expected.right) << id;
        EXPECT_EQ(place.bottom, expected.bottom) << id;
    }
    HWND tabs = GetDlgItem(window, IDC_SETTINGS_PAGECONTROL1);
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    for (const auto& [page, caption] : {std::pair{0, "Hand Selection"}, {1, "Misc. Settings"}}) {
        char text[32] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(page),
                     reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, caption);
    }
    EXPECT_EQ(SendMessageA(control("TrackBar1"), TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageA(control("TrackBar1"), TBM_GETRANGEMAX, 0, 0), 100);
    // A tick every 10 between the two end ticks: 11, 21, ... 91.
    EXPECT_EQ(SendMessageA(control("TrackBar1"), TBM_GETNUMTICS, 0, 0), 2 + 9);
}

TEST_F(SettingsDialogFixture, TabGoesThroughEachPagesControlsInTheSharedOrder) {
    // Tab skips disabled controls, and the lists are disabled while their boxes are unchecked.
    // With the four boxes stored as checked, the walk can reach the lists too.
    for (const char* key : {"CS1", "CS2", "CC1", "CP1"}) {
        write(key, "1");
    }
    const auto nameOf = [](HWND focus) {
        for (const auto& [name, id] : kControlIds) {
            if (GetDlgCtrlID(focus) == id) {
                return std::string(name);
            }
        }
        // A stop outside the map turns up as "?" in the walked order, so the comparison fails
        // visibly instead of missing it.
        return std::string("?");
    };
    // Presses Tab from the tab control until the focus is back there, so a full round has the same
    // name first and last. The size check gets the loop past its start, where the first and last
    // name are the same entry. The limit of 30 steps ends a walk that never returns.
    const auto walk = [&](int page) {
        dialog().showPage(page);
        SetFocus(control("PageControl1"));
        std::vector<std::string> names = {nameOf(GetFocus())};
        for (int step = 0; step < 30 && (names.size() == 1 || names.back() != names.front());
             ++step) {
            // IsDialogMessageA does the keyboard navigation in a normal message loop. Handing it a
            // made-up key message moves the focus without a real keyboard.
            MSG key = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
            IsDialogMessageA(dialog().window(), &key);
            names.push_back(nameOf(GetFocus()));
        }
        return names;
    };
    const auto expected = [](const auto& order) {
        return std::vector<std::string>(std::begin(order), std::end(order));
    };
    EXPECT_EQ(walk(0), expected(cases::kHandSelectionTabOrder));
    EXPECT_EQ(walk(1), expected(cases::kMiscTabOrder));
}

TEST_F(SettingsDialogFixture, WithoutAFileShowsTheDefaultsWithTheListsDisabled) {
    EXPECT_EQ(slider(), cases::kDefaultStrength);
    for (const char* box : {"cbox_suited1", "cbox_suited2", "cbox_conn1", "cbox_pocket"}) {
        EXPECT_EQ(IsDlgButtonChecked(dialog().window(), kControlIds.at(box)), BST_UNCHECKED) << box;
    }
    for (const auto& [name, shown] : cases::kDefaultListTexts) {
        EXPECT_EQ(listText(name), shown) << name;
        EXPECT_FALSE(enabled(name)) << name;
    }
    // This box is itself governed by cbox_suited1, which is unchecked by default.
    EXPECT_FALSE(enabled("cbox_suited2"));
    for (const auto& [name, shown] : cases::kDefaultFieldTexts) {
        EXPECT_EQ(WindowText(control(name)), shown) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath(DataFolder))) << "loading wrote";
}

TEST_F(SettingsDialogFixture, SaveCloseWritesTheFourteenKeysInOrderAndHides) {
    ASSERT_TRUE(dialog().isVisible());
    click("Button1");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(Messages.Messages().empty());
    std::size_t at = 0;
    const std::string text = fileText();
    for (const auto& [key, value] : cases::kSavedDefaults) {
        EXPECT_EQ(read(key), value) << key;
        // The search starts where the previous key was found, so a key written too early is not
        // found and fails. After a failure the position stays put, so one missing key does not
        // make the following ones fail as well.
        const std::size_t found = text.find(std::string(key) + "=", at);
        EXPECT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found == std::string::npos ? at : found;
    }
}

TEST_F(SettingsDialogFixture, StoredStrengthOutsideTheSliderShowsTheNearerBound) {
    for (const auto& [stored, shown] : cases::kStoredStrengths) {
        write("MHS", stored);
        // The fixture's dialog() would keep the values of the first round, so each stored value
        // gets a model and a dialog of its own over the same file. The position can be read
        // without showing the window.
        SettingsDialogModel model(file(), Format);
        NicknameStore nicknames(file());
        Win32SettingsDialog form(model, nicknames, Messages, Chart, Format);
        EXPECT_EQ(SendDlgItemMessageA(form.window(), IDC_SETTINGS_TRACKBAR1, TBM_GETPOS, 0, 0),
                  shown)
            << stored;
    }
}

TEST_F(SettingsDialogFixture, StoredNumbersAreShownWithinTheFieldsBounds) {
    for (const cases::StoredNumber& c : cases::kStoredNumbers) {
        write(c.Key, c.Stored);
        SettingsDialogModel model(file(), Format);
        NicknameStore nicknames(file());
        Win32SettingsDialog form(model, nicknames, Messages, Chart, Format);
        EXPECT_EQ(WindowText(GetDlgItem(form.window(), kControlIds.at(c.Field))), c.Shown)
            << c.Key << "=" << c.Stored;
        // Puts a plain value back, so the odd one stored for this case does not reach the dialogs
        // built for the later cases.
        write(c.Key, "1.0");
    }
}

TEST_F(SettingsDialogFixture, StoredPositionOutsideAListLeavesItEmptyAndSavesMinusOne) {
    for (const auto& [key, stored] : cases::kStoredOutsideLists) {
        write(key, stored);
    }
    for (const char* name : {"dd_suitedkicker", "dd_conngap", "dd_pocket"}) {
        EXPECT_EQ(listText(name), "") << name;
    }
    // With nothing selected, saving writes -1 in place of the stored position, so the value
    // outside the list does not survive a save.
    click("Button1");
    for (const auto& [key, stored] : cases::kStoredOutsideLists) {
        EXPECT_EQ(read(key), "-1") << key;
    }
}

TEST_F(SettingsDialogFixture, ListsFollowTheirCheckBoxes) {
    click("cbox_suited1");
    EXPECT_TRUE(enabled("dd_suitedhighcard"));
    EXPECT_TRUE(enabled("cbox_suited2"));
    EXPECT_FALSE(enabled("dd_suitedkicker"));
    click("cbox_suited2");
    EXPECT_TRUE(enabled("dd_suitedkicker"));
    // cbox_suited2 is still checked here, yet its list goes grey with it: dd_suitedkicker needs
    // both boxes, not just its own.
    click("cbox_suited1");
    EXPECT_FALSE(enabled("dd_suitedhighcard"));
    EXPECT_FALSE(enabled("cbox_suited2"));
    EXPECT_FALSE(enabled("dd_suitedkicker"));
    click("cbox_conn1");
    EXPECT_TRUE(enabled("dd_connhighcard"));
    EXPECT_TRUE(enabled("dd_conngap"));
    EXPECT_FALSE(enabled("dd_pocket"));
    click("cbox_pocket");
    EXPECT_TRUE(enabled("dd_pocket"));
    // Passes the dialog's present values on to the shared play settings. The missing file
    // afterwards shows that this did not go through a save.
    Model->refreshPlaySettings();
    EXPECT_TRUE(currentPlaySettings().ConnectorsOn) << "in force without saving";
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath(DataFolder)));
}

TEST_F(SettingsDialogFixture, DefaultSettingsChangeTheControlsButNotTheFile) {
    write("MHS", "40");
    write("CS1", "1");
    write("RMI", "2.5");
    // Loads the stored values before the file is read for comparison, so a change made by the
    // loading itself is not blamed on the button.
    dialog();
    const std::string before = fileText();
    click("Button3");
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(slider(), 69);
    EXPECT_FALSE(enabled("dd_suitedhighcard"));
    EXPECT_EQ(WindowText(control("respmin")), "1.0");
    EXPECT_TRUE(dialog().isVisible());
    // The defaults reach the file with this press: strength 40 becomes 69, CS1 goes from 1 to 0
    // and RMI from 2.5 to 1.0.
    click("Button1");
    EXPECT_EQ(read("MHS"), "69");
    EXPECT_EQ(read("CS1"), "0");
    EXPECT_EQ(read("RMI"), "1.0");
}

TEST_F(SettingsDialogFixture, NumberFieldsRefuseOtherCharactersAndKeepTheirBounds) {
    dialog().showPage(1);
    HWND field = control("DelayPreFlop");
    type(field, "3x,5");
    EXPECT_EQ(WindowText(field), "3.5") << "the letter refused, the comma read as the separator";
    Model->refreshPlaySettings();
    // 3.5 and 5.0 have exact binary forms, so comparing for equality needs no tolerance.
    EXPECT_EQ(currentPlaySettings().RefreshPreFlop, 3.5L) << "typed values are in force";

    // 9 is above the field's highest value. The text is corrected to 5.0 when the focus moves on,
    // which is why the next line leaves the field before the check.
    type(field, "9");
    SetFocus(control("respmin")); // leaving the field
    EXPECT_EQ(WindowText(field), "5.0");
    Model->refreshPlaySettings();
    EXPECT_EQ(currentPlaySettings().RefreshPreFlop, 5.0L);
}

TEST_F(SettingsDialogFixture, EachElementShowsItsHelpOnItsPage) {
    for (const auto& [name, text] : cases::kHelpTexts) {
        dialog().showPage(kMiscPageNames.contains(name) ? 1 : 0);
        // Sets the panel to a known text first. Otherwise text left over from the previous element
        // could pass for this one's when two share a help text.
        pointTo("Button1");
        ASSERT_EQ(help(), withCrLf(cases::kSaveHelp));
        pointTo(name);
        EXPECT_EQ(help(), withCrLf(text)) << name;
    }
}

// The steps depend on each other: the button is expected to leave the panel as the frame set it,
// so the frame has to come first. The slider, inside the same frame, clears it.
TEST_F(SettingsDialogFixture, FromTheFrameOntoRanksKeepsTheTextAndOntoTheSliderEmptiesIt) {
    const RECT frame = placeInParent(control("GroupBox1"));
    SendMessageA(dialog().window(), WM_MOUSEMOVE, 0, MAKELPARAM(frame.left + 3, frame.bottom - 4));
    EXPECT_EQ(help(), withCrLf(cases::kStrengthHelp));
    pointTo("BitBtn1");
    EXPECT_EQ(help(), withCrLf(cases::kStrengthHelp));
    pointTo("TrackBar1");
    EXPECT_EQ(help(), "");
}

TEST_F(SettingsDialogFixture, ARefusedWriteShowsTheMessageAndKeepsTheDialogOpen) {
    const std::filesystem::path blocker = Folder / "blocker";
    // An ordinary file stands where a folder would be needed, so nothing can be created below it
    // and the save is bound to fail. The temporary stream closes at the end of the statement, so
    // the file is complete before it is used.
    std::ofstream(blocker) << "not a folder";
    // Has to come before the first control lookup, which opens the settings file and fixes its
    // path.
    DataFolder = blocker / "data";
    // TBM_SETPOS moves the thumb without telling the parent window. The WM_HSCROLL sent next is
    // what a user's drag would produce, and it makes the dialog take over the 55.
    SendMessageA(control("TrackBar1"), TBM_SETPOS, TRUE, 55);
    SendMessageA(dialog().window(), WM_HSCROLL, TB_ENDTRACK,
                 reinterpret_cast<LPARAM>(control("TrackBar1")));

    click("Button1");

    EXPECT_EQ(Messages.Messages(), std::vector<std::string>{"Unable to write to " +
                                                            settingsFilePath(DataFolder).string()});
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(Model->values().TrackBar1, 55) << "the unsaved value stays in force";
}

TEST_F(SettingsDialogFixture, RanksShowsTheChartBesideTheDialog) {
    ASSERT_FALSE(Chart.isVisible());
    click("BitBtn1");
    EXPECT_TRUE(Chart.isVisible());
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(WindowText(Chart.window()), "Hand Ranks");
    RECT client;
    GetClientRect(Chart.window(), &client);
    EXPECT_EQ(client.right, 177);
    EXPECT_EQ(client.bottom, 426);
    const std::string chart = WindowText(GetDlgItem(Chart.window(), IDC_HAND_RANKS_MEMO1));
    // The first 36 characters are 19 of the first line, 2 for the line break and 15 of the second
    // line.
    EXPECT_EQ(chart.substr(0, 36), "The chart is based \r\non a 10 player ");
    EXPECT_NE(chart.find("hand ranking.\r\n\r\nA A   31.00% 001\r\n"), std::string::npos);
    // The last row is 16 characters long, so this also checks that no line break follows it. 169
    // is the number of different starting hands: 13 pairs, 78 suited and 78 offsuit.
    EXPECT_EQ(chart.substr(chart.size() - 16), "7 2   04.04% 169");
    ShowWindow(Chart.window(), SW_HIDE);
}

TEST_F(SettingsDialogFixture, EnterPressesTheFocusedButtonElseSaveClose) {
    const auto pressEnter = [&](HWND focused) {
        // Focus as tabbing or a click moves it: a push button with the focus is the default.
        SendMessageA(dialog().window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focused), TRUE);
        // IsDialogMessageA turns Enter into a press of the default button, which is why the focus
        // had to be moved in a way that updates the default.
        MSG key = {focused, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        IsDialogMessageA(dialog().window(), &key);
    };
    dialog().showPage(1);
    // Moves the thumb away from 69 first, or finding 69 after the reset would prove nothing.
    SendMessageA(control("TrackBar1"), TBM_SETPOS, TRUE, 50);
    pressEnter(control("Button3")); // "Default Settings": the dialog stays, nothing written
    EXPECT_EQ(slider(), 69);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(read("MHS"), "<absent>");

    // A number field is not a button, so Enter falls to "Save / Close": the dialog hides and the
    // 69 set by the reset is written.
    pressEnter(control("DelayPostFlop"));
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(read("MHS"), "69");
}

TEST_F(SettingsDialogFixture, EnterInANumberFieldSavesAndShowsTheValueInForce) {
    for (const auto& c : settings_cases::kTypedNumbers) {
        SCOPED_TRACE(std::string(c.Field) + " \"" + std::string(c.Typed) + "\"");
        // The Enter of the previous round hid the dialog, so it has to be shown again for this
        // one.
        dialog().show();
        dialog().showPage(1);
        HWND field = control(std::string(c.Field));
        SendMessageA(dialog().window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        // Sets the whole text at once, past the character filter that typing goes through, so the
        // save itself has to cope with whatever the case holds.
        SetWindowTextA(field, std::string(c.Typed).c_str());
        // Enter while the field still has the focus: it is never left before the save.
        MSG key = {field, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        IsDialogMessageA(dialog().window(), &key);
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_EQ(read(std::string(c.Key)), c.Saved);
        // The field is rewritten too, although it never lost the focus: what it shows and what was
        // saved have to agree.
        EXPECT_EQ(WindowText(field), c.Saved);
    }
}

TEST_F(SettingsDialogFixture, APastedTextKeepsOnlyTheCharactersOfANumber) {
    dialog().showPage(1);
    HWND field = control("respmax");
    ASSERT_TRUE(OpenClipboard(dialog().window()));
    // Emptying the clipboard also makes the dialog its owner, which SetClipboardData relies on.
    EmptyClipboard();
    const char pasted[] = "4a,5s";
    // The clipboard wants movable memory, and CF_TEXT ends at a zero byte. sizeof counts that
    // byte, so 6 bytes are copied for the 5 characters.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    std::memcpy(GlobalLock(memory), pasted, sizeof pasted);
    GlobalUnlock(memory);
    // The system owns the memory once this succeeds, so it must not be freed here.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();

    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    // Of "4a,5s" the letters a and s are dropped and the comma becomes the point, which leaves
    // "4.5".
    SendMessageA(field, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(field), "4.5") << "the comma read as the separator";
    SetFocus(control("respmin"));
    EXPECT_EQ(WindowText(field), "4.5");
}

TEST_F(SettingsDialogFixture, TheSliderShowsItsValueAndTheWeakestRankItKeeps) {
    dialog().show();
    HWND caption = GetDlgItem(dialog().window(), IDC_SETTINGS_TRACKBAR1VALUE);
    EXPECT_EQ(WindowText(caption), "69 % \x97 rank 53/169");
    EXPECT_TRUE(IsWindowVisible(caption));
    // Unlike TBM_SETPOS, a key press makes the slider notify its parent, so the caption follows
    // without a hand-sent WM_HSCROLL. End goes to the upper bound, 100.
    SendMessageA(control("TrackBar1"), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(WindowText(caption), "100 % \x97 rank 1/169");
    dialog().showPage(1);
    EXPECT_FALSE(IsWindowVisible(caption)) << "it belongs to the first page";
}

TEST_F(SettingsDialogFixture, LeavingAFieldTheRulesChangedSaysTheValueInForceAndWhy) {
    dialog().show();
    dialog().showPage(1);
    HWND note = GetDlgItem(dialog().window(), IDC_SETTINGS_NUMBERFIELDNOTE);
    HWND field = control("DelayPreFlop");
    // Moving the focus to the other delay field is the step that matters: the rules are applied,
    // and the note written, when the field is left.
    const auto typeAndLeave = [&](const char* text) {
        SetFocus(field);
        SetWindowTextA(field, text);
        SetFocus(control("DelayPostFlop"));
    };
    EXPECT_FALSE(IsWindowVisible(note)) << "no note, no line";
    typeAndLeave("9");
    EXPECT_TRUE(IsWindowVisible(note));
    EXPECT_EQ(WindowText(field), "5.0");
    EXPECT_EQ(WindowText(note), "Pre-flop delay: 5.0 s in force: 9 is above the highest value");
    // An empty field is not an error to correct to a bound. The 5.0 from the step before stays in
    // force, and the field shows it as a grey cue instead of as text.
    typeAndLeave("");
    EXPECT_EQ(WindowText(note), "Pre-flop delay: 5.0 s stays in force: the field is empty");
    wchar_t cue[16] = {};
    // The cue banner is Unicode text, hence the wide buffer, and the 16 counts characters, not
    // bytes.
    SendMessageW(field, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 16);
    EXPECT_EQ(std::wstring(cue), L"5.0");
    typeAndLeave("1.5");
    EXPECT_EQ(WindowText(note), "");
    EXPECT_FALSE(IsWindowVisible(note));
}

TEST_F(SettingsDialogFixture, ResetNicknamesForgetsTheNicknameOnlyAfterAYes) {
    dialog();
    // Needs the dialog() call above, which is what creates the nickname store.
    Nicknames->saveMansionNickName("Bob");
    const std::string stored = file().readString("NickNames", "Mansion", "");
    // Without a stored nickname, the "unchanged" check after a No would hold whatever the button
    // did.
    ASSERT_FALSE(stored.empty());
    std::vector<std::string> questions;
    bool answer = false;
    // Replaces the question to the user, so no message box waits for an answer. The answer is
    // captured by reference: setting it to true later changes the reply of this same function.
    dialog().Confirm = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    dialog().showPage(1);

    click("Button2");
    EXPECT_EQ(file().readString("NickNames", "Mansion", ""), stored);
    answer = true;
    click("Button2");
    EXPECT_EQ(file().readString("NickNames", "Mansion", "<absent>"), "");
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(Messages.Messages().empty());
    EXPECT_TRUE(dialog().isVisible());
}

TEST_F(SettingsDialogFixture, EscapeHidesTheDialogUnsavedWithItsValuesInForce) {
    SendMessageA(control("TrackBar1"), TBM_SETPOS, TRUE, 40);
    SendMessageA(dialog().window(), WM_HSCROLL, TB_ENDTRACK,
                 reinterpret_cast<LPARAM>(control("TrackBar1")));
    // IDCANCEL is the command a dialog gets when Escape is pressed.
    SendMessageA(dialog().window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsFilePath(DataFolder)));
    Model->refreshPlaySettings();
    EXPECT_EQ(currentPlaySettings().MinStrength, 40);
    // Showing the dialog again does not reload it: 40 was never written to a file, so it can only
    // come from the values still held.
    dialog().show();
    EXPECT_EQ(slider(), 40) << "showing again keeps the values held";
}

// "Chart" beside "Ranks" opens the keep chart, which follows the slider and the overrides
// while the user moves them (a number field half typed meanwhile changes nothing) and goes
// with the dialog.
TEST_F(SettingsDialogFixture, TheChartsOpenBesideTheDialogOffItsControls) {
    HWND window = dialog().window();
    // Moves the dialog to a fixed spot, leaving its size and its place in the window order alone,
    // so there is a known frame to compare the charts with.
    SetWindowPos(window, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT frame{};
    GetWindowRect(window, &frame);
    struct Opened {
        const char* name;
        int button;
        HWND chart;
    };
    const Opened charts[] = {
        {"keep chart", IDC_SETTINGS_KEEPCHART, dialog().keepChart().window()},
        {"hand ranks", IDC_SETTINGS_BITBTN1, Chart.window()},
    };
    for (const Opened& opened : charts) {
        SCOPED_TRACE(opened.name);
        SendMessageA(GetDlgItem(window, opened.button), BM_CLICK, 0, 0);
        ASSERT_TRUE(IsWindowVisible(opened.chart));
        RECT shown{};
        GetWindowRect(opened.chart, &shown);
        RECT overlap{};
        // IntersectRect counts only a shared area, so a chart whose edge touches the dialog's
        // frame still passes.
        EXPECT_FALSE(IntersectRect(&overlap, &shown, &frame))
            << shown.left << "," << shown.top << " beside " << frame.left << ".." << frame.right;
        EXPECT_EQ(shown.top, frame.top);
        ShowWindow(opened.chart, SW_HIDE);
    }
}

TEST_F(SettingsDialogFixture, ChartFollowsTheControlsLive) {
    HWND chartButton = GetDlgItem(dialog().window(), IDC_SETTINGS_KEEPCHART);
    EXPECT_EQ(WindowText(chartButton), "Chart");
    const RECT ranks = placeInParent(control("BitBtn1"));
    const RECT beside = placeInParent(chartButton);
    const RECT frame = placeInParent(control("GroupBox1"));
    EXPECT_EQ(beside.top, ranks.top);
    // Same as left >= right of "Ranks": the buttons may touch but not overlap.
    EXPECT_GT(beside.left, ranks.right - 1);
    EXPECT_LT(beside.right, frame.right);
    // Puts another text in the panel first, so the frame's text has to come from the move that
    // follows.
    pointTo("Button1");
    SendMessageA(dialog().window(), WM_MOUSEMOVE, 0,
                 MAKELPARAM((beside.left + beside.right) / 2, (beside.top + beside.bottom) / 2));
    EXPECT_EQ(help(), withCrLf(cases::kStrengthHelp)) << "the frame's text over the button";

    Win32KeepChart& chart = dialog().keepChart();
    ASSERT_FALSE(chart.isVisible());
    SendMessageA(chartButton, BM_CLICK, 0, 0);
    ASSERT_TRUE(chart.isVisible());
    const auto share = [&] { return WindowText(GetDlgItem(chart.window(), IDC_KEEP_CHART_SHARE)); };
    const std::string atDefaults = share();

    type(control("respmax"), "."); // half typed: the value in force stays
    SendMessageA(control("TrackBar1"), TBM_SETPOS, TRUE, 100);
    // TB_THUMBTRACK is sent while the thumb is still being dragged, so this checks that the chart
    // moves along before the slider is let go.
    SendMessageA(dialog().window(), WM_HSCROLL, TB_THUMBTRACK,
                 reinterpret_cast<LPARAM>(control("TrackBar1")));
    // At 100 just the top-ranked hand, a pair of aces, is left: 6 of the 1326 two-card
    // combinations, or 0.45%.
    EXPECT_EQ(share(), "Keeps 0.5% of starting hands");
    click("cbox_pocket");
    // The pocket pair override adds the other pairs: 13 pairs of 6 combinations are 78 of 1326, or
    // 5.88%.
    EXPECT_EQ(share(), "Keeps 5.9% of starting hands");
    EXPECT_EQ(chart.chart().At(12, 12).Reason, KeepReason::PocketPairs);
    click("Button3"); // "Default Settings"
    EXPECT_EQ(share(), atDefaults);

    // The chart was opened from the dialog and is hidden with it, without a call of its own.
    dialog().hide();
    EXPECT_FALSE(chart.isVisible());
}

// What a window paints of itself (its background first, through the dialog where it lets the
// dialog's show), at a point of its client area.
COLORREF paintedAt(HWND window, POINT at) {
    RECT size{};
    GetClientRect(window, &size);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC on purpose: a new memory DC holds a monochrome bitmap, and a
    // picture compatible with that would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(screen, size.right, size.bottom);
    HGDIOBJ previous = SelectObject(memory, picture);
    // A glaring fill put down first: a point the window leaves unpainted reads as 255,0,255 and
    // does not pass for the page's face.
    HBRUSH unpainted = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(memory, &size, unpainted);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF colour = GetPixel(memory, at.x, at.y);
    DeleteObject(unpainted);
    // The old bitmap goes back in first, because a bitmap cannot be deleted while it is selected
    // into a DC.
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return colour;
}

// Makes a failed comparison readable: the fill colour above prints as "255,0,255" instead of one
// large number.
std::string rgb(COLORREF colour) {
    return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
           std::to_string(GetBValue(colour));
}

// A label, check box or frame on the tab page shows the page's face around its text, not the
// dialog's: the note line and "Keep Dorvane on top" (made at run time), a label of the Misc
// page, a check box and the inside of a frame on the other.
TEST_F(SettingsDialogFixture, ControlsOnThePageSitOnThePagesOwnFace) {
    struct Case {
        int Id;
        int Page;
        // Where its own face shows: this far in from its right edge, half-way down (a frame:
        // this far up from its bottom, a quarter in).
        int Inset;
    };
    const Case cases[] = {
        {IDC_SETTINGS_KEEPONTOP, 1, 3}, {IDC_SETTINGS_NUMBERFIELDNOTE, 1, 3},
        {IDC_SETTINGS_LABEL7, 1, 1},    {IDC_SETTINGS_CBOX_SUITED1, 0, 3},
        {IDC_SETTINGS_GROUPBOX7, 1, 4}, {IDC_SETTINGS_GROUPBOX2, 0, 4},
    };
    HWND tabs = GetDlgItem(dialog().window(), IDC_SETTINGS_PAGECONTROL1);
    for (const Case& c : cases) {
        dialog().showPage(c.Page);
        HWND control = GetDlgItem(dialog().window(), c.Id);
        ASSERT_NE(control, nullptr) << c.Id;
        RECT area{};
        GetClientRect(control, &area);
        char className[32] = "";
        GetClassNameA(control, className, sizeof className);
        // The style bits mean a group box only on a Button. A static control uses the same low
        // bits for its own types, so the class name is checked as well.
        const bool frame = (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                           lstrcmpiA(className, "Button") == 0;
        // Picks a point clear of the text. In a control 100 wide and 40 high, a frame with inset 4
        // is read at (25, 36), a label with inset 3 at (97, 20).
        POINT at = frame ? POINT{area.right / 4, area.bottom - c.Inset}
                         : POINT{area.right - c.Inset, area.bottom / 2};
        const COLORREF own = paintedAt(control, at);
        // Rewrites the point in the tab control's coordinates, so both colours come from the same
        // spot, which matters if the face is not one even colour. It has to follow the first
        // reading, which needs the control's own coordinates.
        MapWindowPoints(control, tabs, &at, 1);
        const COLORREF page = paintedAt(tabs, at);
        EXPECT_EQ(rgb(own), rgb(page)) << "control " << c.Id << " on page " << c.Page;
    }
}
