// Builds the table panels in the main window's table area: they stack from the top in the
// order the user left them in, else in the order of their tables' kind and number (the
// watch-only room's last), each with its kind beside its title, and the main window hears
// about every panel added or removed. A panel's context menu (right click, the menu key or
// Shift+F10 on a panel that has the focus) moves it up or down within its group or restores
// the default order; Alt+Up and Alt+Down move the focused panel, and a panel the keyboard
// reached shows a dotted frame.
#pragma once

#include "platform/TablePanelView.h"
#include "presenters/PanelOrder.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IniFile;
class QMenu;
class QVBoxLayout;
class QWidget;

class QtPanelHost : public IPanelHost {
public:
    // tableArea: the main window's table area. Its layout (a QVBoxLayout, made if it has
    // none) gets no margins or spacing and a stretch at its end, before which the panels go.
    explicit QtPanelHost(QWidget* tableArea);
    ~QtPanelHost() override;
    QtPanelHost(const QtPanelHost&) = delete;
    QtPanelHost& operator=(const QtPanelHost&) = delete;

    std::unique_ptr<ITablePanelView> createPanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // The panels now in the table area.
    int panelCount() const;

    // The table window's title, which tells a tournament from a cash table; may be empty.
    std::function<std::string(WindowHandle)> TableWindowTitle;

    // Called after a panel was added or removed (main thread); may be empty.
    std::function<void()> panelsChanged;

    // Reads the user's order from the settings file and writes it back after each move.
    void rememberOrderIn(IniFile& settingsFile);
    // Shown when the settings file refused the order (it still holds for the run); may be empty.
    std::function<void(const std::string&)> OrderRefused;

    // The panel's menu, as its context menu shows it (the caller owns it).
    QMenu* makePanelMenu(QWidget* panel);
    // Moves the panel one place up (-1) or down (+1) within its group, and remembers the order.
    void movePanel(QWidget* panel, int step);
    void restoreDefaultOrder();
    // The panels' widgets, top to bottom.
    std::vector<QWidget*> panelsInOrder();

private:
    void notifyPanelsChanged();
    void dropGonePanels();
    std::vector<PanelKey> shownKeys() const;
    // Puts the panels' widgets into the layout's panel places in m_order's order.
    void relayout();
    void report(const std::string& refused);
    void showPanelMenu(QWidget* panel, const QPoint& at);

    QPointer<QWidget> m_tableArea;
    QPointer<QVBoxLayout> m_layout;
    // The panels in their order, with the key that placed them; entries whose panel has gone
    // are dropped at the next panel.
    std::vector<std::pair<PanelKey, QPointer<QWidget>>> m_order;
    PanelArrangement m_arrangement;
    // Panels that outlive the host stop reporting to it once this is gone.
    std::shared_ptr<int> m_alive;
};
