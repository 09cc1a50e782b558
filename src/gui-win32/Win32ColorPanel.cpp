#include "gui-win32/Win32ColorPanel.h"

#include <memory>

namespace {

constexpr const char* kClassName = "DorvaneColorPanel";

ColorPanelLook* lookOf(HWND window) {
    return reinterpret_cast<ColorPanelLook*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    if (const ColorPanelLook* look = lookOf(window)) {
        HBRUSH brush = CreateSolidBrush(look->Color);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        if (look->BevelEdge != 0) {
            DrawEdge(dc, &client, look->BevelEdge, look->BevelSides);
        }
        if (!look->Caption.empty()) {
            HGDIOBJ oldFont = look->Font != nullptr ? SelectObject(dc, look->Font) : nullptr;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, look->FontColor);
            RECT text = client;
            DrawTextA(dc, look->Caption.c_str(), static_cast<int>(look->Caption.size()), &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (oldFont != nullptr) {
                SelectObject(dc, oldFont);
            }
        }
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK panelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const auto* look = static_cast<const ColorPanelLook*>(create->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new ColorPanelLook(*look)));
        break;
    }
    case WM_NCDESTROY:
        delete lookOf(window);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_GETTEXTLENGTH:
        if (const ColorPanelLook* look = lookOf(window)) {
            return static_cast<LRESULT>(look->Caption.size());
        }
        return 0;
    case WM_GETTEXT:
        if (const ColorPanelLook* look = lookOf(window); look != nullptr && wParam > 0) {
            const std::size_t count = std::min<std::size_t>(look->Caption.size(), wParam - 1);
            auto* buffer = reinterpret_cast<char*>(lParam);
            look->Caption.copy(buffer, count);
            buffer[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
        return SendMessageA(GetParent(window), message, wParam, lParam);
    case WM_CONTEXTMENU:
        // Up with the window it started in (DefWindowProc would put this one in its place), so
        // that the table area's owner knows the panel it belongs to.
        if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0) {
            return SendMessageA(GetParent(window), message, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = panelProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

HWND createColorPanel(HWND parent, int id, const RECT& place, const ColorPanelLook& look) {
    registerClass();
    return CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), const_cast<ColorPanelLook*>(&look));
}

ColorPanelLook colorPanelLookOf(HWND panel) {
    char className[64] = {};
    GetClassNameA(panel, className, sizeof className);
    const ColorPanelLook* look = lookOf(panel);
    if (std::string(className) != kClassName || look == nullptr) {
        return {};
    }
    return *look;
}

void setColorPanelCaption(HWND panel, const std::string& caption) {
    if (ColorPanelLook* look = lookOf(panel)) {
        look->Caption = caption;
        InvalidateRect(panel, nullptr, TRUE);
    }
}
