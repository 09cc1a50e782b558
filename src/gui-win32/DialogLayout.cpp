#include "gui-win32/DialogLayout.h"

void applyDialogLayout(HWND dialog, int clientWidth, int clientHeight,
                       std::span<const ControlPlace> places) {
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)),
                       GetMenu(dialog) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlPlace& place : places) {
        if (HWND control = GetDlgItem(dialog, place.Id)) {
            SetWindowPos(control, nullptr, place.Left, place.Top, place.Width, place.Height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

namespace {
struct FindState {
    int Id;
    HWND Found;
};

BOOL CALLBACK matchId(HWND window, LPARAM state) {
    auto* find = reinterpret_cast<FindState*>(state);
    if (GetDlgCtrlID(window) == find->Id) {
        find->Found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND findControl(HWND parent, int id) {
    FindState state{id, nullptr};
    EnumChildWindows(parent, matchId, reinterpret_cast<LPARAM>(&state));
    return state.Found;
}
