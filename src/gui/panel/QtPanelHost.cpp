#include "gui/panel/QtPanelHost.h"

#include "gui/base/AnsiQt.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/QtTablePanel.h"

#include <QBoxLayout>
#include <QWidget>

#include <stdexcept>

namespace {

bool endsWithStretch(const QBoxLayout& layout) {
    const int count = layout.count();
    return count > 0 && layout.itemAt(count - 1)->spacerItem() != nullptr;
}

} // namespace

QtPanelHost::QtPanelHost(QWidget* tableArea)
    : m_tableArea(tableArea), m_alive(std::make_shared<int>(0)) {
    if (tableArea == nullptr) {
        throw std::invalid_argument("QtPanelHost: no table area");
    }
    QLayout* existing = tableArea->layout();
    auto* layout = qobject_cast<QVBoxLayout*>(existing);
    if (existing != nullptr && layout == nullptr) {
        throw std::invalid_argument("QtPanelHost: the table area's layout is not a QVBoxLayout");
    }
    if (layout == nullptr) {
        layout = new QVBoxLayout(tableArea);
    }
    // Panels sit edge to edge, as wide as the area inside its frame, from the top down.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!endsWithStretch(*layout)) {
        layout->addStretch(1);
    }
    m_layout = layout;
}

QtPanelHost::~QtPanelHost() = default;

std::unique_ptr<ITablePanelView> QtPanelHost::CreatePanel(const std::string& title,
                                                          WindowHandle tableWindow) {
    if (m_tableArea == nullptr || m_layout == nullptr) {
        throw std::runtime_error("QtPanelHost: the table area is gone");
    }
    auto panel = std::make_unique<QtTablePanel>(m_tableArea.data(), FromAnsi(title),
                                                [alive = std::weak_ptr<int>(m_alive), this] {
                                                    if (!alive.expired()) {
                                                        notifyPanelsChanged();
                                                    }
                                                });
    std::erase_if(m_order, [](const auto& entry) { return entry.second.isNull(); });
    const PanelKey key{
        KindOfTable(title, TableWindowTitle ? TableWindowTitle(tableWindow) : std::string()),
        title};
    std::vector<PanelKey> shown;
    for (const auto& entry : m_order) {
        shown.push_back(entry.first);
    }
    const std::size_t index = PanelInsertIndex(shown, key);
    // Before the panel that follows it, else before the stretch at the end.
    int position = endsWithStretch(*m_layout) ? m_layout->count() - 1 : m_layout->count();
    if (index < m_order.size()) {
        position = m_layout->indexOf(m_order[index].second.data());
    }
    m_layout->insertWidget(position, panel->panelWidget());
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(index),
                   {key, QPointer<QWidget>(panel->panelWidget())});
    panel->setKind(FromAnsi(KindBesideTitle(key.Kind, title)));
    notifyPanelsChanged();
    return panel;
}

int QtPanelHost::panelCount() const {
    if (m_tableArea == nullptr) {
        return 0;
    }
    return static_cast<int>(
        m_tableArea->findChildren<ColorPanel*>(QStringLiteral("Panel"), Qt::FindDirectChildrenOnly)
            .size());
}

void QtPanelHost::notifyPanelsChanged() {
    if (PanelsChanged) {
        PanelsChanged();
    }
}
