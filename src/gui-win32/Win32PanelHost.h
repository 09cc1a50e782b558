// The main window's table area as the monitors' panel host: builds a panel per table,
// stacks the panels from the top in the order of their tables' kind and number (the
// watch-only room's last), each with its kind beside its title, and passes the on/off
// buttons' clicks to their panels.
#pragma once

#include "platform/TablePanelView.h"
#include "presenters/PanelOrder.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Win32TablePanel;

class Win32PanelHost : public IPanelHost {
public:
    // tableArea: the window the panels are built in; innerWidth: the panels' width.
    Win32PanelHost(HWND tableArea, int inset, int innerWidth);
    ~Win32PanelHost() override;

    std::unique_ptr<ITablePanelView> CreatePanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // A click on an on/off button of one of the panels (WM_COMMAND from the table area).
    void onButtonClicked(HWND button);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    // The panels, top to bottom; main thread.
    const std::vector<Win32TablePanel*>& panels() const { return m_panels; }
    // The table window's title, which tells a tournament from a cash table; may be empty.
    std::function<std::string(WindowHandle)> TableWindowTitle;
    // Runs after a panel has come or gone.
    std::function<void()> PanelsChanged;

private:
    void restack();

    HWND m_tableArea;
    int m_inset;
    int m_innerWidth;
    std::vector<Win32TablePanel*> m_panels;
    std::vector<PanelKey> m_keys; // the key that placed each panel, beside m_panels
    // Lets a panel that outlives the host (destroyed later by its monitor) know it is gone.
    std::shared_ptr<Win32PanelHost*> m_self;
};
