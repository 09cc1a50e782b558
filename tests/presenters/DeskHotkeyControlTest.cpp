// The shortcuts as both front ends run them: the keys grabbed under their actions' ids, a
// press doing its action, and what is off told once, by the tray or else a message box.
#include "presenters/DeskHotkeyControl.h"

#include "platform/NullPorts.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

class RaisingWindows : public NullWindowSystem {
public:
    void bringToFront(WindowHandle window) override { Raised.push_back(window); }
    std::vector<WindowHandle> Raised;
};

// A front end's tray and desktop over the control, as the programs wire them.
struct Desk {
    explicit Desk(bool trayShowsMessages = true)
        : Control(Line, Windows, Clock,
                  DeskHotkeyViews{.PauseOrResume = [this] { ++Pauses; },
                                  .TrayMessage =
                                      [this, trayShowsMessages](const std::string& text) {
                                          if (trayShowsMessages) {
                                              TrayLines.push_back(text);
                                          }
                                          return trayShowsMessages;
                                      },
                                  .Messages = &Boxes}) {}

    // Sets up the file's shortcuts as a desktop that gives every key but those refused;
    // gives the id each key was grabbed under, by its [Hotkeys] entry.
    std::map<std::string, int> SetUp(const std::map<std::string, std::string>& entries,
                                     const std::map<std::string, std::string>& refused = {}) {
        IniFile file(Folder.Path() / "dorvane.ini");
        for (const auto& [key, text] : entries) {
            file.writeString(kHotkeysSection, key, text);
        }
        std::map<std::string, int> grabbed;
        Control.SetUp(file, [&](const DeskHotkey& hotkey) {
            if (const auto no = refused.find(hotkey.IniKey); no != refused.end()) {
                return no->second;
            }
            grabbed[hotkey.IniKey] = static_cast<int>(hotkey.Action);
            return std::string();
        });
        return grabbed;
    }

    TemporaryFolder Folder;
    AttentionQueue Line;
    RaisingWindows Windows;
    FakeClock Clock;
    RecordingMessageBox Boxes;
    int Pauses = 0;
    std::vector<std::string> TrayLines;
    DeskHotkeyControl Control;
};

TEST(DeskHotkeyControlTest, EachGrabbedKeyDoesItsOwnAction) {
    struct Case {
        const char* Name;
        std::vector<const char*> Pressed; // [Hotkeys] entries, in the order pressed
        std::vector<WindowHandle> Waiting;
        int Pauses;
        std::vector<WindowHandle> Raised;
        std::vector<std::string> TrayLines;
    };
    const Case cases[] = {
        {"pause, then resume", {kPauseAllHotkeyKey, kPauseAllHotkeyKey}, {}, 2, {}, {}},
        {"no table waiting is told", {kNextTableHotkeyKey}, {}, 0, {}, {kNoTableWaiting}},
        {"the waiting tables come forward in turn, untold",
         {kNextTableHotkeyKey, kNextTableHotkeyKey},
         {11, 22},
         0,
         {22, 11},
         {}},
        {"one of each", {kNextTableHotkeyKey, kPauseAllHotkeyKey}, {33}, 1, {33}, {}},
    };
    for (const Case& c : cases) {
        Desk desk;
        const std::map<std::string, int> ids = desk.SetUp({});
        ASSERT_EQ(ids.size(), 2u) << c.Name;
        std::int64_t opened = 0;
        for (const WindowHandle table : c.Waiting) {
            desk.Line.Join(table, opened, opened);
            opened += 10;
        }
        desk.Clock.Advance(500);
        for (const char* key : c.Pressed) {
            desk.Control.Pressed(ids.at(key));
        }
        EXPECT_EQ(desk.Pauses, c.Pauses) << c.Name;
        EXPECT_EQ(desk.Windows.Raised, c.Raised) << c.Name;
        EXPECT_EQ(desk.TrayLines, c.TrayLines) << c.Name;
        EXPECT_TRUE(desk.Boxes.Messages().empty()) << c.Name;
    }
}

TEST(DeskHotkeyControlTest, AnIdOfNoActionDoesNothing) {
    Desk desk;
    desk.SetUp({});
    desk.Line.Join(44, 0, 0);
    for (const int id : {0, 3, -1}) {
        desk.Control.Pressed(id);
    }
    EXPECT_EQ(desk.Pauses, 0);
    EXPECT_TRUE(desk.Windows.Raised.empty());
    EXPECT_TRUE(desk.TrayLines.empty());
}

TEST(DeskHotkeyControlTest, WhatIsOffIsToldOnceInOneTextByTheTrayOrElseAMessageBox) {
    const std::string badPause =
        "No shortcut to pause or resume all autoplay: \"Ctrl+Alt+Q+Z\" is not a shortcut (one "
        "key only, after the modifiers); change PauseAll in the [Hotkeys] section of dorvane.ini.";
    const std::string refusedNext =
        "No shortcut to bring the next waiting table to the front: Ctrl+Alt+N cannot be used "
        "(taken); change NextTable in the [Hotkeys] section of dorvane.ini.";
    struct Case {
        const char* Name;
        std::map<std::string, std::string> Entries;
        std::map<std::string, std::string> Refused;
        std::optional<std::string> UnavailableWhy; // the desktop gives no shortcuts
        bool TrayShowsMessages;
        std::string Told; // "" for nothing
        bool InABox;
    };
    const Case cases[] = {
        {"all work: nothing told", {}, {}, std::nullopt, true, "", false},
        {"switched off is not told", {{kPauseAllHotkeyKey, ""}}, {}, std::nullopt, true, "", false},
        {"one unreadable, by the tray",
         {{kPauseAllHotkeyKey, "Ctrl+Alt+Q+Z"}},
         {},
         std::nullopt,
         true,
         badPause,
         false},
        {"two, a line each, in a box where the tray cannot",
         {{kPauseAllHotkeyKey, "Ctrl+Alt+Q+Z"}},
         {{kNextTableHotkeyKey, "taken"}},
         std::nullopt,
         false,
         badPause + "\n" + refusedNext,
         true},
        {"no global shortcuts on the desktop",
         {},
         {},
         "under Wayland",
         true,
         deskHotkeysUnavailableText("under Wayland"),
         false},
    };
    for (const Case& c : cases) {
        Desk desk(c.TrayShowsMessages);
        desk.Control.reportProblems(); // before the set-up: nothing yet, and not used up
        if (c.UnavailableWhy) {
            desk.Control.unavailable(*c.UnavailableWhy);
        } else {
            desk.SetUp(c.Entries, c.Refused);
        }
        desk.Control.reportProblems();
        desk.Control.reportProblems(); // the main window shown again
        const std::vector<std::string> told =
            c.Told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Told};
        EXPECT_EQ(c.InABox ? desk.Boxes.Messages() : desk.TrayLines, told) << c.Name;
        EXPECT_TRUE((c.InABox ? desk.TrayLines : desk.Boxes.Messages()).empty()) << c.Name;
        EXPECT_EQ(desk.Control.problems().size(),
                  c.Told.empty() ? 0u : 1u + std::count(c.Told.begin(), c.Told.end(), '\n'))
            << c.Name;
    }
}

} // namespace
