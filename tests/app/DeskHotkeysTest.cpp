// The shortcuts as the settings file sets them, and what the user is told of each one that
// is off against their wish: unreadable, twice the same, or refused by the system.
#include "app/DeskHotkeys.h"

#include "platform/NullPorts.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// A missing key and an empty one mean different things: without a value the default shortcut
// applies, while an empty text turns the shortcut off.
struct Entries {
    std::optional<std::string> PauseAll; // none: the key is not in the file
    std::optional<std::string> NextTable;
};

TEST(DeskHotkeysTest, ReadsTheHotkeysSectionWithItsDefaultsAndTellsWhatIsOff) {
    struct Case {
        const char* Name;
        Entries File;
        const char* PauseAll; // as written back
        const char* NextTable;
        std::vector<std::string> Told; // when every key on is taken by the system
    };
    // In the last case PauseAll is given the key that NextTable has by default. The clash is
    // therefore with a default the user never wrote, and the message still names NextTable as the
    // entry to change.
    const Case cases[] = {
        {"no section: the defaults", {}, "Ctrl+Alt+P", "Ctrl+Alt+N", {}},
        {"the user's own", {"alt+shift+f9", "Win+PgDown"}, "Alt+Shift+F9", "Win+PageDown", {}},
        {"empty is off and not told", {"", " "}, "", "", {}},
        {"one off, the other by default", {"", std::nullopt}, "", "Ctrl+Alt+N", {}},
        {"unreadable text is told, with the line that changes it",
         {"Ctrl+Alt+Q+Z", std::nullopt},
         "",
         "Ctrl+Alt+N",
         {"No shortcut to pause or resume all autoplay: \"Ctrl+Alt+Q+Z\" is not a shortcut (one "
          "key only, after the modifiers); change PauseAll in the [Hotkeys] section of "
          "dorvane.ini."}},
        {"the same key twice: the second is off",
         {"Ctrl+Alt+N", std::nullopt},
         "Ctrl+Alt+N",
         "",
         {"No shortcut to bring the next waiting table to the front: Ctrl+Alt+N is already "
          "the shortcut to pause or resume all autoplay; change NextTable in the [Hotkeys] "
          "section of dorvane.ini."}},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        IniFile file(folder.Path() / "dorvane.ini");
        file.writeString("Settings", "MHS", "69"); // the other sections stay as they are
        // The key is written only when the case has a value, so that "not in the file" is really
        // tested and not replaced by an empty entry.
        if (c.File.PauseAll) {
            file.writeString(kHotkeysSection, kPauseAllHotkeyKey, *c.File.PauseAll);
        }
        if (c.File.NextTable) {
            file.writeString(kHotkeysSection, kNextTableHotkeyKey, *c.File.NextTable);
        }
        const std::vector<DeskHotkey> hotkeys = readDeskHotkeys(file);
        ASSERT_EQ(hotkeys.size(), 2u) << c.Name;
        // The order is fixed, with pause first. It also decides who keeps a key used twice: the
        // first one does and the second goes off.
        EXPECT_EQ(hotkeys[0].Action, DeskAction::PauseOrResume);
        EXPECT_EQ(hotkeys[1].Action, DeskAction::NextWaitingTable);
        // Writing the key back shows the normalised spelling, such as "Alt+Shift+F9" for
        // "alt+shift+f9". A shortcut that is off gives an empty text.
        EXPECT_EQ(formatHotkey(hotkeys[0].Key), c.PauseAll) << c.Name;
        EXPECT_EQ(formatHotkey(hotkeys[1].Key), c.NextTable) << c.Name;

        std::vector<DeskAction> grabbed;
        // The callback stands in for the system: an empty string means the key was accepted, and
        // any other text is the reason it was refused.
        const auto told = setUpDeskHotkeys(hotkeys, [&](const DeskHotkey& hotkey) {
            grabbed.push_back(hotkey.Action);
            return std::string();
        });
        EXPECT_EQ(told, c.Told) << c.Name;
        // Only the shortcuts that are on reach the system.
        std::vector<DeskAction> on;
        for (const DeskHotkey& hotkey : hotkeys) {
            if (!hotkey.Key.off()) {
                on.push_back(hotkey.Action);
            }
        }
        EXPECT_EQ(grabbed, on) << c.Name;
        EXPECT_EQ(file.readString("Settings", "MHS", ""), "69") << c.Name;
    }
}

// Nothing is written to the file, so both shortcuts are on with their defaults. Only one is
// refused, and the single message shows that the other is not affected.
TEST(DeskHotkeysTest, AKeyTheSystemRefusesIsToldWithItsReason) {
    TemporaryFolder folder;
    IniFile file(folder.Path() / "dorvane.ini");
    const auto told = setUpDeskHotkeys(readDeskHotkeys(file), [](const DeskHotkey& hotkey) {
        return hotkey.Action == DeskAction::NextWaitingTable
                   ? std::string("another program already uses it")
                   : std::string();
    });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "No shortcut to bring the next waiting table to the front: Ctrl+Alt+N "
                       "cannot be used (another program already uses it); change NextTable in "
                       "the [Hotkeys] section of dorvane.ini.");
}

// The window system as the shortcut sees it: which tables it was asked to raise.
class RaisingWindows : public NullWindowSystem {
public:
    void bringToFront(WindowHandle window) override { Raised.push_back(window); }
    std::vector<WindowHandle> Raised;
};

// With nobody in line the call returns the "none waiting" text and raises nothing. Otherwise it
// returns an empty text and raises one table per call.
TEST(DeskHotkeysTest, TheNextWaitingTableComesToTheFrontAndNoneWaitingIsTold) {
    AttentionQueue line;
    RaisingWindows windows;
    FakeClock clock;
    EXPECT_EQ(bringNextWaitingTable(line, windows, clock), kNoTableWaiting);
    EXPECT_TRUE(windows.Raised.empty());

    line.Join(11, 0, 0);
    line.Join(22, 10, 10);
    // Moving the clock on keeps the time at which the tables are raised apart from the time before
    // they joined.
    clock.Advance(500);
    EXPECT_EQ(bringNextWaitingTable(line, windows, clock), "");
    EXPECT_EQ(bringNextWaitingTable(line, windows, clock), "");
    // Table 11 joined first, yet 22 is expected first and 11 second, so the order of joining alone
    // does not decide.
    EXPECT_EQ(windows.Raised, (std::vector<WindowHandle>{22, 11}));
    // The queue must have noted the current time for 11, which shows that the call updates the
    // line as well as the window. An empty optional would fail here too.
    EXPECT_EQ(line.inFrontSince(11), std::optional<std::int64_t>(clock.NowMs()));
}

} // namespace
