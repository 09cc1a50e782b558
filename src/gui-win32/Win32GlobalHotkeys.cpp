/*
 * Registers system-wide keys on a hidden window and passes each WM_HOTKEY on to Activated with the
 * id the key was grabbed under. grab translates the key and its modifiers with the two free
 * functions, and the ids it records are the ones the destructor gives back. Windows ties a hot key
 * to the thread that owns its window, so construct, grab and destroy on one thread, which must
 * also pump messages.
 */
#include "gui-win32/Win32GlobalHotkeys.h"

#include <stdexcept>

namespace {

constexpr const char* kClassName = "DorvaneHotkeys";
#ifndef MOD_NOREPEAT
constexpr UINT MOD_NOREPEAT = 0x4000;
#endif

} // namespace

UINT virtualKeyOf(HotkeyKey key) {
    const auto code = static_cast<unsigned>(key);
    // Letters and digits have virtual-key codes equal to their capital ASCII codes, so 'A' passes
    // through as 0x41.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return code;
    }
    if (const int number = hotkeyFunctionNumber(key); number != 0) {
        // VK_F1 and its followers are consecutive: function number 5 gives VK_F1 + 4, which is
        // VK_F5.
        return VK_F1 + static_cast<UINT>(number - 1);
    }
    switch (key) {
    case HotkeyKey::Space:
        return VK_SPACE;
    case HotkeyKey::Insert:
        return VK_INSERT;
    case HotkeyKey::Delete:
        return VK_DELETE;
    case HotkeyKey::Home:
        return VK_HOME;
    case HotkeyKey::End:
        return VK_END;
    case HotkeyKey::PageUp:
        return VK_PRIOR;
    case HotkeyKey::PageDown:
        return VK_NEXT;
    case HotkeyKey::Left:
        return VK_LEFT;
    case HotkeyKey::Up:
        return VK_UP;
    case HotkeyKey::Right:
        return VK_RIGHT;
    case HotkeyKey::Down:
        return VK_DOWN;
    case HotkeyKey::Pause:
        return VK_PAUSE;
    default:
        return 0;
    }
}

UINT hotkeyModifierFlags(unsigned modifiers) {
    UINT flags = 0;
    flags |= (modifiers & kHotkeyCtrl) != 0 ? MOD_CONTROL : 0;
    flags |= (modifiers & kHotkeyAlt) != 0 ? MOD_ALT : 0;
    flags |= (modifiers & kHotkeyShift) != 0 ? MOD_SHIFT : 0;
    flags |= (modifiers & kHotkeyWin) != 0 ? MOD_WIN : 0;
    return flags;
}

Win32GlobalHotkeys::Win32GlobalHotkeys() {
    // The class is registered once per process; if that fails, creating the window fails too and
    // the constructor throws.
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    m_window = CreateWindowExA(0, kClassName, "Dorvane hotkeys", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr) {
        throw std::runtime_error("the shortcuts' window cannot be created");
    }
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32GlobalHotkeys::~Win32GlobalHotkeys() {
    for (const int id : m_ids) {
        UnregisterHotKey(m_window, id);
    }
    DestroyWindow(m_window);
}

std::string Win32GlobalHotkeys::grab(int id, const Hotkey& hotkey) {
    const UINT key = virtualKeyOf(hotkey.Key);
    if (key == 0) {
        return "no such key";
    }
    if (RegisterHotKey(m_window, id, hotkeyModifierFlags(hotkey.Modifiers) | MOD_NOREPEAT, key) ==
        FALSE) {
        // Read at once, before the string work below can change the thread's last error.
        const DWORD error = GetLastError();
        if (error == ERROR_HOTKEY_ALREADY_REGISTERED) {
            return "another program already uses it";
        }
        std::string why = "the system refused it, error ";
        why += std::to_string(error);
        return why;
    }
    // Recorded only after success, so the destructor releases nothing that was refused.
    m_ids.push_back(id);
    return {};
}

LRESULT CALLBACK Win32GlobalHotkeys::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    auto* self = reinterpret_cast<Win32GlobalHotkeys*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_HOTKEY && self != nullptr) {
        // With no handler set, the press is still consumed.
        if (self->Activated) {
            self->Activated(static_cast<int>(wParam));
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
