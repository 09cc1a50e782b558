// A global keyboard shortcut as the user writes it in the settings file ("Ctrl+Alt+P"):
// modifiers in any order and any case, joined by '+', then one key. The key is named
// without regard to the keyboard's layout: a letter, a digit, F1 to F24 or one of a few
// named keys, which each front end turns into its system's own code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum HotkeyModifier : unsigned {
    kHotkeyCtrl = 1,
    kHotkeyAlt = 2,
    kHotkeyShift = 4,
    kHotkeyWin = 8, // the Windows key, Super or Meta on X11
};

// Letters and digits are their upper-case ASCII codes ('A', '7'); F1 to F24 are
// HotkeyKey::F1 + 0 to 23; the other named keys follow them.
enum class HotkeyKey : std::uint16_t {
    None = 0,
    F1 = 0x100,
    Space = 0x200,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Up,
    Right,
    Down,
    Pause,
};

struct Hotkey {
    unsigned Modifiers = 0;
    HotkeyKey Key = HotkeyKey::None;
    // No key: the shortcut is off.
    bool off() const { return Key == HotkeyKey::None; }
    bool operator==(const Hotkey&) const = default;
};

// What reading a shortcut's text gave: the shortcut (off for an empty text), or why the
// text is not one.
struct HotkeyParse {
    std::optional<Hotkey> Key;
    std::string Error;
};

// "" and blanks: off. A shortcut needs Ctrl, Alt or Win: one that Shift alone or nothing
// modifies would take a key the user types with from every program.
HotkeyParse parseHotkey(std::string_view text);
// "Ctrl+Alt+Shift+Win+P" (modifiers always in that order); "" for off.
std::string formatHotkey(const Hotkey& hotkey);
// The F-key's number (1 to 24), or 0 for any other key.
int hotkeyFunctionNumber(HotkeyKey key);
