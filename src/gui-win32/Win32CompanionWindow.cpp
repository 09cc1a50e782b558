#include "gui-win32/Win32CompanionWindow.h"

#include "presenters/WindowPlacement.h"

namespace {

WindowRect toRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

void PlaceBeside(HWND window, HWND anchor) {
    RECT anchorFrame{};
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (IsWindowVisible(window) || GetWindowRect(anchor, &anchorFrame) == FALSE ||
        GetWindowRect(window, &frame) == FALSE ||
        GetMonitorInfoA(MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE) {
        return;
    }
    const WindowCorner corner = PlaceBeside(toRect(anchorFrame), frame.right - frame.left,
                                            frame.bottom - frame.top, toRect(monitor.rcWork));
    SetWindowPos(window, nullptr, corner.Left, corner.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
