// Builds the table panels in the main window's table area: they stack from the top, and the
// main window hears about every panel added or removed.
#pragma once

#include "platform/TablePanelView.h"

#include <QPointer>

#include <functional>
#include <memory>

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

    // Called after a panel was added or removed (main thread); may be empty.
    std::function<void()> PanelsChanged;

private:
    void notifyPanelsChanged();

    QPointer<QWidget> m_tableArea;
    QPointer<QVBoxLayout> m_layout;
    // Panels that outlive the host stop reporting to it once this is gone.
    std::shared_ptr<int> m_alive;
};
