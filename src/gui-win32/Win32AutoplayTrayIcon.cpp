#include "gui-win32/Win32AutoplayTrayIcon.h"

#include "common/AttentionQueue.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32PanelHost.h"
#include "gui-win32/Win32TablePanel.h"

#include <shellapi.h>

#include <stdexcept>

namespace {

constexpr const char* kClassName = "DorvaneTrayIcon";
constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1000;
// The monitors change the waiting line from their own threads.
constexpr UINT_PTR kWaitingTimer = 2;
constexpr UINT kWaitingMs = 200;

NOTIFYICONDATAW iconData(HWND window) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = kIconId;
    return data;
}

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end()); // the tooltips are ASCII
}

} // namespace

Win32AutoplayTrayIcon::Win32AutoplayTrayIcon(Win32PanelHost& panels,
                                             const AttentionQueue* waitingLine)
    : m_panels(panels), m_waitingLine(waitingLine) {
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    // A hidden top-level window: the menu needs one to come to the front.
    m_window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Dorvane tray", WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr) {
        throw std::runtime_error("the tray icon's window cannot be created");
    }
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_menu = CreatePopupMenu();
    AppendMenuA(m_menu, MF_STRING, IDC_TRAY_PAUSE, kPauseAllAutoplay);
    AppendMenuA(m_menu, MF_STRING, IDC_TRAY_RESUME, kResumeAutoplay);
    m_icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_DORVANE),
                                           IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                           GetSystemMetrics(SM_CYSMICON), 0));
    NOTIFYICONDATAW data = iconData(m_window);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kIconMessage;
    data.hIcon = m_icon;
    m_shown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    // The panels come and go with the tables and the user presses their buttons: a look
    // once a second keeps the count right without hooks into every panel.
    SetTimer(m_window, kRefreshTimer, kRefreshMs, nullptr);
    if (m_waitingLine != nullptr) {
        SetTimer(m_window, kWaitingTimer, kWaitingMs, nullptr);
    }
    refresh();
}

void Win32AutoplayTrayIcon::lookAtWaitingLine() {
    if (m_waitingLine == nullptr) {
        return;
    }
    const int waiting = static_cast<int>(m_waitingLine->Waiting());
    if (waiting == m_waiting) {
        return;
    }
    // A table behind another is not raised: the notice tells the user it is there.
    if (waiting > m_waiting && waiting >= 2) {
        m_lastNotice = tablesWaitingNotice(waiting);
        if (m_shown) {
            NOTIFYICONDATAW data = iconData(m_window);
            data.uFlags = NIF_INFO;
            lstrcpynW(data.szInfoTitle, L"Dorvane", ARRAYSIZE(data.szInfoTitle));
            lstrcpynW(data.szInfo, wide(m_lastNotice).c_str(), ARRAYSIZE(data.szInfo));
            data.dwInfoFlags = NIIF_INFO;
            Shell_NotifyIconW(NIM_MODIFY, &data);
        }
    }
    refresh();
}

Win32AutoplayTrayIcon::~Win32AutoplayTrayIcon() {
    NOTIFYICONDATAW data = iconData(m_window);
    Shell_NotifyIconW(NIM_DELETE, &data);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    DestroyMenu(m_menu);
    if (m_icon != nullptr) {
        DestroyIcon(m_icon);
    }
}

std::vector<AutoplaySwitch> Win32AutoplayTrayIcon::switches() const {
    std::vector<AutoplaySwitch> all;
    for (Win32TablePanel* panel : m_panels.panels()) {
        HWND button = panel->onOffButton();
        all.push_back({panel->serial(), panel->isAutoplayOn(),
                       [button] { SendMessageA(button, BM_CLICK, 0, 0); }});
    }
    return all;
}

void Win32AutoplayTrayIcon::pauseAll() {
    m_tray.PauseAll(switches());
    refresh();
}

void Win32AutoplayTrayIcon::resume() {
    m_tray.resume(switches());
    refresh();
}

void Win32AutoplayTrayIcon::pauseOrResume() {
    m_tray.PauseOrResume(switches());
    refresh();
}

bool Win32AutoplayTrayIcon::showMessage(const std::string& text) {
    m_lastMessage = text;
    NOTIFYICONDATAW data = iconData(m_window);
    if (!m_shown || text.size() >= ARRAYSIZE(data.szInfo)) {
        return false;
    }
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    lstrcpynW(data.szInfoTitle, L"Dorvane", ARRAYSIZE(data.szInfoTitle));
    lstrcpynW(data.szInfo, wide(text).c_str(), ARRAYSIZE(data.szInfo));
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void Win32AutoplayTrayIcon::showHint(const std::string& title, const std::string& text) {
    m_hint = text;
    if (m_shown) {
        NOTIFYICONDATAW data = iconData(m_window);
        data.uFlags = NIF_INFO;
        data.dwInfoFlags = NIIF_INFO;
        lstrcpynW(data.szInfoTitle, wide(title).c_str(), ARRAYSIZE(data.szInfoTitle));
        lstrcpynW(data.szInfo, wide(text).c_str(), ARRAYSIZE(data.szInfo));
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
}

void Win32AutoplayTrayIcon::hideHint() {
    m_hint.clear();
    if (m_shown) {
        // An empty text takes the balloon down.
        NOTIFYICONDATAW data = iconData(m_window);
        data.uFlags = NIF_INFO;
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
}

void Win32AutoplayTrayIcon::refresh() {
    m_waiting = m_waitingLine != nullptr ? static_cast<int>(m_waitingLine->Waiting()) : 0;
    const std::vector<AutoplaySwitch> all = switches();
    if (SwitchesRead) {
        SwitchesRead(all);
    }
    const AutoplayTrayState state = m_tray.State(all, m_waiting);
    EnableMenuItem(m_menu, IDC_TRAY_PAUSE,
                   MF_BYCOMMAND | (state.CanPause ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(m_menu, IDC_TRAY_RESUME,
                   MF_BYCOMMAND | (state.CanResume ? MF_ENABLED : MF_GRAYED));
    if (state.ToolTip == m_toolTip) {
        return;
    }
    m_toolTip = state.ToolTip;
    if (m_shown) {
        NOTIFYICONDATAW data = iconData(m_window);
        data.uFlags = NIF_TIP;
        lstrcpynW(data.szTip, wide(m_toolTip).c_str(), ARRAYSIZE(data.szTip));
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
}

void Win32AutoplayTrayIcon::showMenu() {
    refresh();
    POINT at;
    GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if its window is in front.
    SetForegroundWindow(m_window);
    TrackPopupMenu(m_menu, TPM_RIGHTBUTTON, at.x, at.y, 0, m_window, nullptr);
    PostMessageA(m_window, WM_NULL, 0, 0);
}

LRESULT CALLBACK Win32AutoplayTrayIcon::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                        LPARAM lParam) {
    auto* self = reinterpret_cast<Win32AutoplayTrayIcon*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Win32AutoplayTrayIcon::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kIconMessage:
        if (LOWORD(lParam) == WM_RBUTTONUP || LOWORD(lParam) == WM_CONTEXTMENU) {
            showMenu();
        } else if (LOWORD(lParam) == WM_MOUSEMOVE) {
            refresh();
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_TRAY_PAUSE) {
            pauseAll();
            return 0;
        }
        if (LOWORD(wParam) == IDC_TRAY_RESUME) {
            resume();
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kRefreshTimer) {
            refresh();
            return 0;
        }
        if (wParam == kWaitingTimer) {
            lookAtWaitingLine();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}
