// Keyboard shortcuts that reach the Windows program whichever window has the focus:
// RegisterHotKey on a message-only window of their own, whose WM_HOTKEY runs Activated. A key
// another program registered first is refused by the system, and grab() says so.
#pragma once

#include "common/Hotkey.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class Win32GlobalHotkeys {
public:
    Win32GlobalHotkeys();
    // Gives back every key it registered.
    ~Win32GlobalHotkeys();
    Win32GlobalHotkeys(const Win32GlobalHotkeys&) = delete;
    Win32GlobalHotkeys& operator=(const Win32GlobalHotkeys&) = delete;

    // Registers the key for id (1 to 0xBFFF): "" when done, else why not.
    std::string grab(int id, const Hotkey& hotkey);
    HWND window() const { return m_window; }

    // Once per press (a key held down does not repeat it).
    std::function<void(int id)> Activated;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HWND m_window = nullptr;
    std::vector<int> m_ids;
};

// The virtual-key code of a key; 0 for none.
UINT virtualKeyOf(HotkeyKey key);
// The MOD_ flags of the modifiers.
UINT hotkeyModifierFlags(unsigned modifiers);
