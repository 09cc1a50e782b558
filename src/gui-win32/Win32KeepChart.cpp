/*
 * Draws one chart as a parent window with a custom-painted child grid, a static text line and a
 * tooltip. New settings come in through showSettings, which replaces m_chart, the state that the
 * share text, the painting and the hover text are built from. Window messages reach the object
 * through a pointer kept in each window's user data: the parent's go to handle, the grid's to
 * handleGrid. Resizing runs layOut, which fixes the cell size and the top of the legend; painting
 * and hit testing then read the cell size back from the grid's client area through cellSide, so
 * drawing and hovering agree.
 */
#include "gui-win32/Win32KeepChart.h"

#include "gui-win32/Win32SettingsResources.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kWindowClass = "DorvaneKeepChart";
constexpr const char* kGridClass = "DorvaneKeepChartGrid";
constexpr int kShareHeight = 18;
constexpr int kLegendRow = 20;
constexpr int kLegendRows = 3;
constexpr int kSmallestCell = 20;
// Legend order, filled left to right in two columns. The five entries need three rows, so a sixth
// still fits, but a seventh needs a larger kLegendRows, since belowGrid reserves the height from
// it.
constexpr KeepReason kLegendReasons[] = {KeepReason::Strength, KeepReason::Suited,
                                         KeepReason::Connectors, KeepReason::PocketPairs,
                                         KeepReason::Rejected};

// The extra pixel is the closing border line: neighbouring cells share their borders, so 13 cells
// of 30 pixels take 391, not 390.
int gridSide(int cell) {
    return cell * kKeepChartSide + 1;
}
// Below the grid: the share, then the legend.
int belowGrid() {
    // Comes to 8 + 18 + 8 + 3 * 20 = 94 pixels. The constructor, layOut and the minimum window
    // size all count on this sum, so a change to the vertical layout in layOut has to be made here
    // too.
    return Win32KeepChart::kMargin + kShareHeight + Win32KeepChart::kMargin +
           kLegendRows * kLegendRow;
}

// The source has red in the high byte, while a COLORREF has it in the low one, so the value cannot
// be passed on as it is: 0x112233 becomes RGB(0x11, 0x22, 0x33).
COLORREF reasonColour(KeepReason reason) {
    const std::uint32_t rgb = keepReasonRgb(reason);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The minus sign asks GDI for a character height instead of a cell height with its internal
// leading. The caller owns the font and has to delete it.
HFONT tahoma(int pixels, int weight) {
    return CreateFontA(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       "Tahoma");
}

// The static local makes registration happen once per process, with the procedures of the first
// call; later calls do nothing. If the parent's class is missing, window creation fails and the
// constructor throws.
void registerClasses(WNDPROC window, WNDPROC grid) {
    static const bool registered = [&] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = window;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        WNDCLASSA gridClass = windowClass;
        gridClass.lpfnWndProc = grid;
        gridClass.hbrBackground = nullptr; // the grid paints every pixel itself
        gridClass.lpszClassName = kGridClass;
        return RegisterClassA(&windowClass) != 0 && RegisterClassA(&gridClass) != 0;
    }();
    (void)registered;
}

} // namespace

// The chart is built from default settings in the initializer list, so there is a chart to paint
// before a caller supplies settings. The fonts and child windows follow the parent, and layOut and
// showSettings come last because they use the children.
Win32KeepChart::Win32KeepChart(NumberFormat format)
    : m_format(format), m_chart(buildKeepChart(PlaySettings{})) {
    registerClasses(windowProcedure, gridProcedure);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const int side = gridSide(kPreferredCell);
    // A client size for 30 pixel cells: 391 + 16 = 407 wide and 8 + 391 + 94 = 493 high.
    // AdjustWindowRectEx then adds the frame, which makes left and top negative, hence the
    // subtractions in the creation call.
    RECT frame = {0, 0, side + 2 * kMargin, kMargin + side + belowGrid()};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    m_window = CreateWindowExA(0, kWindowClass, "Keep chart", style, CW_USEDEFAULT, CW_USEDEFAULT,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), this);
    if (m_window == nullptr) {
        throw std::runtime_error("the keep chart window cannot be created");
    }
    m_font = tahoma(11, FW_NORMAL);
    m_boldFont = tahoma(12, FW_BOLD);
    m_grid = CreateWindowExA(
        0, kGridClass, "", WS_CHILD | WS_VISIBLE, kMargin, kMargin, side, side, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_KEEP_CHART_GRID)), nullptr, this);
    // Created with no size; layOut places it. A control does not own the font it is given, so
    // m_boldFont has to outlive this window.
    m_share = CreateWindowExA(
        0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_KEEP_CHART_SHARE)), nullptr, nullptr);
    SendMessageA(m_share, WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont), FALSE);

    // One tool over the whole grid; the text follows the cell under the pointer.
    m_toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                m_window, nullptr, GetModuleHandleA(nullptr), nullptr);
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tooltip watch the
    // grid's mouse messages itself, so handleGrid need not relay them. The pair of hwnd and uId
    // identifies the tool, and pointerOnGrid has to send the same pair.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_grid);
    tool.lpszText = const_cast<char*>("");
    SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    layOut();
    showSettings(PlaySettings{});
}

// The user data is cleared before the windows go, so messages sent during destruction get default
// handling instead of reaching this object. The grid and the share text are destroyed with their
// parent, and the fonts are deleted after the windows that use them.
Win32KeepChart::~Win32KeepChart() {
    DestroyWindow(m_toolTip);
    SetWindowLongPtrA(m_grid, GWLP_USERDATA, 0);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    DeleteObject(m_font);
    DeleteObject(m_boldFont);
}

// Works while the window is hidden as well, so a later show presents the latest settings. The grid
// is invalidated without erasing because its paint handler covers the whole client area.
void Win32KeepChart::showSettings(const PlaySettings& settings) {
    m_chart = buildKeepChart(settings);
    SetWindowTextA(m_share, KeptShareText(m_chart, m_format).c_str());
    // The cell under a still pointer may have changed its reason.
    m_hoverText.clear();
    InvalidateRect(m_grid, nullptr, FALSE);
}

void Win32KeepChart::show() {
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
}

void Win32KeepChart::hide() {
    ShowWindow(m_window, SW_HIDE);
}

bool Win32KeepChart::isVisible() const {
    return IsWindowVisible(m_window) != FALSE;
}

// Reverses gridSide: a client side of 391 gives (391 - 1) / 13 = 30. The lower bound of 1 keeps
// cellAt from dividing by zero when the grid has no size.
int Win32KeepChart::cellSide() const {
    RECT client;
    GetClientRect(m_grid, &client);
    return std::max(1,
                    static_cast<int>(std::min(client.right, client.bottom) - 1) / kKeepChartSide);
}

const KeepChartCell* Win32KeepChart::cellAt(POINT point) const {
    const int side = cellSide();
    // The closing border belongs to no cell: with 30 pixel cells, x = 389 is still column 12 and x
    // = 390 gives null.
    if (point.x < 0 || point.y < 0 || point.x >= side * kKeepChartSide ||
        point.y >= side * kKeepChartSide) {
        return nullptr;
    }
    // The row comes first, so y is divided before x: the point (95, 10) with 30 pixel cells is row
    // 0, column 3. The pointer leads into m_chart, so do not keep it across showSettings.
    return &m_chart.At(point.y / side, point.x / side);
}

void Win32KeepChart::layOut() {
    RECT client;
    GetClientRect(m_window, &client);
    // Square cells, as large as the window allows above the share and the legend.
    const int room = static_cast<int>(
        std::min(client.right - 2 * kMargin, client.bottom - kMargin - belowGrid()));
    // Turns the room back into a cell size: 391 pixels give 390 / 13 = 30. Room can be negative,
    // as for a minimised window with an empty client area, and the lower bound then keeps the grid
    // at 20 pixel cells.
    const int cell = std::max(kSmallestCell, (room - 1) / kKeepChartSide);
    const int side = gridSide(cell);
    MoveWindow(m_grid, kMargin, kMargin, side, side, TRUE);
    const int shareTop = kMargin + side + kMargin;
    MoveWindow(m_share, kMargin, shareTop, std::max(side, 200), kShareHeight, TRUE);
    // Kept for paintLegend, which draws straight on the parent. The parent is therefore
    // invalidated with erasing, or the legend would remain at its old place as well after a
    // resize.
    m_legendTop = shareTop + kShareHeight + kMargin;
    InvalidateRect(m_window, nullptr, TRUE);
}

// Draws on whatever DC it is given, so the off-screen paint and WM_PRINTCLIENT share it. The fonts
// are made anew for each call because they scale with the cell: at 30 pixels the label is 10 and
// the mark 8; at 20 the lower bounds of 8 and 7 apply.
void Win32KeepChart::paintGrid(HDC dc) const {
    const int side = cellSide();
    HFONT labelFont = tahoma(std::max(8, side * 34 / 100), FW_NORMAL);
    HFONT markFont = tahoma(std::max(7, side * 28 / 100), FW_BOLD);
    HPEN border = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    const HGDIOBJ oldPen = SelectObject(dc, border);
    const HGDIOBJ oldFont = SelectObject(dc, labelFont);
    SetBkMode(dc, TRANSPARENT);
    for (int row = 0; row < kKeepChartSide; ++row) {
        for (int column = 0; column < kKeepChartSide; ++column) {
            const KeepChartCell& cell = m_chart.At(row, column);
            // One pixel wider and higher than the cell, so that borders overlap: column 0 spans 0
            // to 31 and column 1 starts at 30. Rectangle leaves out the right and bottom edge, so
            // both draw their line on pixel 30.
            RECT rect = {column * side, row * side, (column + 1) * side + 1, (row + 1) * side + 1};
            HBRUSH fill = CreateSolidBrush(reasonColour(cell.Reason));
            const HGDIOBJ oldBrush = SelectObject(dc, fill);
            Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
            // The old brush goes back first, since a GDI object must not be deleted while it is
            // selected into a DC.
            SelectObject(dc, oldBrush);
            DeleteObject(fill);

            const bool kept = cell.Reason != KeepReason::Rejected;
            SetTextColor(dc, kept ? RGB(0, 0, 0) : RGB(0x70, 0x70, 0x70));
            // Selected again for each cell, because a kept cell before this one leaves the mark
            // font in the DC.
            SelectObject(dc, labelFont);
            DrawTextA(dc, cell.Label.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (kept) {
                SelectObject(dc, markFont);
                RECT corner = {rect.left + 2, rect.top + 1, rect.right - 3, rect.bottom - 1};
                DrawTextA(dc, keepReasonMark(cell.Reason), -1, &corner,
                          DT_RIGHT | DT_TOP | DT_SINGLELINE);
            }
        }
    }
    // Puts back the DC's original font and pen, which frees all three objects made above for
    // deletion.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(border);
    DeleteObject(labelFont);
    DeleteObject(markFont);
}

void Win32KeepChart::paintLegend(HDC dc) const {
    const HGDIOBJ oldFont = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    HPEN border = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    const HGDIOBJ oldPen = SelectObject(dc, border);
    int index = 0;
    for (const KeepReason reason : kLegendReasons) {
        // Entries alternate between two columns 200 pixels apart, and the row advances after each
        // pair: index 3 goes to the right column of row 1, index 4 to the left column of row 2.
        const int left = kMargin + (index % 2) * 200;
        const int top = m_legendTop + (index / 2) * kLegendRow;
        RECT swatch = {left, top, left + 22, top + 16};
        HBRUSH fill = CreateSolidBrush(reasonColour(reason));
        const HGDIOBJ oldBrush = SelectObject(dc, fill);
        Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
        SelectObject(dc, oldBrush);
        DeleteObject(fill);
        DrawTextA(dc, keepReasonMark(reason), -1, &swatch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        RECT text = {left + 28, top, left + 198, top + 16};
        DrawTextA(dc, keepReasonText(reason), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        ++index;
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(border);
}

void Win32KeepChart::pointerOnGrid(POINT point) {
    const KeepChartCell* cell = cellAt(point);
    const std::string text = cell != nullptr ? keepChartCellDescription(*cell, m_format) : "";
    // Moves within one cell end here, so the tooltip is updated only when the text changes.
    // Outside the cells the text is empty, which leaves the tooltip nothing to show.
    if (text == m_hoverText) {
        return;
    }
    m_hoverText = text;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_grid);
    tool.lpszText = const_cast<char*>(m_hoverText.c_str());
    SendMessageA(m_toolTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CALLBACK Win32KeepChart::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    // WM_NCCREATE carries the object's pointer from the creation call. Messages before it find no
    // pointer, and those up to the return of CreateWindowExA find m_window still null; both get
    // default handling, as handle relies on m_window.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32KeepChart*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr || self->m_window == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

// The same scheme as for the parent, but it waits for m_grid, the handle that handleGrid and the
// painting use.
LRESULT CALLBACK Win32KeepChart::gridProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32KeepChart*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr || self->m_grid == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handleGrid(message, wParam, lParam);
}

LRESULT Win32KeepChart::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        layOut();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // The smallest client area holds 20 pixel cells: 261 + 16 = 277 wide and 8 + 261 + 94 =
        // 363 high. Below that layOut would stop shrinking the grid and the legend would be cut
        // off.
        RECT frame = {0, 0, gridSide(kSmallestCell) + 2 * kMargin,
                      kMargin + gridSide(kSmallestCell) + belowGrid()};
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        paintLegend(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLegend(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            hide();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Default handling would destroy the window, while this object keeps its handle and shows
        // it again later.
        hide();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}

LRESULT Win32KeepChart::handleGrid(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_grid, &paint);
        // Drawn off screen first: no flicker while the slider moves.
        RECT client;
        GetClientRect(m_grid, &client);
        HDC memory = CreateCompatibleDC(dc);
        // The bitmap is made from the window's DC: a new memory DC holds a monochrome bitmap, and
        // one compatible with that would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
        paintGrid(memory);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before it can be deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(m_grid, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintGrid(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, so nothing is wiped between two paints.
        return 1;
    case WM_MOUSEMOVE:
        // The coordinates are signed 16-bit values: 0xFFFF is -1, which cellAt rejects, and
        // without the cast it would be read as 65535.
        pointerOnGrid(
            POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    default:
        break;
    }
    return DefWindowProcA(m_grid, message, wParam, lParam);
}
