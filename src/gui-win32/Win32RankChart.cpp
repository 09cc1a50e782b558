#include "gui-win32/Win32RankChart.h"

#include "gui-win32/DialogLayout.h"
#include "gui-win32/Win32SettingsResources.h"
#include "settings/SettingsForm.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int widestLine(HWND memo, HFONT font, const std::vector<std::string>& lines) {
    HDC dc = GetDC(memo);
    HGDIOBJ old = SelectObject(dc, font);
    int widest = 0;
    for (const std::string& line : lines) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(memo, dc);
    return widest;
}

int formattingWidth(HWND memo) {
    RECT area = {};
    SendMessageA(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area.right - area.left;
}

} // namespace

Win32RankChart::Win32RankChart() {
    m_window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HAND_RANKS),
                                  nullptr, dialogProcedure, 0);
    if (m_window == nullptr) {
        throw std::runtime_error("the rank chart window cannot be created");
    }
    const std::array<ControlPlace, 1> layout = {
        {{IDC_HAND_RANKS_MEMO1, 0, 0, kClientWidth, kClientHeight}}};
    applyDialogLayout(m_window, kClientWidth, kClientHeight, layout);
    // "Courier" may be missing (it is a bitmap face); the columns only line up in a
    // fixed-pitch one, which the font mapper then picks. Its stand-in may be wider: the
    // largest height up to 13 pixels at which the widest line, trailing blank included,
    // fits the window's 177 (with its scroll bar), rather than a heading broken in two.
    HWND memo = GetDlgItem(m_window, IDC_HAND_RANKS_MEMO1);
    const std::vector<std::string> lines = rankChartLines();
    for (int height = 13; height >= 8; --height) {
        DeleteObject(m_font);
        m_font = CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, "Courier");
        SendMessageA(memo, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        if (widestLine(memo, m_font, lines) <= formattingWidth(memo)) {
            break;
        }
    }
    std::string text;
    for (const std::string& line : lines) {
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
