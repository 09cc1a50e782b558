/*
 * Shows the decisions read from a log folder, narrowed by a row of filters, with totals, a what-if
 * line and a CSV export. reload reads on a worker thread, which posts progress and then a
 * completion message; onRead takes the result over on the window's thread and refilters.
 * applyFilter turns the controls into a filter and stores the selection that the lists, the
 * what-if line and the export share. Apart from the worker's body, everything here belongs on the
 * thread that created the window. Closing the window only hides it, so its contents last until the
 * object is destroyed.
 */
#include "gui-win32/Win32HistoryWindow.h"

#include "app/HistoryCsv.h"
#include "app/HistoryQuery.h"
#include "app/HistoryReport.h"
#include "app/HistoryWhatIf.h"
#include "gui-win32/Win32GuiResources.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kClassName = "DorvaneHistoryWindow";
constexpr UINT kProgressMessage = WM_APP + 1; // wParam: 0..1000
constexpr UINT kReadMessage = WM_APP + 2;
constexpr int kMargin = 8;
constexpr int kRowHeight = 22;
constexpr int kLabelHeight = 16;
constexpr int kButtonWidth = 100;
constexpr int kColumnPadding = 16;

// Only the first call registers the class, with the procedure given then; a failure surfaces when
// the window cannot be created.
void registerClass(WNDPROC procedure) {
    static const bool registered = [&] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_DORVANE));
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        // A system colour used as a class brush is passed plus one, so that colour 0 is not taken
        // for a null brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

// Creates the control with no size, leaving its place to layOut. For a child window the menu
// parameter carries the id, which comes back in the low word of WM_COMMAND's wParam.
HWND child(HWND parent, const char* windowClass, const char* text, DWORD style, int id,
           DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

// A list view has no message for its column count, so its header control is asked instead.
int columnCount(HWND list) {
    return static_cast<int>(SendMessageA(
        reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
}

void fill(HWND list, const TextTable& table) {
    // Painting is off while the rows change, which avoids flicker and speeds up long lists; the
    // end of the function must turn it on again and invalidate the list.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // Columns are rebuilt only when their number differs, so a list must keep the same headers
    // from one call to the next; a changed caption with an equal count would not appear.
    if (columnCount(list) != static_cast<int>(table.Headers.size())) {
        while (columnCount(list) > 0) {
            SendMessageA(list, LVM_DELETECOLUMN, 0, 0);
        }
        for (std::size_t i = 0; i < table.Headers.size(); ++i) {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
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
            // The first cell inserts the row, whose index is taken from iItem while wParam stays
            // 0; the other cells set text in that existing row, whose index goes in wParam. Cell 2
            // of row 3 is thus sent with wParam 3 and iSubItem 2.
            SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA,
                         column == 0 ? 0 : row, reinterpret_cast<LPARAM>(&item));
        }
    }
    for (std::size_t i = 0; i < table.Headers.size(); ++i) {
        const auto column = static_cast<WPARAM>(i);
        // LVSCW_AUTOSIZE measures the cells but not the header, so the header is measured
        // separately and the wider one wins: a header of 40 pixels needs 56 with padding, and
        // cells needing only 30 leave the column at 56.
        const LRESULT header = SendMessageA(list, LVM_GETSTRINGWIDTHA, 0,
                                            reinterpret_cast<LPARAM>(table.Headers[i].c_str())) +
                               kColumnPadding;
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const LRESULT cells = SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0);
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, std::max(header, cells));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// An empty choice is displayed as "all". It has to be the first entry, because choice() reads
// index 0 as no restriction. CB_SETCURSEL sends no CBN_SELCHANGE, so filling a box does not run
// the filter.
HWND makeChoices(HWND parent, int id, const std::vector<std::string>& choices) {
    HWND box = child(parent, WC_COMBOBOXA, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id);
    for (const std::string& choice : choices) {
        SendMessageA(box, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(choice.empty() ? "all" : choice.c_str()));
    }
    SendMessageA(box, CB_SETCURSEL, 0, 0);
    return box;
}

// The chosen entry's text, "" for "all".
std::string choice(HWND box) {
    const auto index = SendMessageA(box, CB_GETCURSEL, 0, 0);
    // Covers both "all" at index 0 and CB_ERR (-1), returned when nothing is selected.
    if (index <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, index, 0)), '\0');
    // One extra character for the terminating null that CB_GETLBTEXT writes; the returned string
    // ends at that null.
    std::vector<char> buffer(text.size() + 1);
    SendMessageA(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

// Trims spaces at both ends, though not tabs: " ab " has first 1 and last 2, giving two
// characters. Text of spaces alone becomes empty, the same as an untouched field.
std::string windowText(HWND window) {
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    std::string result = text.data();
    const auto first = result.find_first_not_of(' ');
    const auto last = result.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : result.substr(first, last - first + 1);
}

// The buffer holds the suggested name on entry and the chosen path on return. Cancelling or a
// dialog failure gives "", which onExport takes as nothing to do.
std::string askSaveFile(HWND owner) {
    char file[MAX_PATH] = "decisions.csv";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // Pairs of caption and pattern, ended by an empty string: the written null closes the last
    // pattern and the literal's own null ends the list.
    dialog.lpstrFilter = "CSV files (*.csv)\0*.csv\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrDefExt = "csv";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    return GetSaveFileNameA(&dialog) ? std::string(file) : std::string();
}

} // namespace

Win32HistoryWindow::Win32HistoryWindow(std::filesystem::path logFolder,
                                       std::function<PlaySettings()> settingsNow,
                                       NumberFormat format)
    : m_logFolder(std::move(logFolder)), m_settingsNow(std::move(settingsNow)), m_format(format),
      m_history(std::make_shared<DecisionHistory>()) {
    registerClass(windowProcedure);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    // Grows the wanted client area to the outer size. The left and top edges turn negative, which
    // is why the differences are passed on below.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    m_window = CreateWindowExA(0, kClassName, "History", style, CW_USEDEFAULT, CW_USEDEFAULT,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr) {
        throw std::runtime_error("the history window cannot be created");
    }
    // Until this line messages go to the default procedure, so handle() can rely on m_window being
    // set.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The default way to ask for a file; onExport calls whatever is set here at that moment.
    AskExportFile = [this] { return askSaveFile(m_window); };
    // A negative height asks for the character height rather than the cell height. The controls
    // share this one font, so it must outlive them.
    m_font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         "Tahoma");
    const char* captions[] = {"&From", "&To", "T&able", "&Verdict", "&Rule", "A&ction"};
    // The caption ids run on from FirstLabel in the order of this array; layOut pairs them with
    // its own arrays by the same index, so the orders must match.
    for (int i = 0; i < 6; ++i) {
        child(m_window, "STATIC", captions[i], SS_RIGHT, FirstLabel + i);
    }
    child(m_window, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, From, WS_EX_CLIENTEDGE);
    child(m_window, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, To, WS_EX_CLIENTEDGE);
    // The cue text must be a wide string even for a window made with the A functions; TRUE keeps
    // it visible while the empty field has the focus.
    SendMessageA(control(From), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"YYYY-MM-DD"));
    SendMessageA(control(To), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"YYYY-MM-DD"));
    // Only "all" for now; onRead adds the tables found in the logs.
    makeChoices(m_window, Table, {""});
    makeChoices(m_window, Verdict, {"", "kept", "rejected"});
    makeChoices(m_window, Rule, historyRuleChoices());
    makeChoices(m_window, Action, historyActionChoices());
    child(m_window, PROGRESS_CLASSA, "", 0, Progress);
    // The range matches the thousandths that the worker posts.
    SendMessageA(control(Progress), PBM_SETRANGE32, 0, 1000);
    child(m_window, "STATIC", "", SS_LEFT, Summary);
    child(m_window, "BUTTON", "Re&load", BS_PUSHBUTTON | WS_TABSTOP, Reload);
    child(m_window, "STATIC", "", SS_LEFT, FilterError);
    for (const Control list : {Totals, Rows}) {
        HWND view = child(m_window, WC_LISTVIEWA, "",
                          LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP, list,
                          WS_EX_CLIENTEDGE);
        // A zero mask means that lParam replaces the whole extended style.
        SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    }
    child(m_window, "STATIC", "", SS_LEFT, WhatIf);
    child(m_window, "STATIC", "", SS_LEFT, Shown);
    // A read-only edit rather than a static, so a long path can be scrolled, selected and copied.
    child(m_window, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL, ExportStatus);
    child(m_window, "BUTTON", "&Export CSV...", BS_PUSHBUTTON | WS_TABSTOP, ExportCsv);
    // Reaches the children that exist by now; a control created after this loop would keep the
    // system font.
    for (HWND control = GetWindow(m_window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    layOut();
    // Fills the lists from the empty history made above. This already calls m_settingsNow, so the
    // function passed in must be usable during construction.
    applyFilter();
}

// The order matters: the worker uses this object and posts to its window, so it is joined first.
// Clearing the pointer then keeps messages sent during destruction out of handle(), and the font
// goes last, once no control uses it.
Win32HistoryWindow::~Win32HistoryWindow() {
    stopWorker();
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    DeleteObject(m_font);
}

// The flag reaches the reader as the false its progress callback returns, so the join can last
// until the reader next reports and stops. A cancelled read leaves no result and posts no
// completion message.
void Win32HistoryWindow::stopWorker() {
    if (m_worker.joinable()) {
        m_cancel = true;
        m_worker.join();
    }
}

void Win32HistoryWindow::show() {
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
    // The logs are read on the first showing only; later ones reuse the history until Reload is
    // pressed. During a read nothing is done here, because onRead will refilter anyway.
    if (!m_readOnce) {
        reload();
    } else if (!reading()) {
        // The settings may have changed since: the what-if line follows them.
        applyFilter();
    }
}

void Win32HistoryWindow::hide() {
    ShowWindow(m_window, SW_HIDE);
}

bool Win32HistoryWindow::isVisible() const {
    return IsWindowVisible(m_window) != FALSE;
}

void Win32HistoryWindow::reload() {
    // One read at a time: assigning a new std::thread over one not yet joined would terminate the
    // program.
    if (reading()) {
        return;
    }
    // Set when the read starts, not when it ends, so showing the window again meanwhile does not
    // count as a first showing.
    m_readOnce = true;
    // Must be cleared before the thread starts, or the new read could see an old cancellation.
    m_cancel = false;
    SendMessageA(control(Progress), PBM_SETPOS, 0, 0);
    SetWindowTextA(control(Summary), "Reading the decision logs...");
    // Both buttons stay off until onRead. The filters stay usable, since the worker builds a
    // separate history and leaves m_history alone.
    EnableWindow(control(Reload), FALSE);
    EnableWindow(control(ExportCsv), FALSE);
    // The worker touches no control: it posts its progress, and leaves its result for this
    // thread to take when told.
    m_worker = std::thread([this] {
        auto history = std::make_unique<DecisionHistory>(
            readDecisionHistory(m_logFolder, [this](std::uintmax_t done, std::uintmax_t total) {
                // Thousandths, multiplied before dividing because the division drops fractions:
                // 250 of 2000 gives 125, where 250 / 2000 first would give 0. A total of 0 counts
                // as complete and avoids a division by zero.
                const auto value = total == 0 ? 1000 : done * 1000 / total;
                PostMessageA(m_window, kProgressMessage, static_cast<WPARAM>(value), 0);
                return !m_cancel.load();
            }));
        if (!m_cancel.load()) {
            {
                // The result is stored before the message is posted, so onRead finds it when the
                // message arrives.
                const std::lock_guard lock(m_resultMutex);
                m_result = std::move(history);
            }
            PostMessageA(m_window, kReadMessage, 0, 0);
        }
    });
}

void Win32HistoryWindow::onRead() {
    {
        const std::lock_guard lock(m_resultMutex);
        // Moving the result out empties it, so a repeated message stops here instead of joining a
        // thread that has already been joined.
        if (!m_result) {
            return;
        }
        m_history = std::move(m_result);
    }
    // The worker posts as its last act, so this wait is short; it also frees m_worker for the next
    // reload.
    m_worker.join();
    SendMessageA(control(Progress), PBM_SETPOS, 1000, 0);
    SetWindowTextA(control(Summary), historyReadSummary(*m_history).c_str());
    EnableWindow(control(Reload), TRUE);
    EnableWindow(control(ExportCsv), TRUE);

    HWND table = control(Table);
    // Remembered by name, since a new read can shift the positions in the list.
    const std::string chosen = choice(table);
    SendMessageA(table, CB_RESETCONTENT, 0, 0);
    SendMessageA(table, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("all"));
    // A sorted copy, which leaves the history's own order as it was read.
    std::vector<std::string> tables = m_history->Tables;
    std::sort(tables.begin(), tables.end());
    int selected = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SendMessageA(table, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tables[i].c_str()));
        if (tables[i] == chosen) {
            // "all" occupies index 0, so the table at sorted position 2 is entry 3. A table that
            // is gone leaves selected at 0 and the filter falls back to "all".
            selected = static_cast<int>(i) + 1;
        }
    }
    SendMessageA(table, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    applyFilter();
    // Called last, after the new history has been put in place and the filter run.
    if (HistoryRead) {
        HistoryRead();
    }
}

// Rebuilds the filter from the controls each time, so it keeps no filter state of its own and can
// be called after any change.
void Win32HistoryWindow::applyFilter() {
    HistoryFilter filter;
    filter.From = windowText(control(From));
    filter.To = windowText(control(To));
    filter.Table = choice(control(Table));
    const std::string verdict = choice(control(Verdict));
    // For "all" Kept is left untouched; otherwise "kept" sets it true and "rejected" false.
    if (!verdict.empty()) {
        filter.Kept = verdict == "kept";
    }
    setHistoryRule(filter, choice(control(Rule)));
    setHistoryAction(filter, choice(control(Action)));
    try {
        // If filterHistory throws, the assignment does not happen, and m_selected and the lists
        // keep their earlier contents.
        m_selected = filterHistory(*m_history, filter);
        SetWindowTextA(control(FilterError), "");
    } catch (const std::invalid_argument& error) {
        // A bound being typed shows why nothing changed rather than an empty list.
        SetWindowTextA(control(FilterError), (std::string(error.what()) + " (YYYY-MM-DD)").c_str());
        return;
    }
    // The totals cover the whole selection, whereas the list below is limited to kShownRows.
    fill(control(Totals), historyTotalsTable(totalHistory(*m_history, m_selected), m_format));
    fill(control(Rows), historyRowsTable(*m_history, m_selected, kShownRows, m_format));
    const std::string shown = m_selected.size() > kShownRows
                                  ? "The newest " + groupedCount(kShownRows) + " of " +
                                        groupedCount(m_selected.size()) + " decisions:"
                                  : groupedCount(m_selected.size()) + " decisions, newest first:";
    SetWindowTextA(control(Shown), shown.c_str());
    // Asked for on every run, so the what-if line follows the current settings.
    const PlaySettings now = m_settingsNow();
    // The leading :: picks the free function; inside the class, plain WhatIf names the control's
    // id.
    SetWindowTextA(control(WhatIf), whatIfText(::WhatIf(*m_history, m_selected, now), now,
                                               recordedMinStrength(*m_history, m_selected))
                                        .c_str());
}

// Writes the whole selection, including decisions beyond the rows listed. An empty error text
// means success; a cancelled dialog leaves the previous status standing.
void Win32HistoryWindow::onExport() {
    const std::string file = AskExportFile ? AskExportFile() : std::string();
    if (file.empty()) {
        return;
    }
    const std::string error = exportHistoryCsv(file, *m_history, m_selected);
    SetWindowTextA(
        control(ExportStatus),
        (error.empty() ? groupedCount(m_selected.size()) + " decisions exported to " + file : error)
            .c_str());
}

void Win32HistoryWindow::layOut() {
    RECT client;
    GetClientRect(m_window, &client);
    const int width = static_cast<int>(client.right) - 2 * kMargin;
    const int height = static_cast<int>(client.bottom);
    // The filter row: caption and control, six times.
    const int widths[] = {90, 90, 170, 90, 110, 90};
    const int captionWidths[] = {34, 24, 36, 44, 30, 40};
    const Control controls[] = {From, To, Table, Verdict, Rule, Action};
    // Each caption is followed by 4 pixels and each field by the margin: the first caption starts
    // at 8, its field at 46 and the next caption at 144. The sizes are fixed, so the row ends at
    // 920 however wide the window is.
    int left = kMargin;
    for (int i = 0; i < 6; ++i) {
        MoveWindow(control(static_cast<Control>(FirstLabel + i)), left, kMargin + 4,
                   captionWidths[i], kLabelHeight, TRUE);
        left += captionWidths[i] + 4;
        // A drop-down list's height includes its open list.
        const int controlHeight = i < 2 ? kRowHeight : 200;
        MoveWindow(control(controls[i]), left, kMargin, widths[i], controlHeight, TRUE);
        left += widths[i] + kMargin;
    }
    // From here top walks down the rows, starting at 38 and reaching 178 for the decision list; a
    // new row shifts everything after it.
    int top = kMargin + kRowHeight + kMargin;
    MoveWindow(control(Progress), kMargin, top, 240, kRowHeight - 4, TRUE);
    MoveWindow(control(Summary), kMargin + 248, top + 2, width - 248 - kButtonWidth - kMargin,
               kLabelHeight, TRUE);
    MoveWindow(control(Reload), kMargin + width - kButtonWidth, top - 2, kButtonWidth,
               kRowHeight + 2, TRUE);
    top += kRowHeight + 2;
    MoveWindow(control(FilterError), kMargin, top, width, kLabelHeight, TRUE);
    top += kLabelHeight + 4;
    MoveWindow(control(Totals), kMargin, top, width, 48, TRUE);
    top += 48 + kMargin;
    MoveWindow(control(WhatIf), kMargin, top, width, kLabelHeight, TRUE);
    top += kLabelHeight + 4;
    MoveWindow(control(Shown), kMargin, top, width, kLabelHeight, TRUE);
    top += kLabelHeight + 4;
    const int bottomRow = height - kMargin - kRowHeight;
    // The list takes the height left above the bottom row: a client height of 600 puts that row at
    // 570 and gives the list 384. Below 256 the minimum of 40 applies and the list overlaps the
    // bottom row.
    MoveWindow(control(Rows), kMargin, top, width, std::max(40, bottomRow - kMargin - top), TRUE);
    MoveWindow(control(ExportStatus), kMargin, bottomRow + 4, width - kButtonWidth - kMargin,
               kLabelHeight, TRUE);
    MoveWindow(control(ExportCsv), kMargin + width - kButtonWidth, bottomRow, kButtonWidth,
               kRowHeight, TRUE);
}

LRESULT CALLBACK Win32HistoryWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    auto* self = reinterpret_cast<Win32HistoryWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // No pointer is stored during creation or once the destructor has cleared it.
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Win32HistoryWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kProgressMessage:
        SendMessageA(control(Progress), PBM_SETPOS, wParam, 0);
        return 0;
    case kReadMessage:
        onRead();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case From:
        case To:
            // Dates are applied on leaving the field, so a half-typed one is not parsed at every
            // keystroke.
            if (HIWORD(wParam) == EN_KILLFOCUS) {
                applyFilter();
            }
            return 0;
        case Table:
        case Verdict:
        case Rule:
        case Action:
            // The box already holds the new selection when this notification arrives, so choice()
            // reads the right entry.
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                applyFilter();
            }
            return 0;
        case Reload:
            reload();
            return 0;
        case ExportCsv:
            onExport();
            return 0;
        case IDOK: // Enter in a date field, through the program's dialog keys
            applyFilter();
            return 0;
        case IDCANCEL: // Escape
            hide();
            return 0;
        default:
            break;
        }
        break;
    case WM_SIZE:
        layOut();
        return 0;
    case WM_CLOSE:
        // Returning 0 keeps the default handling from destroying the window, which m_window still
        // refers to and show() needs again.
        hide();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}
