// The program's global keyboard shortcuts, which work whichever window has the focus (a
// poker table's, most often): pause or resume all autoplay, as the tray's actions do, and
// bring the next table waiting for the user to the front. They are kept in the settings
// file's [Hotkeys] section; a key missing there has its default, an empty one is off.
//
// The defaults are Ctrl+Alt combinations: the rooms' clients take single keys and Ctrl or
// Shift combinations for their own actions while a table has the focus, and the desktops
// keep Ctrl+Alt for a few keys only (T, L, D, Delete, the F-keys and the arrows).
#pragma once

#include "common/AttentionQueue.h"
#include "common/Hotkey.h"
#include "common/IniFile.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kHotkeysSection = "Hotkeys";
inline constexpr const char* kPauseAllHotkeyKey = "PauseAll";
inline constexpr const char* kNextTableHotkeyKey = "NextTable";
inline constexpr const char* kDefaultPauseAllHotkey = "Ctrl+Alt+P";
inline constexpr const char* kDefaultNextTableHotkey = "Ctrl+Alt+N";
inline constexpr const char* kNoTableWaiting = "No table is waiting for you";

enum class DeskAction {
    PauseOrResume = 1, // pauses all autoplay, or resumes what a pause switched off
    NextWaitingTable = 2,
};

struct DeskHotkey {
    DeskAction Action = DeskAction::PauseOrResume;
    const char* IniKey = "";
    // "pause or resume all autoplay": what the user reads in a report.
    const char* Purpose = "";
    // Off when the user switched it off, or when the text is not a shortcut.
    Hotkey Key;
    // Why a shortcut the user asked for is off ("" for none).
    std::string Problem;
};

// Both shortcuts, PauseAll first. A second shortcut on the key of the first is off.
std::vector<DeskHotkey> readDeskHotkeys(const IniFile& settingsFile);

// Sets up every shortcut that is on with grab (which gives "" when the system took the key,
// else why not) and gives what the user must be told: one line per shortcut that is off
// against their wish, naming the key and the line of the settings file that changes it.
std::vector<std::string>
setUpDeskHotkeys(const std::vector<DeskHotkey>& hotkeys,
                 const std::function<std::string(const DeskHotkey&)>& grab);

// Said once when the desktop gives no program global shortcuts (why: "under Wayland").
std::string deskHotkeysUnavailableText(std::string_view why);

// The next-table shortcut: the next table in line comes to the front of the desktop. Gives
// what to tell the user ("" when a table came forward).
std::string bringNextWaitingTable(AttentionQueue& line, IWindowSystem& windows, IClock& clock);
