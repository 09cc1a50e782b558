#include "gui-win32/Win32SettingsDialog.h"

#include "gui-win32/DialogLayout.h"
#include "gui-win32/Win32CompanionWindow.h"
#include "gui-win32/Win32KeepChart.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32SettingsResources.h"
#include "presenters/ControlFeedback.h"
#include "settings/SettingsForm.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace {

constexpr UINT_PTR kPointerTimer = 1;
constexpr UINT kPointerTimerMs = 100;
constexpr COLORREF kHelpPanelColour = RGB(255, 255, 225);
constexpr const char* kStrengthHint =
    "Handstrength in percent where 100% is the best out of the 169 possible starting hands.";

// Combo boxes are given the height of their opened list; the closed box sizes itself.
constexpr int kListHeight = 220;

constexpr ControlPlace kLayout[] = {
    {IDC_SETTINGS_PAGECONTROL1, 0, 0, 360, 313},
    {IDC_SETTINGS_BUTTON1, 0, 316, 360, 25},
    {IDC_SETTINGS_HELPTEXT, 364, 0, 151, 320},
    // "Hand Selection"
    {IDC_SETTINGS_GROUPBOX1, 5, 26, 350, 58},
    {IDC_SETTINGS_LABEL1, 12, 50, 20, 14},
    {IDC_SETTINGS_TRACKBAR1, 32, 42, 200, 36},
    {IDC_SETTINGS_LABEL2, 236, 50, 30, 14},
    {IDC_SETTINGS_BITBTN1, 270, 46, 38, 23},
    {IDC_SETTINGS_KEEPCHART, 310, 46, 38, 23},
    {IDC_SETTINGS_GROUPBOX2, 5, 88, 350, 76},
    {IDC_SETTINGS_CBOX_SUITED1, 12, 108, 286, 18},
    {IDC_SETTINGS_DD_SUITEDHIGHCARD, 306, 106, 42, kListHeight},
    {IDC_SETTINGS_CBOX_SUITED2, 12, 135, 286, 18},
    {IDC_SETTINGS_DD_SUITEDKICKER, 306, 133, 42, kListHeight},
    {IDC_SETTINGS_GROUPBOX3, 5, 168, 350, 76},
    {IDC_SETTINGS_CBOX_CONN1, 12, 188, 286, 18},
    {IDC_SETTINGS_DD_CONNHIGHCARD, 306, 186, 42, kListHeight},
    {IDC_SETTINGS_LABEL3, 12, 217, 286, 14},
    {IDC_SETTINGS_DD_CONNGAP, 306, 213, 42, kListHeight},
    {IDC_SETTINGS_GROUPBOX4, 5, 248, 350, 52},
    {IDC_SETTINGS_CBOX_POCKET, 12, 268, 156, 18},
    {IDC_SETTINGS_DD_POCKET, 170, 266, 56, kListHeight},
    {IDC_SETTINGS_LABEL4, 232, 270, 60, 14},
    // "Misc. Settings"
    {IDC_SETTINGS_GROUPBOX5, 5, 26, 350, 50},
    {IDC_SETTINGS_LABEL5, 12, 49, 44, 14},
    {IDC_SETTINGS_RESPMIN, 58, 45, 48, 21},
    {IDC_SETTINGS_LABEL6, 112, 49, 22, 14},
    {IDC_SETTINGS_RESPMAX, 134, 45, 48, 21},
    {IDC_SETTINGS_LABEL7, 188, 49, 60, 14},
    {IDC_SETTINGS_GROUPBOX6, 5, 80, 350, 76},
    {IDC_SETTINGS_LABEL8, 12, 104, 84, 14},
    {IDC_SETTINGS_DELAYPREFLOP, 98, 100, 48, 21},
    {IDC_SETTINGS_LABEL9, 12, 130, 84, 14},
    {IDC_SETTINGS_DELAYPOSTFLOP, 98, 126, 48, 21},
    {IDC_SETTINGS_GROUPBOX7, 5, 160, 350, 52},
    {IDC_SETTINGS_BUTTON3, 12, 180, 96, 24},
    {IDC_SETTINGS_BUTTON2, 114, 180, 96, 24},
};

constexpr std::array<int, 21> kHandSelectionPage = {
    IDC_SETTINGS_TRACKBAR1VALUE,  IDC_SETTINGS_KEEPCHART,
    IDC_SETTINGS_GROUPBOX1,       IDC_SETTINGS_LABEL1,
    IDC_SETTINGS_TRACKBAR1,       IDC_SETTINGS_LABEL2,
    IDC_SETTINGS_BITBTN1,         IDC_SETTINGS_GROUPBOX2,
    IDC_SETTINGS_CBOX_SUITED1,    IDC_SETTINGS_DD_SUITEDHIGHCARD,
    IDC_SETTINGS_CBOX_SUITED2,    IDC_SETTINGS_DD_SUITEDKICKER,
    IDC_SETTINGS_GROUPBOX3,       IDC_SETTINGS_CBOX_CONN1,
    IDC_SETTINGS_DD_CONNHIGHCARD, IDC_SETTINGS_LABEL3,
    IDC_SETTINGS_DD_CONNGAP,      IDC_SETTINGS_GROUPBOX4,
    IDC_SETTINGS_CBOX_POCKET,     IDC_SETTINGS_DD_POCKET,
    IDC_SETTINGS_LABEL4};
// The note line shows only while it has a note (showNote).
constexpr std::array<int, 15> kMiscPage = {
    IDC_SETTINGS_KEEPONTOP,    IDC_SETTINGS_GROUPBOX5, IDC_SETTINGS_LABEL5,
    IDC_SETTINGS_RESPMIN,      IDC_SETTINGS_LABEL6,    IDC_SETTINGS_RESPMAX,
    IDC_SETTINGS_LABEL7,       IDC_SETTINGS_GROUPBOX6, IDC_SETTINGS_LABEL8,
    IDC_SETTINGS_DELAYPREFLOP, IDC_SETTINGS_LABEL9,    IDC_SETTINGS_DELAYPOSTFLOP,
    IDC_SETTINGS_GROUPBOX7,    IDC_SETTINGS_BUTTON3,   IDC_SETTINGS_BUTTON2};

struct ElementName {
    int Id;
    std::string_view Name;
};
// The elements the help panel knows, innermost first: a control before the frame it lies
// in, so that the pointer over a control finds the control.
constexpr ElementName kElements[] = {
    {IDC_SETTINGS_LABEL1, "Label1"},
    {IDC_SETTINGS_TRACKBAR1, "TrackBar1"},
    {IDC_SETTINGS_LABEL2, "Label2"},
    {IDC_SETTINGS_BITBTN1, "BitBtn1"},
    {IDC_SETTINGS_CBOX_SUITED1, "cbox_suited1"},
    {IDC_SETTINGS_DD_SUITEDHIGHCARD, "dd_suitedhighcard"},
    {IDC_SETTINGS_CBOX_SUITED2, "cbox_suited2"},
    {IDC_SETTINGS_DD_SUITEDKICKER, "dd_suitedkicker"},
    {IDC_SETTINGS_CBOX_CONN1, "cbox_conn1"},
    {IDC_SETTINGS_DD_CONNHIGHCARD, "dd_connhighcard"},
    {IDC_SETTINGS_LABEL3, "Label3"},
    {IDC_SETTINGS_DD_CONNGAP, "dd_conngap"},
    {IDC_SETTINGS_CBOX_POCKET, "cbox_pocket"},
    {IDC_SETTINGS_DD_POCKET, "dd_pocket"},
    {IDC_SETTINGS_LABEL4, "Label4"},
    {IDC_SETTINGS_LABEL5, "Label5"},
    {IDC_SETTINGS_RESPMIN, "respmin"},
    {IDC_SETTINGS_LABEL6, "Label6"},
    {IDC_SETTINGS_RESPMAX, "respmax"},
    {IDC_SETTINGS_LABEL7, "Label7"},
    {IDC_SETTINGS_LABEL8, "Label8"},
    {IDC_SETTINGS_DELAYPREFLOP, "DelayPreFlop"},
    {IDC_SETTINGS_LABEL9, "Label9"},
    {IDC_SETTINGS_DELAYPOSTFLOP, "DelayPostFlop"},
    {IDC_SETTINGS_BUTTON3, "Button3"},
    {IDC_SETTINGS_BUTTON2, "Button2"},
    {IDC_SETTINGS_BUTTON1, "Button1"},
    {IDC_SETTINGS_HELPTEXT, "HelpText"},
    {IDC_SETTINGS_GROUPBOX1, "GroupBox1"},
    {IDC_SETTINGS_GROUPBOX2, "GroupBox2"},
    {IDC_SETTINGS_GROUPBOX3, "GroupBox3"},
    {IDC_SETTINGS_GROUPBOX4, "GroupBox4"},
    {IDC_SETTINGS_GROUPBOX5, "GroupBox5"},
    {IDC_SETTINGS_GROUPBOX6, "GroupBox6"},
    {IDC_SETTINGS_GROUPBOX7, "GroupBox7"},
    {IDC_SETTINGS_PAGECONTROL1, "PageControl1"},
};

constexpr std::array<int, 4> kNumberFields = {IDC_SETTINGS_RESPMIN, IDC_SETTINGS_RESPMAX,
                                              IDC_SETTINGS_DELAYPREFLOP,
                                              IDC_SETTINGS_DELAYPOSTFLOP};

NumberFieldBounds boundsOf(int field) {
    switch (field) {
    case IDC_SETTINGS_RESPMIN:
        return kResponseMinBounds;
    case IDC_SETTINGS_RESPMAX:
        return kResponseMaxBounds;
    default:
        return kRefreshDelayBounds;
    }
}

template <std::size_t N>
void fillList(HWND dialog, int id, const std::array<std::string_view, N>& entries) {
    for (const std::string_view entry : entries) {
        const std::string text(entry);
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

std::string controlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

int listPosition(HWND dialog, int id) {
    const auto position = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return position == CB_ERR ? kNoSelection : static_cast<int>(position);
}

} // namespace

Win32SettingsDialog::Win32SettingsDialog(SettingsDialogModel& model, NicknameStore& nicknames,
                                         IMessageBox& messages, Win32RankChart& rankChart,
                                         NumberFormat format)
    : m_model(model), m_nicknames(nicknames), m_messages(messages), m_rankChart(rankChart),
      m_format(format), m_keepChart(std::make_unique<Win32KeepChart>(format)),
      m_numberCharacters(numberFieldCharacters(format)) {
    m_window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SETTINGS),
                                  nullptr, dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (m_window == nullptr) {
        throw std::runtime_error("the settings dialog cannot be created");
    }
    m_helpBrush = CreateSolidBrush(kHelpPanelColour);
    applyDialogLayout(m_window, kClientWidth, kClientHeight, kLayout);
    prepareControls();
    m_presenter.showValues(m_model.values());
    Confirm = [this](const std::string& question) {
        return MessageBoxA(m_window, question.c_str(), "Dorvane", MB_YESNO | MB_DEFBUTTON2) ==
               IDYES;
    };
}

Win32SettingsDialog::~Win32SettingsDialog() {
    SetWindowLongPtrA(m_window, DWLP_USER, 0);
    DestroyWindow(m_hint);
    DestroyWindow(m_window);
    DeleteObject(m_helpBrush);
    DeleteObject(m_pageBrush);
}

HBRUSH Win32SettingsDialog::pageBackground(HWND control, HDC dc) {
    HWND tabs = GetDlgItem(m_window, IDC_SETTINGS_PAGECONTROL1);
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    if (control == GetDlgItem(m_window, IDC_SETTINGS_HELPTEXT) ||
        (lstrcmpiA(className, "Static") != 0 && lstrcmpiA(className, "Button") != 0 &&
         lstrcmpiA(className, TRACKBAR_CLASSA) != 0)) {
        return nullptr;
    }
    RECT page{};
    RECT area{};
    GetWindowRect(tabs, &page);
    GetWindowRect(control, &area);
    RECT overlap{};
    if (!IntersectRect(&overlap, &page, &area) || !EqualRect(&overlap, &area)) {
        return nullptr; // the Save / Close line, below the page
    }
    HBRUSH brush = pageBrush();
    SetBkColor(dc, m_pageColour);
    return brush;
}

HBRUSH Win32SettingsDialog::pageBrush() {
    if (m_pageBrush != nullptr) {
        return m_pageBrush;
    }
    // The colour the tab control paints in the middle of its page area (a theme's page is one
    // colour; without a theme it is the dialog's face).
    HWND tabs = GetDlgItem(m_window, IDC_SETTINGS_PAGECONTROL1);
    RECT size{};
    GetClientRect(tabs, &size);
    RECT inside = size;
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
    HDC screen = GetDC(tabs);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture =
        CreateCompatibleBitmap(screen, std::max(1L, size.right), std::max(1L, size.bottom));
    HGDIOBJ previous = SelectObject(memory, picture);
    FillRect(memory, &size, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageA(tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF colour =
        GetPixel(memory, (inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2);
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(tabs, screen);
    m_pageColour = colour == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : colour;
    m_pageBrush = CreateSolidBrush(m_pageColour);
    return m_pageBrush;
}

void Win32SettingsDialog::forgetPageColour() {
    DeleteObject(m_pageBrush);
    m_pageBrush = nullptr;
}

void Win32SettingsDialog::paintBackground(HDC dc) {
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // The page's face under the frames too, which let their parent's background through.
    HWND tabs = GetDlgItem(m_window, IDC_SETTINGS_PAGECONTROL1);
    RECT page{};
    GetWindowRect(tabs, &page);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&page), 2);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    FillRect(dc, &page, pageBrush());
}

void Win32SettingsDialog::prepareControls() {
    HWND tabs = GetDlgItem(m_window, IDC_SETTINGS_PAGECONTROL1);
    const char* const pages[] = {"Hand Selection", "Misc. Settings"};
    for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(pages[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    fillList(m_window, IDC_SETTINGS_DD_SUITEDHIGHCARD, kHighCardListEntries);
    fillList(m_window, IDC_SETTINGS_DD_SUITEDKICKER, kKickerListEntries);
    fillList(m_window, IDC_SETTINGS_DD_CONNHIGHCARD, kHighCardListEntries);
    fillList(m_window, IDC_SETTINGS_DD_CONNGAP, kGapListEntries);
    fillList(m_window, IDC_SETTINGS_DD_POCKET, kPocketListEntries);

    HWND slider = GetDlgItem(m_window, IDC_SETTINGS_TRACKBAR1);
    SendMessageA(slider, TBM_SETRANGEMIN, FALSE, kMinHandStrengthLow);
    SendMessageA(slider, TBM_SETRANGEMAX, TRUE, kMinHandStrengthHigh);
    SendMessageA(slider, TBM_SETTICFREQ, 10, 0);
    // The hover hint; the position while dragging is the slider's own tooltip.
    m_hint = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(slider);
    tool.lpszText = const_cast<char*>(kStrengthHint);
    SendMessageA(m_hint, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));

    makeFeedbackLabels();
    for (const int field : kNumberFields) {
        SetWindowSubclass(GetDlgItem(m_window, field), numberFieldProcedure, 1,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    showPage(0);
}

void Win32SettingsDialog::show() {
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
    // The default button has the focus, as Enter presses it.
    SetFocus(GetDlgItem(m_window, IDC_SETTINGS_BUTTON1));
    SetTimer(m_window, kPointerTimer, kPointerTimerMs, nullptr);
}

bool Win32SettingsDialog::isVisible() const {
    return IsWindowVisible(m_window) != FALSE;
}

void Win32SettingsDialog::showPage(int page) {
    SendDlgItemMessageA(m_window, IDC_SETTINGS_PAGECONTROL1, TCM_SETCURSEL,
                        static_cast<WPARAM>(page), 0);
    for (const int id : kHandSelectionPage) {
        ShowWindow(GetDlgItem(m_window, id), page == 0 ? SW_SHOW : SW_HIDE);
    }
    for (const int id : kMiscPage) {
        ShowWindow(GetDlgItem(m_window, id), page == 1 ? SW_SHOW : SW_HIDE);
    }
    showNote();
}

void Win32SettingsDialog::showNote() {
    HWND note = GetDlgItem(m_window, IDC_SETTINGS_NUMBERFIELDNOTE);
    const bool misc =
        SendDlgItemMessageA(m_window, IDC_SETTINGS_PAGECONTROL1, TCM_GETCURSEL, 0, 0) == 1;
    ShowWindow(note, misc && GetWindowTextLengthA(note) > 0 ? SW_SHOW : SW_HIDE);
}

void Win32SettingsDialog::pointerAt(POINT client) {
    for (const ElementName& element : kElements) {
        HWND control = GetDlgItem(m_window, element.Id);
        if (control == nullptr || !IsWindowVisible(control)) {
            continue;
        }
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&place), 2);
        if (PtInRect(&place, client)) {
            setHelpText(helpTextOf(element.Name, "\r\n"));
            return;
        }
    }
    setHelpText({});
}

void Win32SettingsDialog::pointerMoved() {
    POINT pointer;
    if (!GetCursorPos(&pointer) || (pointer.x == m_lastPointer.x && pointer.y == m_lastPointer.y)) {
        return;
    }
    m_lastPointer = pointer;
    HWND under = WindowFromPoint(pointer);
    if (under != m_window && !IsChild(m_window, under)) {
        setHelpText({});
        return;
    }
    ScreenToClient(m_window, &pointer);
    pointerAt(pointer);
}

void Win32SettingsDialog::setHelpText(const std::string& text) {
    if (text != m_helpText) {
        m_helpText = text;
        SetDlgItemTextA(m_window, IDC_SETTINGS_HELPTEXT, text.c_str());
    }
}

void Win32SettingsDialog::onSaveAndClose() {
    if (m_presenter.saveAndClose()) {
        hide();
    }
}

void Win32SettingsDialog::hide() {
    KillTimer(m_window, kPointerTimer);
    ShowWindow(m_window, SW_HIDE);
    m_keepChart->hide();
}

void Win32SettingsDialog::onKeepChart() {
    showKeptHands();
    placeBeside(m_keepChart->window(), m_window, m_mainWindow, {m_rankChart.window()});
    m_keepChart->show();
}

void Win32SettingsDialog::showKeptHands() {
    // A field being typed keeps the value in force, as the monitors see it.
    m_keepChart->showSettings(
        playSettingsFromValues(m_model.values(), m_format, currentPlaySettings()));
}

void Win32SettingsDialog::onDefaultSettings() {
    m_presenter.defaultSettings();
}

void Win32SettingsDialog::onResetNicknames() {
    if (!Confirm || !Confirm(std::string(kForgetNicknameQuestion))) {
        return;
    }
    const std::string refused = forgetNickname(m_nicknames);
    if (!refused.empty()) {
        m_messages.showMessage(refused);
    }
}

void Win32SettingsDialog::makeFeedbackLabels() {
    const auto font = SendMessageA(m_window, WM_GETFONT, 0, 0);
    const auto make = [&](int id, RECT units, const char* windowClass, const char* text,
                          DWORD style) {
        MapDialogRect(m_window, &units);
        HWND made = CreateWindowExA(0, windowClass, text, WS_CHILD | style, units.left, units.top,
                                    units.right - units.left, units.bottom - units.top, m_window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    GetModuleHandleA(nullptr), nullptr);
        SendMessageA(made, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    };
    // On the slider group's title line, right-aligned: the dialog's fixed size leaves no room
    // for a line of its own. "Keep Dorvane on top" and the note go under the "Reset / Defaults"
    // group.
    RECT group{};
    GetWindowRect(GetDlgItem(m_window, IDC_SETTINGS_GROUPBOX1), &group);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&group), 2);
    RECT caption{0, 0, 90, 9};
    MapDialogRect(m_window, &caption);
    const int width = caption.right;
    HWND slider =
        CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_RIGHT, group.right - width - 6, group.top,
                        width, caption.bottom, m_window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SETTINGS_TRACKBAR1VALUE)),
                        GetModuleHandleA(nullptr), nullptr);
    SendMessageA(slider, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    make(IDC_SETTINGS_KEEPONTOP, RECT{6, 146, 96, 158}, "BUTTON", "Keep Dorvane on top",
         BS_AUTOCHECKBOX | WS_TABSTOP);
    make(IDC_SETTINGS_NUMBERFIELDNOTE, RECT{6, 162, 234, 192}, "STATIC", "", 0);
}

void Win32SettingsDialog::showKeepOnTop(bool on) {
    CheckDlgButton(m_window, IDC_SETTINGS_KEEPONTOP, on ? BST_CHECKED : BST_UNCHECKED);
}

void Win32SettingsDialog::showStrengthCaption() {
    const auto position =
        static_cast<int>(SendDlgItemMessageA(m_window, IDC_SETTINGS_TRACKBAR1, TBM_GETPOS, 0, 0));
    SetDlgItemTextA(m_window, IDC_SETTINGS_TRACKBAR1VALUE,
                    minHandStrengthCaption(position).c_str());
}

void Win32SettingsDialog::putNumberText(int id, const std::string& text) {
    const PlaySettings& inForce = m_model.InForce();
    const long double value = id == IDC_SETTINGS_RESPMIN        ? inForce.ResponseMin
                              : id == IDC_SETTINGS_RESPMAX      ? inForce.ResponseMax
                              : id == IDC_SETTINGS_DELAYPREFLOP ? inForce.RefreshPreFlop
                                                                : inForce.RefreshPostFlop;
    const NumberFieldOutcome outcome = settleNumberField(text, boundsOf(id), m_format, value);
    if (outcome.Text != controlText(m_window, id)) {
        SetDlgItemTextA(m_window, id, outcome.Text.c_str());
    }
    // The cue banner takes UTF-16; the value in force is digits and a separator.
    const std::wstring placeholder(outcome.Placeholder.begin(), outcome.Placeholder.end());
    SendDlgItemMessageW(m_window, id, EM_SETCUEBANNER, TRUE,
                        reinterpret_cast<LPARAM>(placeholder.c_str()));
    // The last field the rules changed keeps its note until it settles unchanged.
    if (!outcome.Note.empty()) {
        m_noteField = id;
        std::string note;
        for (const auto& [control, name] : kElements) {
            if (control == id) {
                note = std::string(numberFieldCaption(name)) + ": " + outcome.Note;
            }
        }
        SetDlgItemTextA(m_window, IDC_SETTINGS_NUMBERFIELDNOTE, note.c_str());
    } else if (m_noteField == id) {
        m_noteField = 0;
        SetDlgItemTextA(m_window, IDC_SETTINGS_NUMBERFIELDNOTE, "");
    }
    showNote();
}

void Win32SettingsDialog::putValues(const SettingsValues& values) {
    SendDlgItemMessageA(m_window, IDC_SETTINGS_TRACKBAR1, TBM_SETPOS, TRUE,
                        std::clamp(values.TrackBar1, kMinHandStrengthLow, kMinHandStrengthHigh));
    showStrengthCaption();
    CheckDlgButton(m_window, IDC_SETTINGS_CBOX_SUITED1, values.cbox_suited1 ? BST_CHECKED : 0);
    CheckDlgButton(m_window, IDC_SETTINGS_CBOX_SUITED2, values.cbox_suited2 ? BST_CHECKED : 0);
    CheckDlgButton(m_window, IDC_SETTINGS_CBOX_CONN1, values.cbox_conn1 ? BST_CHECKED : 0);
    CheckDlgButton(m_window, IDC_SETTINGS_CBOX_POCKET, values.cbox_pocket ? BST_CHECKED : 0);
    const std::pair<int, int> lists[] = {{IDC_SETTINGS_DD_SUITEDHIGHCARD, values.dd_suitedhighcard},
                                         {IDC_SETTINGS_DD_SUITEDKICKER, values.dd_suitedkicker},
                                         {IDC_SETTINGS_DD_CONNHIGHCARD, values.dd_connhighcard},
                                         {IDC_SETTINGS_DD_CONNGAP, values.dd_conngap},
                                         {IDC_SETTINGS_DD_POCKET, values.dd_pocket}};
    for (const auto& [id, position] : lists) {
        SendDlgItemMessageA(m_window, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    }
    putNumberText(IDC_SETTINGS_RESPMIN, values.respmin);
    putNumberText(IDC_SETTINGS_RESPMAX, values.respmax);
    putNumberText(IDC_SETTINGS_DELAYPREFLOP, values.DelayPreFlop);
    putNumberText(IDC_SETTINGS_DELAYPOSTFLOP, values.DelayPostFlop);
}

SettingsValues Win32SettingsDialog::shownValues() const {
    SettingsValues values;
    values.TrackBar1 =
        static_cast<int>(SendDlgItemMessageA(m_window, IDC_SETTINGS_TRACKBAR1, TBM_GETPOS, 0, 0));
    values.cbox_suited1 = IsDlgButtonChecked(m_window, IDC_SETTINGS_CBOX_SUITED1) == BST_CHECKED;
    values.cbox_suited2 = IsDlgButtonChecked(m_window, IDC_SETTINGS_CBOX_SUITED2) == BST_CHECKED;
    values.cbox_conn1 = IsDlgButtonChecked(m_window, IDC_SETTINGS_CBOX_CONN1) == BST_CHECKED;
    values.cbox_pocket = IsDlgButtonChecked(m_window, IDC_SETTINGS_CBOX_POCKET) == BST_CHECKED;
    values.dd_suitedhighcard = listPosition(m_window, IDC_SETTINGS_DD_SUITEDHIGHCARD);
    values.dd_suitedkicker = listPosition(m_window, IDC_SETTINGS_DD_SUITEDKICKER);
    values.dd_connhighcard = listPosition(m_window, IDC_SETTINGS_DD_CONNHIGHCARD);
    values.dd_conngap = listPosition(m_window, IDC_SETTINGS_DD_CONNGAP);
    values.dd_pocket = listPosition(m_window, IDC_SETTINGS_DD_POCKET);
    values.respmin = controlText(m_window, IDC_SETTINGS_RESPMIN);
    values.respmax = controlText(m_window, IDC_SETTINGS_RESPMAX);
    values.DelayPreFlop = controlText(m_window, IDC_SETTINGS_DELAYPREFLOP);
    values.DelayPostFlop = controlText(m_window, IDC_SETTINGS_DELAYPOSTFLOP);
    return values;
}

void Win32SettingsDialog::valuesChanged() {
    if (m_keepChart->isVisible()) {
        showKeptHands();
    }
}

void Win32SettingsDialog::enableControls(const SettingsEnabling& enabling) {
    const std::pair<int, bool> controls[] = {
        {IDC_SETTINGS_DD_SUITEDHIGHCARD, enabling.dd_suitedhighcard},
        {IDC_SETTINGS_CBOX_SUITED2, enabling.cbox_suited2},
        {IDC_SETTINGS_DD_SUITEDKICKER, enabling.dd_suitedkicker},
        {IDC_SETTINGS_DD_CONNHIGHCARD, enabling.dd_connhighcard},
        {IDC_SETTINGS_DD_CONNGAP, enabling.dd_conngap},
        {IDC_SETTINGS_DD_POCKET, enabling.dd_pocket}};
    for (const auto& [id, enabled] : controls) {
        EnableWindow(GetDlgItem(m_window, id), enabled ? TRUE : FALSE);
    }
}

LRESULT CALLBACK Win32SettingsDialog::numberFieldProcedure(HWND field, UINT message, WPARAM wParam,
                                                           LPARAM lParam, UINT_PTR,
                                                           DWORD_PTR self) {
    const auto& dialog = *reinterpret_cast<const Win32SettingsDialog*>(self);
    // The other decimal separator is taken for the own one while the text holds none, as
    // the settings file is read.
    if (const char own = dialog.m_format.DecimalSeparator;
        message == WM_CHAR && wParam == static_cast<WPARAM>(own == '.' ? ',' : '.') &&
        controlText(GetParent(field), GetDlgCtrlID(field)).find(own) == std::string::npos) {
        wParam = static_cast<WPARAM>(own);
    }
    if (message == WM_CHAR && wParam >= ' ' &&
        dialog.m_numberCharacters.find(static_cast<char>(wParam)) == std::string::npos) {
        return 0; // a character that cannot belong to a number is refused
    }
    const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
    if (message == WM_PASTE) {
        // A pasted text keeps only the characters a number can hold, the other separator
        // read as the own one.
        const std::string pasted = controlText(GetParent(field), GetDlgCtrlID(field));
        std::string kept;
        for (const char c : withOwnDecimalSeparator(pasted, dialog.m_format)) {
            if (dialog.m_numberCharacters.find(c) != std::string::npos) {
                kept += c;
            }
        }
        if (kept != pasted) {
            SetWindowTextA(field, kept.c_str());
        }
    }
    return result;
}

INT_PTR CALLBACK Win32SettingsDialog::dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        // The messages until CreateDialogParam returns (the first paints among them) need it.
        reinterpret_cast<Win32SettingsDialog*>(lParam)->m_window = window;
        return TRUE;
    }
    auto* self = reinterpret_cast<Win32SettingsDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

namespace {

// Tab goes as in the Qt edition: the tabs first, then the page's controls from the top,
// "Save / Close" last. The window order cannot give it: the tabs must lie beneath the pages'
// controls, and a dialog's Tab follows the window order.
constexpr int kTabOrder[] = {
    IDC_SETTINGS_PAGECONTROL1,    IDC_SETTINGS_TRACKBAR1,       IDC_SETTINGS_BITBTN1,
    IDC_SETTINGS_KEEPCHART,       IDC_SETTINGS_CBOX_SUITED1,    IDC_SETTINGS_DD_SUITEDHIGHCARD,
    IDC_SETTINGS_CBOX_SUITED2,    IDC_SETTINGS_DD_SUITEDKICKER, IDC_SETTINGS_CBOX_CONN1,
    IDC_SETTINGS_DD_CONNHIGHCARD, IDC_SETTINGS_DD_CONNGAP,      IDC_SETTINGS_CBOX_POCKET,
    IDC_SETTINGS_DD_POCKET,       IDC_SETTINGS_RESPMIN,         IDC_SETTINGS_RESPMAX,
    IDC_SETTINGS_DELAYPREFLOP,    IDC_SETTINGS_DELAYPOSTFLOP,   IDC_SETTINGS_BUTTON3,
    IDC_SETTINGS_BUTTON2,         IDC_SETTINGS_KEEPONTOP,       IDC_SETTINGS_BUTTON1};

// The next control in the tab order that can take the focus, after (or before) the one
// holding it.
HWND nextInTabOrder(HWND dialog, bool backwards) {
    constexpr int count = static_cast<int>(std::size(kTabOrder));
    int at = -1;
    for (HWND focus = GetFocus(); focus != nullptr && focus != dialog && at < 0;
         focus = GetParent(focus)) {
        for (int i = 0; i < count; ++i) {
            if (GetDlgItem(dialog, kTabOrder[i]) == focus) {
                at = i;
            }
        }
    }
    for (int step = 1; step <= count; ++step) {
        const int index = ((at < 0 ? 0 : at) + (backwards ? count - step : step)) % count;
        HWND control = GetDlgItem(dialog, kTabOrder[index]);
        if (control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control)) {
            return control;
        }
    }
    return nullptr;
}

} // namespace

INT_PTR Win32SettingsDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NEXTDLGCTL:
        // Tab and Shift+Tab (a given control, LOWORD(lParam) set, goes the usual way).
        if (LOWORD(lParam) == 0) {
            if (HWND next = nextInTabOrder(m_window, wParam != 0); next != nullptr) {
                SendMessageA(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
            }
            SetWindowLongPtrA(m_window, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        switch (id) {
        case IDC_SETTINGS_BUTTON1:
            onSaveAndClose();
            return TRUE;
        case IDC_SETTINGS_BUTTON2:
            onResetNicknames();
            return TRUE;
        case IDC_SETTINGS_BUTTON3:
            onDefaultSettings();
            return TRUE;
        case IDC_SETTINGS_BITBTN1:
            placeBeside(m_rankChart.window(), m_window, m_mainWindow, {m_keepChart->window()});
            m_rankChart.show();
            return TRUE;
        case IDC_SETTINGS_KEEPCHART:
            onKeepChart();
            return TRUE;
        case IDC_SETTINGS_KEEPONTOP:
            if (code == BN_CLICKED && KeepOnTopChanged) {
                KeepOnTopChanged(IsDlgButtonChecked(m_window, IDC_SETTINGS_KEEPONTOP) ==
                                 BST_CHECKED);
            }
            return TRUE;
        case IDC_SETTINGS_CBOX_SUITED1:
        case IDC_SETTINGS_CBOX_SUITED2:
        case IDC_SETTINGS_CBOX_CONN1:
        case IDC_SETTINGS_CBOX_POCKET:
            if (code == BN_CLICKED) {
                controlChanged();
            }
            return TRUE;
        case IDC_SETTINGS_DD_SUITEDHIGHCARD:
        case IDC_SETTINGS_DD_SUITEDKICKER:
        case IDC_SETTINGS_DD_CONNHIGHCARD:
        case IDC_SETTINGS_DD_CONNGAP:
        case IDC_SETTINGS_DD_POCKET:
            if (code == CBN_SELCHANGE) {
                controlChanged();
            }
            return TRUE;
        case IDC_SETTINGS_RESPMIN:
        case IDC_SETTINGS_RESPMAX:
        case IDC_SETTINGS_DELAYPREFLOP:
        case IDC_SETTINGS_DELAYPOSTFLOP:
            if (code == EN_CHANGE) {
                controlChanged();
            } else if (code == EN_KILLFOCUS) {
                putNumberText(id, controlText(m_window, id));
            }
            return TRUE;
        case IDCANCEL:
            // Escape hides the dialog unsaved, as on Linux: the values stay in force.
            hide();
            return TRUE;
        default:
            break;
        }
        break;
    }
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(m_window, IDC_SETTINGS_TRACKBAR1)) {
            showStrengthCaption();
            controlChanged();
            return TRUE;
        }
        break;
    case WM_NOTIFY: {
        const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
        if (notify->idFrom == IDC_SETTINGS_PAGECONTROL1 && notify->code == TCN_SELCHANGE) {
            showPage(static_cast<int>(
                SendDlgItemMessageA(m_window, IDC_SETTINGS_PAGECONTROL1, TCM_GETCURSEL, 0, 0)));
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(m_window, IDC_SETTINGS_HELPTEXT)) {
            SetBkColor(reinterpret_cast<HDC>(wParam), kHelpPanelColour);
            return reinterpret_cast<INT_PTR>(m_helpBrush);
        }
        [[fallthrough]];
    case WM_CTLCOLORBTN:
        if (HBRUSH page =
                pageBackground(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
            return reinterpret_cast<INT_PTR>(page);
        }
        break;
    case WM_SHOWWINDOW:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        // The page's colour is taken again when next needed (a theme or colour change).
        forgetPageColour();
        break;
    case WM_ERASEBKGND:
        paintBackground(reinterpret_cast<HDC>(wParam));
        SetWindowLongPtrA(m_window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_MOUSEMOVE:
        pointerAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return TRUE;
    case WM_SETCURSOR:
    case WM_TIMER:
        // Labels and frames let the pointer through and disabled controls get no mouse
        // messages: the dialog finds the element under the pointer itself.
        pointerMoved();
        break;
    default:
        break;
    }
    return FALSE;
}
