/*
 * Shows running session figures in two list views, with the log's path and two buttons below them.
 * The constructor registers the class, creates the window, stores the object's pointer in it and
 * then builds the controls, which layOut places and refresh fills. From show until hide a
 * one-second timer calls refresh, which turns a single snapshot of the statistics into both
 * tables, so they describe the same moment. Closing or Escape hides the window and stops the
 * timer; the destructor destroys it. Messages reach handle through windowProcedure once the
 * pointer is stored.
 */
#include "gui-win32/Win32SessionWindow.h"

#include "app/SessionReport.h"
#include "app/SessionStatistics.h"
#include "gui-win32/Win32GuiResources.h"
#include "platform/Shell.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr const char* kClassName = "DorvaneSessionWindow";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1000;
constexpr int kMargin = 8;
constexpr int kLabelHeight = 16;
constexpr int kButtonHeight = 24;
constexpr int kButtonWidth = 110;
// Room beside a column's header text for the list's margins.
constexpr int kColumnPadding = 16;

// Registers the class on the first call; later calls do nothing, whatever procedure they pass. A
// failure is not reported here: creating the window then fails, and the constructor throws.
void registerClass(WNDPROC procedure) {
    static const bool registered = [&] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_DORVANE));
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

// Created with no size or place; layOut gives both. For a child window the menu argument carries
// the control's id, which GetDlgItem and WM_COMMAND use.
HWND child(HWND parent, const char* windowClass, const char* text, DWORD style, int id,
           DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

HWND makeTable(HWND parent, int id) {
    HWND list =
        child(parent, WC_LISTVIEWA, "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
              id, WS_EX_CLIENTEDGE);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return list;
}

int columnCount(HWND list) {
    return static_cast<int>(SendMessageA(
        reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
}

// Replaces the rows on each call but rebuilds the columns only when their number differs, as on
// the first fill, when there are none. Drawing is off meanwhile, so the list does not flicker
// through its empty state at each refresh.
void fill(HWND list, const TextTable& table) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    if (columnCount(list) != static_cast<int>(table.Headers.size())) {
        while (columnCount(list) > 0) {
            // Column 0 each time, because the others move down by one after a deletion.
            SendMessageA(list, LVM_DELETECOLUMN, 0, 0);
        }
        for (std::size_t i = 0; i < table.Headers.size(); ++i) {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            // The figures line up on the right; the first column can only be on the left.
            column.fmt = i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
            column.cx = 60;
            column.pszText = const_cast<char*>(table.Headers[i].c_str());
            SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
        }
    }
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t row = 0; row < table.Rows.size(); ++row) {
        const auto& cells = table.Rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = static_cast<int>(column);
            item.pszText = const_cast<char*>(cells[column].c_str());
            // The first cell creates the row, so it must come before the others, which only set
            // texts in it. LVM_INSERTITEMA takes 0 here and finds the row in iItem;
            // LVM_SETITEMTEXTA takes the row itself.
            SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA,
                         column == 0 ? 0 : row, reinterpret_cast<LPARAM>(&item));
        }
    }
    // Wide enough for the header and for every cell: the list's own sizing may give either.
    for (std::size_t i = 0; i < table.Headers.size(); ++i) {
        const auto column = static_cast<WPARAM>(i);
        // A header text 50 pixels wide needs 50 + 16 = 66. If the cells measure 80 the column gets
        // 80; if they measure 40 it gets 66.
        const LRESULT header = SendMessageA(list, LVM_GETSTRINGWIDTHA, 0,
                                            reinterpret_cast<LPARAM>(table.Headers[i].c_str())) +
                               kColumnPadding;
        // Setting the automatic width and reading it back is how the cells are measured.
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const LRESULT cells = SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0);
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, std::max(header, cells));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again does not repaint what was held back, so the list is invalidated as
    // well.
    InvalidateRect(list, nullptr, TRUE);
}

} // namespace

Win32SessionWindow::Win32SessionWindow(SessionStatistics& statistics,
                                       std::function<std::string()> logFile, std::string logFolder,
                                       IShell& shell, NumberFormat format)
    : m_statistics(statistics), m_logFile(std::move(logFile)), m_logFolder(std::move(logFolder)),
      m_shell(shell), m_format(format) {
    registerClass(windowProcedure);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    // Grows the rectangle by the borders and title bar, so that the client area, not the whole
    // window, measures kClientWidth by kClientHeight.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    m_window = CreateWindowExA(0, kClassName, "Session", style, CW_USEDEFAULT, CW_USEDEFAULT,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr) {
        throw std::runtime_error("the session window cannot be created");
    }
    // Stored only after creation: the messages sent inside CreateWindowExA get the default
    // handling, and m_window is set by the time handle can run.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         "Tahoma");
    m_boldFont =
        CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    // The order here is also the tab order. The two assignments inside the list set the members
    // that layOut and refresh need.
    const HWND controls[] = {
        child(m_window, "STATIC", "This session, per table:", SS_LEFT, IDC_SESSION_FIGURES_LABEL),
        m_figures = makeTable(m_window, IDC_SESSION_FIGURES),
        child(m_window, "STATIC", "Last decisions, newest first:", SS_LEFT,
              IDC_SESSION_DECISIONS_LABEL),
        m_decisions = makeTable(m_window, IDC_SESSION_DECISIONS),
        child(m_window, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL, IDC_SESSION_LOG_PATH),
        child(m_window, "BUTTON", "&Copy log path", BS_PUSHBUTTON | WS_TABSTOP,
              IDC_SESSION_COPY_PATH),
        child(m_window, "BUTTON", "&Open log folder", BS_PUSHBUTTON | WS_TABSTOP,
              IDC_SESSION_OPEN_FOLDER)};
    for (HWND control : controls) {
        // The controls use the font without owning it, which is why the destructor deletes the
        // fonts after the window.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    // Until this runs the controls have no size; later calls come from WM_SIZE.
    layOut();
    refresh();
}

Win32SessionWindow::~Win32SessionWindow() {
    // DestroyWindow sends messages before it returns; with the pointer cleared they no longer
    // reach an object that is being destroyed.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    DeleteObject(m_font);
    DeleteObject(m_boldFont);
}

void Win32SessionWindow::show() {
    refresh();
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
    // Showing a window that is already shown adds no second timer, as the same id replaces the
    // first.
    SetTimer(m_window, kRefreshTimer, kRefreshMs, nullptr);
}

void Win32SessionWindow::hide() {
    // Nothing to keep fresh while nobody looks.
    KillTimer(m_window, kRefreshTimer);
    ShowWindow(m_window, SW_HIDE);
}

bool Win32SessionWindow::isVisible() const {
    return IsWindowVisible(m_window) != FALSE;
}

void Win32SessionWindow::refresh() {
    const SessionSnapshot snapshot = m_statistics.Snapshot();
    fill(m_figures, sessionFiguresTable(snapshot, m_format));
    fill(m_decisions, lastDecisionsTable(snapshot, m_format));
    SetDlgItemTextA(m_window, IDC_SESSION_LOG_PATH, ("Log: " + m_logFile()).c_str());
}

void Win32SessionWindow::onCopyLogPath() {
    const std::string path = m_logFile();
    // Fails while another program holds the clipboard open; nothing is copied then, and its
    // contents stay.
    if (!OpenClipboard(m_window)) {
        return;
    }
    EmptyClipboard();
    // The clipboard wants movable memory and CF_TEXT a terminated string, hence one byte more than
    // the path.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, path.size() + 1)) {
        std::memcpy(GlobalLock(memory), path.c_str(), path.size() + 1);
        GlobalUnlock(memory);
        // On success the system owns the memory and it must not be freed here; only a refusal
        // leaves it with the caller.
        if (SetClipboardData(CF_TEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void Win32SessionWindow::onOpenLogFolder() {
    m_shell.openFolder(m_logFolder);
}

// For a client area of 600 by 400 the width is 584, the button row starts at 368 and the tables
// share 304, of which the figures get 101 and the decisions 203. The decisions then start at 157
// and end at 360, one margin above the buttons.
void Win32SessionWindow::layOut() {
    RECT client;
    GetClientRect(m_window, &client);
    const int width = static_cast<int>(client.right) - 2 * kMargin;
    const int bottomRow = static_cast<int>(client.bottom) - kMargin - kButtonHeight;
    // The figures take a third of the room the tables share, the decisions the rest.
    const int tables = bottomRow - kMargin - 2 * (kLabelHeight + 4) - 2 * kMargin;
    const int figuresHeight = std::max(40, tables / 3);
    const int decisionsHeight = std::max(40, tables - figuresHeight);
    int top = kMargin;
    MoveWindow(GetDlgItem(m_window, IDC_SESSION_FIGURES_LABEL), kMargin, top, width, kLabelHeight,
               TRUE);
    top += kLabelHeight + 4;
    MoveWindow(m_figures, kMargin, top, width, figuresHeight, TRUE);
    top += figuresHeight + kMargin;
    MoveWindow(GetDlgItem(m_window, IDC_SESSION_DECISIONS_LABEL), kMargin, top, width, kLabelHeight,
               TRUE);
    top += kLabelHeight + 4;
    MoveWindow(m_decisions, kMargin, top, width, decisionsHeight, TRUE);
    // In the same 600 pixels the path gets 584 - 2 * 118 = 348, the buttons start at 364 and 482,
    // and the second ends at 592, one margin from the edge.
    const int pathWidth = width - 2 * (kButtonWidth + kMargin);
    MoveWindow(GetDlgItem(m_window, IDC_SESSION_LOG_PATH), kMargin, bottomRow + 5, pathWidth,
               kLabelHeight, TRUE);
    MoveWindow(GetDlgItem(m_window, IDC_SESSION_COPY_PATH), kMargin + pathWidth + kMargin,
               bottomRow, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(GetDlgItem(m_window, IDC_SESSION_OPEN_FOLDER),
               kMargin + pathWidth + 2 * kMargin + kButtonWidth, bottomRow, kButtonWidth,
               kButtonHeight, TRUE);
}

LRESULT CALLBACK Win32SessionWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    auto* self = reinterpret_cast<Win32SessionWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Win32SessionWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SESSION_COPY_PATH:
            onCopyLogPath();
            return 0;
        case IDC_SESSION_OPEN_FOLDER:
            onOpenLogFolder();
            return 0;
        case IDCANCEL: // Escape, through the program's dialog keys
            hide();
            return 0;
        default:
            break;
        }
        break;
    case WM_NOTIFY: {
        // The total, the figures table's last row, in bold.
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.hdr.hwndFrom == m_figures && draw->nmcd.hdr.code == NM_CUSTOMDRAW) {
            // Asks for a further notification per row; without this answer the item stage below
            // does not come.
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                return CDRF_NOTIFYITEMDRAW;
            }
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                const auto rows = SendMessageA(m_figures, LVM_GETITEMCOUNT, 0, 0);
                // dwItemSpec is the row's index from 0: with 5 rows, row 4 is the total.
                // CDRF_NEWFONT tells the list that the font in the DC has changed.
                if (static_cast<LRESULT>(draw->nmcd.dwItemSpec) + 1 == rows) {
                    SelectObject(draw->nmcd.hdc, m_boldFont);
                    return CDRF_NEWFONT;
                }
            }
            return CDRF_DODEFAULT;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == kRefreshTimer) {
            refresh();
            return 0;
        }
        break;
    case WM_SIZE:
        layOut();
        return 0;
    case WM_CLOSE:
        // DefWindowProcA would destroy the window on WM_CLOSE; returning here keeps it for the
        // next show.
        hide();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}
