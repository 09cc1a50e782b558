// Answering the window-system port from the real desktop through user32.
#include "platform/win32/Win32WindowSystem.h"

#include "platform/win32/Win32Handles.h"

#include <windows.h>

#include <optional>

namespace {

// A window chain that keeps changing while it is walked could run on for long; no desktop
// holds this many windows.
constexpr int kMaxWindows = 100000;

// Windows keeps class names within 256 characters.
constexpr int kClassNameBuffer = 257;

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(fromHwnd(child));
    return TRUE;
}

} // namespace

// A handle that is no window (or no longer one) makes each call below fail with the empty
// answer by itself, so it is not asked first whether it is a window: one question less each.

std::vector<WindowHandle> Win32WindowSystem::topLevelWindows() {
    std::vector<WindowHandle> windows;
    counted();
    for (HWND window = GetTopWindow(nullptr);
         window != nullptr && static_cast<int>(windows.size()) < kMaxWindows;
         window = GetWindow(window, GW_HWNDNEXT)) {
        counted();
        windows.push_back(fromHwnd(window));
    }
    return windows;
}

bool Win32WindowSystem::isWindow(WindowHandle window) {
    if (window == kNoWindow) {
        return false;
    }
    counted();
    return ::IsWindow(toHwnd(window)) != FALSE;
}

bool Win32WindowSystem::isWindowVisible(WindowHandle window) {
    // A handle that is no window is not visible: no need to ask first whether it is one.
    if (window == kNoWindow) {
        return false;
    }
    counted();
    return ::IsWindowVisible(toHwnd(window)) != FALSE;
}

std::string Win32WindowSystem::ClassName(WindowHandle window) {
    if (!isWindow(window)) {
        if (m_keepClassNames && window != kNoWindow) {
            std::lock_guard lock(m_classGuard);
            m_classNames.erase(window);
        }
        return {};
    }
    if (!m_keepClassNames) {
        return readClassName(window);
    }
    // A window's class is fixed when it is made, and Windows does not hand a window's handle
    // to another while older handles of the same slot may still be held (the handle carries
    // a use count), so a name kept for a handle that still names a window is its name.
    {
        std::lock_guard lock(m_classGuard);
        if (const auto kept = m_classNames.find(window); kept != m_classNames.end()) {
            return kept->second;
        }
    }
    std::string name = readClassName(window);
    if (!name.empty()) {
        std::lock_guard lock(m_classGuard);
        if (m_classNames.size() >= kMaxWindows / 10) {
            m_classNames.clear();
        }
        m_classNames.emplace(window, name);
    }
    return name;
}

// The window system has just named the window as alive, so a name kept for its handle is
// its name without asking again whether it is a window: one question less at each step of
// a window chain looked up at every pass.
std::string Win32WindowSystem::classNameOfFoundWindow(WindowHandle window) {
    if (m_keepClassNames) {
        std::lock_guard lock(m_classGuard);
        if (const auto kept = m_classNames.find(window); kept != m_classNames.end()) {
            return kept->second;
        }
    }
    return ClassName(window);
}

std::string Win32WindowSystem::readClassName(WindowHandle window) {
    char name[kClassNameBuffer] = {};
    counted();
    const int length = GetClassNameA(toHwnd(window), name, kClassNameBuffer);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

std::string Win32WindowSystem::WindowText(WindowHandle window) {
    if (window == kNoWindow) {
        return {};
    }
    const HWND hwnd = toHwnd(window);
    counted();
    const int expected = GetWindowTextLengthA(hwnd);
    if (expected <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(expected) + 1, '\0');
    counted();
    const int length = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

std::uint32_t Win32WindowSystem::owningProcessId(WindowHandle window) {
    if (window == kNoWindow) {
        return kNoProcess;
    }
    DWORD process = 0;
    counted();
    if (GetWindowThreadProcessId(toHwnd(window), &process) == 0) {
        return kNoProcess;
    }
    return process;
}

std::optional<std::vector<ProcessEntry>> Win32WindowSystem::listProcesses() {
    return m_processes.list();
}

WindowHandle Win32WindowSystem::findChildWindow(WindowHandle parent, std::string_view className) {
    // Without a parent FindWindowExA would search the top-level windows; a parent that is no
    // window finds nothing.
    if (parent == kNoWindow) {
        return kNoWindow;
    }
    const std::string wanted(className);
    // FindWindowExA matches class names regardless of case; the port compares exactly.
    HWND child = nullptr;
    int seen = 0;
    while ((counted(), child = FindWindowExA(toHwnd(parent), child, wanted.c_str(), nullptr)) !=
               nullptr &&
           ++seen < kMaxWindows) {
        if (classNameOfFoundWindow(fromHwnd(child)) == wanted) {
            return fromHwnd(child);
        }
    }
    return kNoWindow;
}

std::vector<WindowHandle> Win32WindowSystem::descendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    if (isWindow(parent)) {
        counted();
        EnumChildWindows(toHwnd(parent), collectChild, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

WindowHandle Win32WindowSystem::parentWindow(WindowHandle window) {
    if (window == kNoWindow) {
        return kNoWindow;
    }
    // GetParent would give a pop-up's owner; the port wants the parent in the window tree,
    // and none for a top-level window.
    counted();
    const HWND parent = GetAncestor(toHwnd(window), GA_PARENT);
    static const HWND desktop = GetDesktopWindow(); // the same window for the whole session
    if (parent == nullptr || parent == desktop) {
        return kNoWindow;
    }
    return fromHwnd(parent);
}

std::optional<WindowRect> Win32WindowSystem::windowRectInParent(WindowHandle window) {
    if (window == kNoWindow) {
        return std::nullopt;
    }
    RECT rect = {};
    counted();
    if (!GetWindowRect(toHwnd(window), &rect)) {
        return std::nullopt;
    }
    POINT topLeft = {rect.left, rect.top};
    POINT bottomRight = {rect.right, rect.bottom};
    const WindowHandle parent = parentWindow(window);
    if (parent != kNoWindow) {
        counted(2);
        if (!ScreenToClient(toHwnd(parent), &topLeft) ||
            !ScreenToClient(toHwnd(parent), &bottomRight)) {
            return std::nullopt;
        }
    }
    return WindowRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::uint32_t Win32WindowSystem::windowStyle(WindowHandle window) {
    if (window == kNoWindow) {
        return 0;
    }
    counted();
    return static_cast<std::uint32_t>(GetWindowLongPtrA(toHwnd(window), GWL_STYLE));
}

std::int32_t Win32WindowSystem::ControlId(WindowHandle window) {
    if (window == kNoWindow) {
        return 0;
    }
    counted();
    return GetDlgCtrlID(toHwnd(window));
}

namespace {

// A message sent to a window that may belong to a client that has stopped responding: the
// answer, or nullopt when none came within the limit (or the window went away). A client
// already taken for hung (no messages taken for some seconds) is given up on at once.
std::optional<LRESULT> sendWithinLimit(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       std::uint32_t limitMs) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                            limitMs, &answer) == 0) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(answer);
}

} // namespace

bool Win32WindowSystem::isChecked(WindowHandle window) {
    if (!isWindow(window)) {
        return false;
    }
    counted();
    const auto state = sendWithinLimit(toHwnd(window), BM_GETCHECK, 0, 0, kCheckStateAnswerLimitMs);
    return state == BST_CHECKED;
}

bool Win32WindowSystem::Click(WindowHandle control) {
    if (!isWindow(control)) {
        return false;
    }
    // Sent, not posted: the control has acted on the click when this returns true. A press
    // the client did not take in time gets no release: a late press alone clicks nothing,
    // whereas a late press and release would click on a turn that may have passed.
    const HWND hwnd = toHwnd(control);
    if (!sendWithinLimit(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0), kPressAnswerLimitMs)) {
        return false;
    }
    return sendWithinLimit(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(0, 0), kClickAnswerLimitMs)
        .has_value();
}

void Win32WindowSystem::bringToFront(WindowHandle window) {
    if (!isWindow(window)) {
        return;
    }
    const HWND hwnd = toHwnd(window);
    // A switch to a window whose thread has stopped taking messages may wait on it.
    if (!sendWithinLimit(hwnd, WM_NULL, 0, 0, kSwitchAnswerLimitMs)) {
        return;
    }
    const HWND foreground = GetForegroundWindow();
    DWORD foregroundProcess = 0;
    GetWindowThreadProcessId(foreground, &foregroundProcess);
    if (foregroundProcess == GetCurrentProcessId()) {
        // One of Dorvane's own windows is active and the user may be typing in it: the table
        // comes above every window, Dorvane's included, but the keyboard stays where it is,
        // so no keystroke meant for a settings field reaches the table.
        if (IsIconic(hwnd)) {
            // Some window systems activate a window they restore, whatever they are asked:
            // the keyboard goes back at once.
            ShowWindow(hwnd, SW_SHOWNOACTIVATE);
            if (GetForegroundWindow() != foreground) {
                SetForegroundWindow(foreground);
            }
        }
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    SwitchToThisWindow(hwnd, TRUE);
}
