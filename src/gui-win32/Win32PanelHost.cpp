#include "gui-win32/Win32PanelHost.h"

#include "gui-win32/Win32TablePanel.h"

#include <algorithm>

Win32PanelHost::Win32PanelHost(HWND tableArea, int inset, int innerWidth)
    : m_tableArea(tableArea), m_inset(inset), m_innerWidth(innerWidth),
      m_self(std::make_shared<Win32PanelHost*>(this)) {}

Win32PanelHost::~Win32PanelHost() {
    *m_self = nullptr;
}

std::unique_ptr<ITablePanelView> Win32PanelHost::CreatePanel(const std::string& title,
                                                             WindowHandle tableWindow) {
    const PanelKey key{
        KindOfTable(title, TableWindowTitle ? TableWindowTitle(tableWindow) : std::string()),
        title};
    const auto index = static_cast<std::ptrdiff_t>(PanelInsertIndex(m_keys, key));
    const int top = m_inset + static_cast<int>(index) * Win32TablePanel::kPanelHeight;
    const RECT place = {m_inset, top, m_inset + m_innerWidth, top + Win32TablePanel::kPanelHeight};
    // The removal hook learns the panel's address once it exists.
    auto created = std::make_shared<Win32TablePanel*>(nullptr);
    auto panel = std::make_unique<Win32TablePanel>(
        m_tableArea, place, title, [host = std::weak_ptr<Win32PanelHost*>(m_self), created] {
            const auto alive = host.lock();
            if (alive && *alive != nullptr) {
                Win32PanelHost& self = **alive;
                const auto found = std::find(self.m_panels.begin(), self.m_panels.end(), *created);
                if (found != self.m_panels.end()) {
                    self.m_keys.erase(self.m_keys.begin() + (found - self.m_panels.begin()));
                    self.m_panels.erase(found);
                }
                self.restack();
            }
        });
    *created = panel.get();
    panel->setKind(std::string(KindBesideTitle(key.Kind, title)));
    m_panels.insert(m_panels.begin() + index, panel.get());
    m_keys.insert(m_keys.begin() + index, key);
    // The panels below the new one move down; restack reports the change.
    restack();
    return panel;
}

void Win32PanelHost::onButtonClicked(HWND button) {
    for (Win32TablePanel* panel : m_panels) {
        if (panel->onOffButton() == button) {
            panel->onOnOffClicked();
        }
    }
}

void Win32PanelHost::restack() {
    int top = m_inset;
    for (Win32TablePanel* panel : m_panels) {
        panel->moveTo({m_inset, top, m_inset + m_innerWidth, top + Win32TablePanel::kPanelHeight});
        top += Win32TablePanel::kPanelHeight;
    }
    if (PanelsChanged) {
        PanelsChanged();
    }
}
