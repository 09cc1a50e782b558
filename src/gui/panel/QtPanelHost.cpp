#include "gui/panel/QtPanelHost.h"

#include "gui/base/AnsiQt.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/PanelFocusFrame.h"
#include "gui/panel/QtTablePanel.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// The menu key opens the panel's menu through its shortcut, below the panel (which stays in
// sight with its focus frame), at its bottom left corner. Some
// window systems also send a context menu request of their own for that key, at the mouse
// pointer: that one would open a second menu, and is dropped.
class KeyboardMenuRequests : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    }
};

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

std::unique_ptr<ITablePanelView> QtPanelHost::createPanel(const std::string& title,
                                                          WindowHandle tableWindow) {
    if (m_tableArea == nullptr || m_layout == nullptr) {
        throw std::runtime_error("QtPanelHost: the table area is gone");
    }
    auto panel = std::make_unique<QtTablePanel>(m_tableArea.data(), fromAnsi(title),
                                                [alive = std::weak_ptr<int>(m_alive), this] {
                                                    if (!alive.expired()) {
                                                        notifyPanelsChanged();
                                                    }
                                                });
    dropGonePanels();
    const PanelKey key{
        kindOfTable(title, TableWindowTitle ? TableWindowTitle(tableWindow) : std::string()),
        title};
    const std::size_t index = m_arrangement.insertIndex(shownKeys(), key);
    // Before the panel that follows it, else before the stretch at the end.
    int position = endsWithStretch(*m_layout) ? m_layout->count() - 1 : m_layout->count();
    if (index < m_order.size()) {
        position = m_layout->indexOf(m_order[index].second.data());
    }
    m_layout->insertWidget(position, panel->panelWidget());
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(index),
                   {key, QPointer<QWidget>(panel->panelWidget())});
    panel->setKind(fromAnsi(kindBesideTitle(key.Kind, title)));

    // The user moves panels through their menu, by mouse or keyboard; the panel takes the
    // focus by Tab only, so a click on it changes nothing.
    QWidget* widget = panel->panelWidget();
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    new PanelFocusFrame(widget);
    const auto ifAlive = [alive = std::weak_ptr<int>(m_alive)](auto action) {
        return [alive, action] {
            if (!alive.expired()) {
                action();
            }
        };
    };
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                     [alive = std::weak_ptr<int>(m_alive), this, widget](const QPoint& at) {
                         if (!alive.expired()) {
                             showPanelMenu(widget, at);
                         }
                     });
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), widget,
                  ifAlive([this, widget] { showPanelMenu(widget, QPoint(0, widget->height())); }),
                  Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::Key_Menu), widget,
                  ifAlive([this, widget] { showPanelMenu(widget, QPoint(0, widget->height())); }),
                  Qt::WidgetShortcut);
    widget->installEventFilter(new KeyboardMenuRequests(widget));
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), widget,
                  ifAlive([this, widget] { movePanel(widget, -1); }), Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), widget,
                  ifAlive([this, widget] { movePanel(widget, +1); }), Qt::WidgetShortcut);
    notifyPanelsChanged();
    return panel;
}

void QtPanelHost::rememberOrderIn(IniFile& settingsFile) {
    m_arrangement.rememberIn(settingsFile);
}

QMenu* QtPanelHost::makePanelMenu(QWidget* panel) {
    dropGonePanels();
    const std::vector<PanelKey> keys = shownKeys();
    const auto found = std::find_if(m_order.begin(), m_order.end(),
                                    [&](const auto& entry) { return entry.second == panel; });
    const auto index = static_cast<std::size_t>(found - m_order.begin());
    auto* menu = new QMenu(panel);
    menu->setObjectName(QStringLiteral("PanelMenu"));
    QPointer<QWidget> target(panel);
    const auto add = [&](const QString& text, bool enabled, auto action) {
        QAction* item = menu->addAction(text);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, menu,
                         [alive = std::weak_ptr<int>(m_alive), action] {
                             if (!alive.expired()) {
                                 action();
                             }
                         });
    };
    const bool known = found != m_order.end();
    add(QStringLiteral("Move &up"), known && panelMoveTarget(keys, index, -1) != index,
        [this, target] { movePanel(target.data(), -1); });
    add(QStringLiteral("Move &down"), known && panelMoveTarget(keys, index, +1) != index,
        [this, target] { movePanel(target.data(), +1); });
    menu->addSeparator();
    add(QStringLiteral("&Restore default order"), true, [this] { restoreDefaultOrder(); });
    return menu;
}

void QtPanelHost::showPanelMenu(QWidget* panel, const QPoint& at) {
    QMenu* menu = makePanelMenu(panel);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(panel->mapToGlobal(at));
}

void QtPanelHost::movePanel(QWidget* panel, int step) {
    dropGonePanels();
    const auto found = std::find_if(m_order.begin(), m_order.end(),
                                    [&](const auto& entry) { return entry.second == panel; });
    if (panel == nullptr || found == m_order.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - m_order.begin());
    const std::size_t target = panelMoveTarget(shownKeys(), index, step);
    if (target == index) {
        return; // at the end of its group: nothing moves, nothing is written
    }
    std::swap(m_order[index], m_order[target]);
    relayout();
    report(m_arrangement.Placed(shownKeys()));
}

void QtPanelHost::restoreDefaultOrder() {
    dropGonePanels();
    const std::vector<std::size_t> order = defaultPanelOrder(shownKeys());
    std::vector<std::pair<PanelKey, QPointer<QWidget>>> sorted;
    for (const std::size_t index : order) {
        sorted.push_back(m_order[index]);
    }
    m_order = std::move(sorted);
    relayout();
    report(m_arrangement.restoreDefault());
}

std::vector<QWidget*> QtPanelHost::panelsInOrder() {
    dropGonePanels();
    std::vector<QWidget*> widgets;
    for (const auto& entry : m_order) {
        widgets.push_back(entry.second.data());
    }
    return widgets;
}

void QtPanelHost::dropGonePanels() {
    std::erase_if(m_order, [](const auto& entry) { return entry.second.isNull(); });
}

std::vector<PanelKey> QtPanelHost::shownKeys() const {
    std::vector<PanelKey> keys;
    for (const auto& entry : m_order) {
        keys.push_back(entry.first);
    }
    return keys;
}

void QtPanelHost::relayout() {
    if (m_layout == nullptr) {
        return;
    }
    // The panels take the places they hold between the area's other items, top to bottom.
    std::vector<int> places;
    for (const auto& entry : m_order) {
        places.push_back(m_layout->indexOf(entry.second.data()));
    }
    std::sort(places.begin(), places.end());
    for (const auto& entry : m_order) {
        m_layout->removeWidget(entry.second.data());
    }
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        m_layout->insertWidget(places[i], m_order[i].second.data());
    }
}

void QtPanelHost::report(const std::string& refused) {
    if (!refused.empty() && OrderRefused) {
        OrderRefused(refused);
    }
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
    if (panelsChanged) {
        panelsChanged();
    }
}
