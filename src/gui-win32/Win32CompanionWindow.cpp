#include "gui-win32/Win32CompanionWindow.h"

#include "presenters/WindowPlacement.h"

#include <vector>

namespace {

WindowRect toRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

void placeBeside(HWND window, HWND anchor, HWND mainWindow, std::initializer_list<HWND> alsoClear) {
    RECT anchorFrame{};
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const bool mainShowing = mainWindow != nullptr && IsWindowVisible(mainWindow) != FALSE;
    if (IsWindowVisible(window) || GetWindowRect(anchor, &anchorFrame) == FALSE ||
        GetWindowRect(window, &frame) == FALSE ||
        GetMonitorInfoA(
            MonitorFromWindow(mainShowing ? mainWindow : anchor, MONITOR_DEFAULTTONEAREST),
            &monitor) == FALSE) {
        return;
    }
    std::vector<WindowRect> keepClear;
    const auto keep = [&keepClear](HWND other) {
        RECT otherFrame{};
        if (IsWindowVisible(other) != FALSE && GetWindowRect(other, &otherFrame) != FALSE) {
            keepClear.push_back(toRect(otherFrame));
        }
    };
    if (mainShowing && mainWindow != anchor) {
        keep(mainWindow);
    }
    for (HWND other : alsoClear) {
        if (other != nullptr && other != window) {
            keep(other);
        }
    }
    const WindowCorner corner =
        placeClear(toRect(anchorFrame), frame.right - frame.left, frame.bottom - frame.top,
                   toRect(monitor.rcWork), keepClear);
    SetWindowPos(window, nullptr, corner.Left, corner.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
