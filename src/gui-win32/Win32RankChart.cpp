#include "gui-win32/Win32RankChart.h"

#include "gui-win32/DialogLayout.h"
#include "gui-win32/Win32SettingsResources.h"
#include "settings/SettingsForm.h"

#include <array>
#include <stdexcept>
#include <string>

Win32RankChart::Win32RankChart() {
    m_window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HAND_RANKS),
                                  nullptr, dialogProcedure, 0);
    if (m_window == nullptr) {
        throw std::runtime_error("the rank chart window cannot be created");
    }
    const std::array<ControlPlace, 1> layout = {
        {{IDC_HAND_RANKS_MEMO1, 0, 0, kClientWidth, kClientHeight}}};
    ApplyDialogLayout(m_window, kClientWidth, kClientHeight, layout);
    // "Courier" may be missing (it is a bitmap face); the columns only line up in a
    // fixed-pitch one, which the font mapper then picks.
    m_font =
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier");
    SendDlgItemMessageA(m_window, IDC_HAND_RANKS_MEMO1, WM_SETFONT,
                        reinterpret_cast<WPARAM>(m_font), FALSE);
    std::string text;
    for (const std::string& line : RankChartLines()) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    SetDlgItemTextA(m_window, IDC_HAND_RANKS_MEMO1, text.c_str());
}

Win32RankChart::~Win32RankChart() {
    DestroyWindow(m_window);
    DeleteObject(m_font);
}

void Win32RankChart::show() {
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
}

bool Win32RankChart::isVisible() const {
    return IsWindowVisible(m_window) != FALSE;
}

INT_PTR CALLBACK Win32RankChart::dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SIZE:
        // The chart fills the window whatever its size.
        MoveWindow(GetDlgItem(window, IDC_HAND_RANKS_MEMO1), 0, 0, LOWORD(lParam), HIWORD(lParam),
                   TRUE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) { // Escape, like the close box
            ShowWindow(window, SW_HIDE);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        return TRUE;
    default:
        break;
    }
    return FALSE;
}
