// Shortcut texts as the user writes them in the settings file: modifiers in any order and
// case, one key, empty for off; and the one way each shortcut is written back.
#include "common/Hotkey.h"

#include <gtest/gtest.h>

namespace {

constexpr HotkeyKey key(char c) {
    return static_cast<HotkeyKey>(c);
}

constexpr HotkeyKey functionKey(int number) {
    return static_cast<HotkeyKey>(static_cast<int>(HotkeyKey::F1) + number - 1);
}

TEST(HotkeyTest, ReadsModifiersInAnyOrderAndCaseAndWritesThemInOneOrder) {
    struct Case {
        const char* Text;
        Hotkey Expected;
        const char* Written;
    };
    const Case cases[] = {
        {"Ctrl+Alt+P", {kHotkeyCtrl | kHotkeyAlt, key('P')}, "Ctrl+Alt+P"},
        {"alt+ctrl+p", {kHotkeyCtrl | kHotkeyAlt, key('P')}, "Ctrl+Alt+P"},
        {"  SHIFT + control + alt + n ",
         {kHotkeyCtrl | kHotkeyAlt | kHotkeyShift, key('N')},
         "Ctrl+Alt+Shift+N"},
        {"Super+Shift+7", {kHotkeyShift | kHotkeyWin, key('7')}, "Shift+Win+7"},
        {"Ctrl+F12", {kHotkeyCtrl, functionKey(12)}, "Ctrl+F12"},
        {"Alt+f1", {kHotkeyAlt, functionKey(1)}, "Alt+F1"},
        {"Ctrl+Alt+F24", {kHotkeyCtrl | kHotkeyAlt, functionKey(24)}, "Ctrl+Alt+F24"},
        {"Ctrl+F", {kHotkeyCtrl, key('F')}, "Ctrl+F"},
        {"ctrl+alt+pgup", {kHotkeyCtrl | kHotkeyAlt, HotkeyKey::PageUp}, "Ctrl+Alt+PageUp"},
        {"Win+space", {kHotkeyWin, HotkeyKey::Space}, "Win+Space"},
        {"Ctrl+Alt+Del", {kHotkeyCtrl | kHotkeyAlt, HotkeyKey::Delete}, "Ctrl+Alt+Delete"},
        {"Ctrl+Pause", {kHotkeyCtrl, HotkeyKey::Pause}, "Ctrl+Pause"},
    };
    for (const Case& c : cases) {
        const HotkeyParse parse = parseHotkey(c.Text);
        ASSERT_TRUE(parse.Key.has_value()) << c.Text << ": " << parse.Error;
        EXPECT_EQ(*parse.Key, c.Expected) << c.Text;
        EXPECT_EQ(parse.Error, "") << c.Text;
        EXPECT_EQ(formatHotkey(*parse.Key), c.Written) << c.Text;
        // What is written reads back as the same shortcut.
        EXPECT_EQ(parseHotkey(formatHotkey(*parse.Key)).Key, parse.Key) << c.Text;
    }
}

TEST(HotkeyTest, EmptyTextIsOff) {
    for (const char* text : {"", " ", "\t"}) {
        const HotkeyParse parse = parseHotkey(text);
        ASSERT_TRUE(parse.Key.has_value()) << '"' << text << '"';
        EXPECT_TRUE(parse.Key->off());
    }
}

TEST(HotkeyTest, RefusesWhatIsNotOneShortcutAndSaysWhy) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"Ctrl+Alt+Q+Z", "one key only, after the modifiers"},
        {"Ctrl+Alt+Escape", "\"Escape\" is not a key Dorvane knows"},
        {"Ctrl+Alt+F25", "\"F25\" is not a key Dorvane knows"},
        {"Ctrl+Alt+F0", "\"F0\" is not a key Dorvane knows"},
        {"Ctrl+Alt+F01", "\"F01\" is not a key Dorvane knows"},
        {"Ctrl+Alt+é", "\"é\" is not a key Dorvane knows"},
        {"Hyper+P", "\"Hyper\" is not Ctrl, Alt, Shift or Win"},
        {"Ctrl+Alt", "no key after the modifiers"},
        {"Ctrl+Alt+", "no key after the last '+'"},
        {"+P", "a '+' with nothing before it"},
        {"Ctrl++P", "a '+' with nothing before it"},
        {"Ctrl+Control+P", "Control named twice"},
        {"meta+win+x", "win named twice"},
        {"P", "a shortcut needs Ctrl, Alt or Win"},
        {"Shift+F5", "a shortcut needs Ctrl, Alt or Win"},
    };
    for (const Case& c : cases) {
        const HotkeyParse parse = parseHotkey(c.Text);
        EXPECT_FALSE(parse.Key.has_value()) << c.Text;
        EXPECT_EQ(parse.Error, c.Error) << c.Text;
    }
}

TEST(HotkeyTest, EveryKeyIsWrittenAsItIsRead) {
    std::vector<HotkeyKey> keys;
    for (char c = 'A'; c <= 'Z'; ++c) {
        keys.push_back(key(c));
    }
    for (char c = '0'; c <= '9'; ++c) {
        keys.push_back(key(c));
    }
    for (int number = 1; number <= 24; ++number) {
        keys.push_back(functionKey(number));
    }
    for (auto code = static_cast<int>(HotkeyKey::Space); code <= static_cast<int>(HotkeyKey::Pause);
         ++code) {
        keys.push_back(static_cast<HotkeyKey>(code));
    }
    for (const HotkeyKey each : keys) {
        const Hotkey hotkey{kHotkeyCtrl | kHotkeyShift, each};
        const std::string text = formatHotkey(hotkey);
        EXPECT_EQ(parseHotkey(text).Key, std::optional<Hotkey>(hotkey)) << text;
    }
}

} // namespace
