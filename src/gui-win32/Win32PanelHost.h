// The main window's table area as the monitors' panel host: builds a panel per table,
// stacks the panels from the top in the order the user left them in, else in the order of
// their tables' kind and number (the watch-only room's last), each with its kind beside its
// title, and passes the on/off buttons' clicks to their panels. A panel's context menu (right
// click, or Shift+F10 and the menu key once its on/off button has the focus) moves it up or
// down within its group or restores the default order. From the keyboard, Tab and Shift+Tab
// go from panel to panel (to its on/off button) and show the focus cue, and Alt+Up and
// Alt+Down move the focused panel.
#pragma once

#include "platform/TablePanelView.h"
#include "presenters/PanelOrder.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IniFile;
class Win32TablePanel;

class Win32PanelHost : public IPanelHost {
public:
    // tableArea: the window the panels are built in; innerWidth: the panels' width.
    Win32PanelHost(HWND tableArea, int inset, int innerWidth);
    ~Win32PanelHost() override;

    std::unique_ptr<ITablePanelView> createPanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // A click on an on/off button of one of the panels (WM_COMMAND from the table area).
    void onButtonClicked(HWND button);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    // The panels, top to bottom; main thread.
    const std::vector<Win32TablePanel*>& panels() const { return m_panels; }
    // The table window's title, which tells a tournament from a cash table; may be empty.
    std::function<std::string(WindowHandle)> TableWindowTitle;
    // Runs after a panel has come or gone.
    std::function<void()> panelsChanged;

    // Reads the user's order from the settings file and writes it back after each move.
    void rememberOrderIn(IniFile& settingsFile);
    // Shown when the settings file refused the order (it still holds for the run); may be empty.
    std::function<void(const std::string&)> OrderRefused;

    // The panel menu's commands.
    enum MenuCommand : UINT { kMoveUp = 1, kMoveDown = 2, kRestoreDefaultOrder = 3 };
    // WM_CONTEXTMENU that reached the table area's window: `clicked` is the window it started
    // in, `at` the screen point (-1 for the keyboard: the panel's bottom left corner). Shows the
    // menu of the panel that holds the window; false when none does.
    bool onContextMenu(HWND clicked, LPARAM at);
    // Shows the menu and gives the command chosen, 0 for none; TrackPopupMenu unless set.
    std::function<UINT(HMENU menu, POINT at)> ChooseFromMenu;
    // Moves the panel one place up (-1) or down (+1) within its group, and remembers the order.
    void movePanel(const Win32TablePanel* panel, int step);
    void restoreDefaultOrder();

    // A message taken from the queue, before it is dispatched: the panels' keys (Tab and
    // Shift+Tab to the next or previous panel, Alt+Up and Alt+Down, Shift+F10 and the menu
    // key) when they are meant for the table area's window. True when the key was used.
    bool translateKey(const MSG& message);
    // The panel whose on/off button has the focus; null for none.
    Win32TablePanel* focusedPanel() const;

private:
    Win32TablePanel* panelHolding(HWND window) const;
    void focusPanel(Win32TablePanel* panel);

    void restack();
    void report(const std::string& refused);

    HWND m_tableArea;
    int m_inset;
    int m_innerWidth;
    std::vector<Win32TablePanel*> m_panels;
    std::vector<PanelKey> m_keys; // the key that placed each panel, beside m_panels
    PanelArrangement m_arrangement;
    // Lets a panel that outlives the host (destroyed later by its monitor) know it is gone.
    std::shared_ptr<Win32PanelHost*> m_self;
};
