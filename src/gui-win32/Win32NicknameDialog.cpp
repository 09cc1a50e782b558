/*
 * Runs a modeless dialog that is created hidden and from then on only shown and hidden until it is
 * destroyed. Show stores the caption and label and copies them to the window; a save click reads
 * the edit box as wide text, converts it to Windows-1252 and hands it to the presenter, whose
 * answer decides whether the window hides. The dialog procedure finds its object through
 * DWLP_USER, which is set while the window is being created and cleared before it is destroyed.
 */
#include "gui-win32/Win32NicknameDialog.h"

#include "gui-win32/DialogLayout.h"
#include "gui-win32/Win32GuiResources.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kLeft = 193;
constexpr int kTop = 198;
constexpr int kClientWidth = 203;
constexpr int kClientHeight = 67;
constexpr std::array<ControlPlace, 3> kLayout = {{
    {IDC_NICK_LABEL1, 0, 2, 133, 13},
    {IDC_NICK_EDIT1, 0, 18, 203, 21},
    {IDC_NICK_BUTTON1, 64, 42, 75, 25},
}};

} // namespace

std::string wideToAnsi(const std::wstring& text, bool* representable) {
    if (representable != nullptr) {
        *representable = true;
    }
    // The conversion call treats a length of 0 as an error, so empty text is answered here, as
    // representable.
    if (text.empty()) {
        return {};
    }
    BOOL usedDefault = FALSE;
    // Both calls take the same input and flags, so the first, which only measures, gives the exact
    // length for the second. Without WC_NO_BEST_FIT_CHARS a letter missing from 1252 could turn
    // into a look-alike and usedDefault would stay false.
    const int length =
        WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                            nullptr, 0, nullptr, &usedDefault);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        ansi.data(), length, nullptr, &usedDefault);
    if (representable != nullptr && usedDefault) {
        *representable = false;
    }
    return ansi;
}

Win32NicknameDialog::Win32NicknameDialog(NicknameStore& nicknames, IMessageBox& messages)
    : m_presenter(nicknames, messages) {
    // WM_INITDIALOG arrives inside this call, before m_window is assigned, and carries `this` for
    // the procedure to keep.
    m_window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NICKNAME),
                                  nullptr, dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (m_window == nullptr) {
        throw std::runtime_error("the nickname prompt cannot be created");
    }
    applyDialogLayout(m_window, kClientWidth, kClientHeight, kLayout);
    SetWindowPos(m_window, nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Win32NicknameDialog::~Win32NicknameDialog() {
    SetWindowLongPtrA(m_window, DWLP_USER, 0);
    DestroyWindow(m_window);
}

bool Win32NicknameDialog::isShowing() const {
    return IsWindowVisible(m_window) != FALSE;
}

void Win32NicknameDialog::Show(const std::string& caption, const std::string& label) {
    pSetCaption(caption);
    pSetLabel(label);
    showTexts();
    ShowWindow(m_window, SW_SHOWNORMAL);
}

void Win32NicknameDialog::Repaint() {
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32NicknameDialog::showTexts() {
    SetWindowTextA(m_window, m_caption.c_str());
    HWND label = GetDlgItem(m_window, IDC_NICK_LABEL1);
    SetWindowTextA(label, m_label.c_str());
    // The label grows with a longer text instead of cutting it off.
    HDC dc = GetDC(label);
    // A fresh DC holds the system font, so the label's own font goes in for measuring.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, m_label.c_str(), static_cast<int>(m_label.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    // A 90 pixel text keeps the width of 133, a 150 pixel one widens the label to 150.
    SetWindowPos(label, nullptr, 0, 0, std::max<int>(133, size.cx), 13,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32NicknameDialog::onSaveClicked() {
    HWND edit = GetDlgItem(m_window, IDC_NICK_EDIT1);
    // One place more for the terminator: for "Bob" 4 places are given, 3 characters come back, and
    // the resize drops the rest.
    std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(
        GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
    bool representable = true;
    const std::string ansi = wideToAnsi(typed, &representable);
    // A nickname that 1252 cannot hold goes on as no value, not as text with replacement
    // characters.
    if (m_presenter.save(representable ? std::optional(ansi) : std::nullopt)) {
        ShowWindow(m_window, SW_HIDE);
    }
}

INT_PTR CALLBACK Win32NicknameDialog::dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<Win32NicknameDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    // With dialog key handling, Enter arrives as IDOK and Escape as IDCANCEL.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDC_NICK_BUTTON1 || LOWORD(wParam) == IDOK)) {
        self->onSaveClicked();
        return TRUE;
    }
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
        ShowWindow(window, SW_HIDE);
        return TRUE;
    }
    return FALSE;
}
