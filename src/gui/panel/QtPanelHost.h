// Builds the table panels in the main window's table area: they stack from the top in the
// order of their tables' kind and number (the watch-only room's last), each with its kind
// beside its title, and the main window hears about every panel added or removed.
#pragma once

#include "platform/TablePanelView.h"
#include "presenters/PanelOrder.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    std::unique_ptr<ITablePanelView> CreatePanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // The panels now in the table area.
    int panelCount() const;

    // The table window's title, which tells a tournament from a cash table; may be empty.
    std::function<std::string(WindowHandle)> TableWindowTitle;

    // Called after a panel was added or removed (main thread); may be empty.
    std::function<void()> PanelsChanged;

private:
    void notifyPanelsChanged();

    QPointer<QWidget> m_tableArea;
    QPointer<QVBoxLayout> m_layout;
    // The panels in their order, with the key that placed them; entries whose panel has gone
    // are dropped at the next panel.
    std::vector<std::pair<PanelKey, QPointer<QWidget>>> m_order;
    // Panels that outlive the host stop reporting to it once this is gone.
    std::shared_ptr<int> m_alive;
};
