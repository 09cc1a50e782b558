// The Windows shortcuts through the system's key path: keys sent with SendInput, as a
// keyboard would, while another window (a poker table, for the user) has the focus; and a key
// already registered is refused with the reason.
#include "gui-win32/Win32GlobalHotkeys.h"

#include "Win32GlobalHotkeysInput.h"
#include "Win32WindowReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A plain top-level window that counts the keys it is given.
class FocusWindow {
public:
    FocusWindow() {
        static const bool registered = [] {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = procedure;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "DorvaneTestFocus";
            return RegisterClassA(&windowClass) != 0;
        }();
        (void)registered;
        m_window = CreateWindowExA(0, "DorvaneTestFocus", "Table 1", WS_OVERLAPPEDWINDOW, 50, 50,
                                   300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(m_window, SW_SHOW);
        SetForegroundWindow(m_window);
        SetFocus(m_window);
    }
    ~FocusWindow() { DestroyWindow(m_window); }
    FocusWindow(const FocusWindow&) = delete;
    FocusWindow& operator=(const FocusWindow&) = delete;
    HWND window() const { return m_window; }
    // The virtual keys it was given, pressed, in order.
    std::vector<WPARAM> KeysDown;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FocusWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
            self->KeysDown.push_back(wParam);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

bool contains(const std::vector<WPARAM>& keys, WPARAM key) {
    for (const WPARAM each : keys) {
        if (each == key) {
            return true;
        }
    }
    return false;
}

TEST(Win32GlobalHotkeysTest, AShortcutReachesTheProgramWhileAnotherWindowHasTheFocus) {
    FocusWindow table;
    Win32GlobalHotkeys hotkeys;
    std::vector<int> activated;
    hotkeys.Activated = [&](int id) { activated.push_back(id); };
    // Keys no other program of a test run holds.
    ASSERT_EQ(hotkeys.grab(1, *parseHotkey("Ctrl+Alt+Shift+F7").Key), "");
    ASSERT_EQ(hotkeys.grab(2, *parseHotkey("Win+Shift+F8").Key), "");

    // A plain key goes to the window with the focus: the path is the real one.
    pressChord({VK_F7});
    ASSERT_TRUE(PumpUntil([&] { return contains(table.KeysDown, VK_F7); }, 5s));

    pressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F7});
    ASSERT_TRUE(PumpUntil([&] { return activated.size() == 1; }, 5s));
    pressChord({VK_LWIN, VK_SHIFT, VK_F8});
    ASSERT_TRUE(PumpUntil([&] { return activated.size() == 2; }, 5s));
    // Other modifiers on the same key are not it.
    pressChord({VK_CONTROL, VK_MENU, VK_F7});
    PumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(activated, (std::vector<int>{1, 2}));
    // The shortcut's key never reached the window with the focus; the plain one and the one
    // with other modifiers did.
    EXPECT_EQ(std::count(table.KeysDown.begin(), table.KeysDown.end(), WPARAM{VK_F7}), 2);
}

TEST(Win32GlobalHotkeysTest, AKeyAlreadyRegisteredIsRefusedUntilItIsGivenBack) {
    const Hotkey key = *parseHotkey("Ctrl+Alt+Shift+F6").Key;
    auto first = std::make_unique<Win32GlobalHotkeys>();
    ASSERT_EQ(first->grab(1, key), "");
    Win32GlobalHotkeys second;
    EXPECT_EQ(second.grab(1, key), "another program already uses it");
    first.reset();
    EXPECT_EQ(second.grab(1, key), "");
}

TEST(Win32GlobalHotkeysTest, EveryKeyHasItsVirtualKeyAndTheModifiersTheirFlags) {
    struct Case {
        const char* Text;
        UINT Key;
        UINT Flags;
    };
    const Case cases[] = {
        {"Ctrl+Alt+P", 'P', MOD_CONTROL | MOD_ALT},
        {"Shift+Win+7", '7', MOD_SHIFT | MOD_WIN},
        {"Ctrl+F1", VK_F1, MOD_CONTROL},
        {"Ctrl+F24", VK_F24, MOD_CONTROL},
        {"Alt+PageUp", VK_PRIOR, MOD_ALT},
        {"Alt+PageDown", VK_NEXT, MOD_ALT},
        {"Alt+Delete", VK_DELETE, MOD_ALT},
        {"Alt+Pause", VK_PAUSE, MOD_ALT},
        {"Alt+Space", VK_SPACE, MOD_ALT},
        {"Alt+Left", VK_LEFT, MOD_ALT},
    };
    for (const Case& c : cases) {
        const Hotkey hotkey = *parseHotkey(c.Text).Key;
        EXPECT_EQ(virtualKeyOf(hotkey.Key), c.Key) << c.Text;
        EXPECT_EQ(hotkeyModifierFlags(hotkey.Modifiers), c.Flags) << c.Text;
    }
}

} // namespace
