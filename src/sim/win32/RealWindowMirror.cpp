// Keeping real windows in step with the simulated room's, and handing their input back.
#include "sim/win32/RealWindowMirror.h"

#include "sim/ChatFormat.h"
#include "sim/RoomFolders.h"
#include "sim/win32/SimHtmlDocument.h"
#include "sim/win32/TablePainter.h"

#include <mshtml.h>
#include <oleacc.h>
#include <shlobj.h>

#include <set>
#include <vector>

namespace {

// One mirror per thread: the window procedures find theirs here.
thread_local RealWindowMirror* t_mirror = nullptr;

constexpr const char* kBrowserClass = "Internet Explorer_Server";
constexpr const char* kTableClass = "TNGAME";
// How often the table windows' felts are brought up to date.
constexpr DWORD kSceneMs = 250;

UINT htmlGetObjectMessage() {
    static const UINT message = RegisterWindowMessageA("WM_HTML_GETOBJECT");
    return message;
}

bool isSystemClass(const std::string& className) {
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    return GetClassInfoExA(nullptr, className.c_str(), &info) != FALSE;
}

std::string commonAppDataFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path))) {
        return {};
    }
    return path;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || from == to) {
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

RealWindowMirror::RealWindowMirror(IRoomLink& room, std::uint32_t roomProcessId)
    : m_room(room), m_process(roomProcessId) {
    t_mirror = this;
    // The room's pages point at its simulated desktop's picture folder; a client installed
    // here writes this machine's.
    m_imageFolderFrom = ImageFolderUrl(kCommonAppDataFolder);
    const std::string folder = commonAppDataFolder();
    m_imageFolderTo = folder.empty() ? m_imageFolderFrom : ImageFolderUrl(folder);
}

RealWindowMirror::~RealWindowMirror() {
    std::vector<WindowHandle> all;
    for (const auto& [handle, mirrored] : m_windows) {
        all.push_back(handle);
    }
    for (const WindowHandle handle : all) {
        forget(handle);
    }
    if (m_feltBrush != nullptr) {
        DeleteObject(m_feltBrush);
    }
    t_mirror = nullptr;
}

HWND RealWindowMirror::realWindow(WindowHandle roomWindow) const {
    const auto it = m_windows.find(roomWindow);
    return it == m_windows.end() ? nullptr : it->second.Real;
}

void RealWindowMirror::Run(int pollMs) {
    DWORD nextSync = GetTickCount();
    while (true) {
        const DWORD now = GetTickCount();
        if (static_cast<int>(now - nextSync) >= 0) {
            if (!Sync()) {
                return;
            }
            stopRespondingWhileFrozen();
            nextSync = GetTickCount() + static_cast<DWORD>(pollMs);
        }
        const int wait = static_cast<int>(nextSync - GetTickCount());
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait > 0 ? wait : 0),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

bool RealWindowMirror::Sync() {
    const auto windows = m_room.Windows(m_process);
    if (!windows) {
        return false;
    }
    std::set<WindowHandle> present;
    for (const MirroredWindow& window : *windows) {
        present.insert(window.Handle);
    }
    std::vector<WindowHandle> gone;
    for (const auto& [handle, mirrored] : m_windows) {
        if (present.count(handle) == 0) {
            gone.push_back(handle);
        }
    }
    for (const WindowHandle handle : gone) {
        forget(handle);
    }
    for (const MirroredWindow& window : *windows) {
        const auto it = m_windows.find(window.Handle);
        if (it == m_windows.end()) {
            create(window);
        } else {
            update(it->second, window);
        }
    }
    if (static_cast<int>(GetTickCount() - m_nextScenes) >= 0) {
        refreshScenes();
        m_nextScenes = GetTickCount() + kSceneMs;
    }
    return true;
}

void RealWindowMirror::refreshScenes() {
    for (auto& [handle, mirrored] : m_windows) {
        if (mirrored.Shown.ClassName != kTableClass || !mirrored.Shown.Visible) {
            continue;
        }
        std::optional<TableScene> scene = m_room.scene(handle);
        if (scene != mirrored.scene) {
            mirrored.scene = std::move(scene);
            RedrawWindow(mirrored.Real, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
}

bool RealWindowMirror::paint(HWND window, WindowHandle roomWindow) {
    const auto it = m_windows.find(roomWindow);
    if (it == m_windows.end() || !it->second.Drawn) {
        return false;
    }
    HWND top = GetAncestor(window, GA_ROOT);
    const auto topRoom = m_roomHandles.find(top);
    const auto table =
        topRoom == m_roomHandles.end() ? m_windows.end() : m_windows.find(topRoom->second);
    PAINTSTRUCT painting;
    HDC dc = BeginPaint(window, &painting);
    RECT client;
    GetClientRect(window, &client);
    const TableScene none;
    const TableScene& scene =
        table != m_windows.end() && table->second.scene ? *table->second.scene : none;
    if (it->second.Shown.ClassName == kBrowserClass) {
        paintChatBox(dc, scene.Chat, client);
    } else {
        // Every window of the room's own classes shows its part of the one felt, so that
        // the windows stacked over the table draw it whole, whichever lies on top.
        POINT origin = {0, 0};
        MapWindowPoints(window, top, &origin, 1);
        RECT topClient;
        GetClientRect(top, &topClient);
        SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
        paintTableFelt(dc, scene, {topClient.right, topClient.bottom});
        // The chat box too: the button bar lies over the browser's place and must not hide it.
        for (const auto& [handle, mirrored] : m_windows) {
            if (mirrored.Shown.ClassName == kBrowserClass && IsWindowVisible(mirrored.Real) &&
                GetAncestor(mirrored.Real, GA_ROOT) == top) {
                RECT chat;
                GetWindowRect(mirrored.Real, &chat);
                MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&chat), 2);
                paintChatBox(dc, scene.Chat, chat);
            }
        }
    }
    EndPaint(window, &painting);
    return true;
}

void RealWindowMirror::stopRespondingWhileFrozen() {
    // The port sends a click's release right after its press was answered. A freeze begun in
    // between would leave the release to act once the client responds again, while the port
    // has reported the click as not taken: the simulated client starts no freeze then.
    const DWORD now = GetTickCount();
    for (const auto& [window, pressedAt] : m_pressed) {
        if (now - pressedAt < kReleaseFollowsPressMs) {
            return;
        }
    }
    const std::chrono::milliseconds frozen = m_room.frozenFor(m_process);
    if (frozen.count() > 0) {
        // The user-interface thread is busy: it takes no message meanwhile, not even one sent
        // to it, so that every sender waits or gives up at its limit.
        Sleep(static_cast<DWORD>(frozen.count()));
    }
}

void RealWindowMirror::create(const MirroredWindow& window) {
    HWND parent = nullptr;
    if (window.Parent != kNoWindow) {
        parent = realWindow(window.Parent);
        if (parent == nullptr) {
            return; // its parent could not be made either
        }
    }
    if (!isSystemClass(window.ClassName)) {
        // The class only gives the window its name; every mirrored window gets the mirror's
        // procedure below, whoever registered the class first in this process.
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = window.ClassName.c_str();
        RegisterClassExA(&windowClass); // once per class; later ones fail harmlessly
    }
    DWORD style = (window.Style & ~static_cast<DWORD>(WS_VISIBLE)) |
                  (window.Visible ? static_cast<DWORD>(WS_VISIBLE) : 0u);
    // A table's title holds "Sit & Go": an ampersand is no mnemonic here.
    if (window.ClassName == "Static") {
        style |= SS_NOPREFIX;
    }
    const HMENU id = parent != nullptr
                         ? reinterpret_cast<HMENU>(static_cast<std::intptr_t>(window.ControlId))
                         : nullptr;
    const HWND real = CreateWindowExA(
        0, window.ClassName.c_str(), window.Text.c_str(), style, window.Rect.Left, window.Rect.Top,
        window.Rect.Right - window.Rect.Left, window.Rect.Bottom - window.Rect.Top, parent, id,
        GetModuleHandleA(nullptr), nullptr);
    if (real == nullptr) {
        return;
    }
    Mirrored& mirrored = m_windows[window.Handle];
    mirrored.Real = real;
    mirrored.Shown = window;
    mirrored.Drawn = !isSystemClass(window.ClassName);
    m_roomHandles[real] = window.Handle;
    m_classProcs[real] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(real, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc)));
    if (window.ClassName == kBrowserClass) {
        const WindowHandle roomWindow = window.Handle;
        mirrored.Document = createSimHtmlDocument(
            [this, roomWindow](std::string_view property) -> std::optional<std::string> {
                std::string page = m_room.readBodyProperty(roomWindow, property);
                replaceAll(page, m_imageFolderFrom, m_imageFolderTo);
                return page;
            });
    }
    if (window.Checked) {
        SendMessageA(real, BM_SETCHECK, BST_CHECKED, 0);
    }
}

void RealWindowMirror::update(Mirrored& mirrored, const MirroredWindow& window) {
    const HWND real = mirrored.Real;
    MirroredWindow& shown = mirrored.Shown;
    if (window.Text != shown.Text) {
        SetWindowTextA(real, window.Text.c_str());
    }
    if (window.Visible != shown.Visible) {
        ShowWindow(real, window.Visible ? SW_SHOWNA : SW_HIDE);
    }
    if (window.Rect.Left != shown.Rect.Left || window.Rect.Top != shown.Rect.Top ||
        window.Rect.Right != shown.Rect.Right || window.Rect.Bottom != shown.Rect.Bottom) {
        SetWindowPos(real, nullptr, window.Rect.Left, window.Rect.Top,
                     window.Rect.Right - window.Rect.Left, window.Rect.Bottom - window.Rect.Top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (window.ControlId != shown.ControlId && window.Parent != kNoWindow) {
        SetWindowLongPtrA(real, GWLP_ID, window.ControlId);
    }
    // An automatic check box or radio button ticks itself when clicked, so its state is read
    // back; the room's state is the one shown. Other buttons change only with the room.
    const std::uint32_t type = window.Style & kButtonTypeMask;
    const bool ticksItself =
        type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
    if (window.ClassName == "Button" && (ticksItself || window.Checked != shown.Checked)) {
        const bool checked = SendMessageA(real, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (checked != window.Checked) {
            SendMessageA(real, BM_SETCHECK, window.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    shown = window;
}

void RealWindowMirror::forget(WindowHandle roomWindow) {
    const auto it = m_windows.find(roomWindow);
    if (it == m_windows.end()) {
        return;
    }
    const HWND real = it->second.Real;
    if (it->second.Document != nullptr) {
        it->second.Document->Release();
    }
    m_windows.erase(it);
    if (IsWindow(real)) {
        DestroyWindow(real); // its children with it; they are forgotten in their turn
    }
    m_roomHandles.erase(real);
    m_classProcs.erase(real);
    m_pressed.erase(real);
}

LRESULT CALLBACK RealWindowMirror::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (t_mirror == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    const auto it = t_mirror->m_classProcs.find(window);
    if (it == t_mirror->m_classProcs.end()) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return t_mirror->handle(window, message, wParam, lParam, it->second);
}

LRESULT RealWindowMirror::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 WNDPROC next) {
    const auto own = m_roomHandles.find(window);
    const WindowHandle roomWindow = own != m_roomHandles.end() ? own->second : kNoWindow;
    const auto pass = [&] { return CallWindowProcA(next, window, message, wParam, lParam); };
    if (roomWindow == kNoWindow) {
        return pass();
    }
    if (message == WM_LBUTTONDOWN) {
        // The press may find the client busy: it is answered once the client responds again.
        const std::chrono::milliseconds busy = m_room.pressComes(roomWindow);
        if (busy.count() > 0) {
            Sleep(static_cast<DWORD>(busy.count()));
        }
        m_pressed[window] = GetTickCount();
    } else if (message == WM_LBUTTONUP && m_pressed.erase(window) > 0) {
        // The room judges and acts before the sender's call returns, as the client does.
        m_room.Click(roomWindow);
    } else if (message == WM_WINDOWPOSCHANGING &&
               GetAncestor(window, GA_PARENT) == GetDesktopWindow()) {
        // Another thread (the assistant) raising a table is the room's bring-to-front;
        // the mirror's own moves come from this thread. The request counts, not the change:
        // a window already on top of this desktop's order is not moved, and its
        // WM_WINDOWPOSCHANGED says so, while in the room (whose order this desktop does not
        // follow) it may lie below others, and the room decides what the switch does.
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if ((position->flags & SWP_NOZORDER) == 0 && position->hwndInsertAfter == HWND_TOP &&
            InSendMessage()) {
            m_room.bringToFront(roomWindow);
        }
    } else if (message == htmlGetObjectMessage()) {
        const auto it = m_windows.find(roomWindow);
        if (it != m_windows.end() && it->second.Document != nullptr) {
            return LresultFromObject(IID_IHTMLDocument2, wParam, it->second.Document);
        }
    } else if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) &&
               m_windows.count(roomWindow) > 0 && m_windows[roomWindow].Drawn) {
        // The title and the check box stand on the felt, as the client draws them, not in
        // boxes of the system's window colour.
        if (m_feltBrush == nullptr) {
            m_feltBrush = CreateSolidBrush(feltColour());
        }
        auto* dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, feltColour());
        return reinterpret_cast<LRESULT>(m_feltBrush);
    } else if (message == WM_CLOSE) {
        return 0; // the room opens and closes its windows
    } else if (message == WM_ERASEBKGND && m_windows.count(roomWindow) > 0 &&
               m_windows[roomWindow].Drawn) {
        return 1; // painted whole in WM_PAINT
    } else if (message == WM_PAINT && paint(window, roomWindow)) {
        return 0;
    }
    return pass();
}
