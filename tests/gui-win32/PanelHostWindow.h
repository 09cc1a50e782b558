// A top-level window holding a table area whose panels' clicks and context menu requests it
// hands to the host, as the main window does: real panels for the window tests, without the
// rest of the main window.
#pragma once

#include "gui-win32/Win32ColorPanel.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32PanelHost.h"

#include <windows.h>

#include <memory>

class PanelHostWindow {
public:
    PanelHostWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DorvanePanelTestWindow";
        RegisterClassA(&windowClass);
        m_window =
            CreateWindowExA(0, windowClass.lpszClassName, "panels", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                            400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ColorPanelLook white;
        m_area = createColorPanel(m_window, IDC_TABLE_AREA,
                                  {0, 0, Win32MainWindow::kClientWidth, 300}, white);
        Host = std::make_unique<Win32PanelHost>(m_area, 1, kPanelWidth);
    }
    ~PanelHostWindow() {
        Host.reset();
        DestroyWindow(m_window);
    }
    PanelHostWindow(const PanelHostWindow&) = delete;
    PanelHostWindow& operator=(const PanelHostWindow&) = delete;

    // The main window's panels: its client width less the table area's bevel.
    static constexpr int kPanelWidth = Win32MainWindow::kClientWidth - 2;
    std::unique_ptr<Win32PanelHost> Host;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PanelHostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_COMMAND && LOWORD(wParam) == IDC_PANEL_ON_OFF) {
            self->Host->onButtonClicked(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (self != nullptr && message == WM_CONTEXTMENU &&
            self->Host->onContextMenu(reinterpret_cast<HWND>(wParam), lParam)) {
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    HWND m_area = nullptr;
};
