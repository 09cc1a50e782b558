/*
 * Keeps two vectors in step, the panels and the keys that placed them: one index means the same
 * table in both, and 0 is the top. Creating, removing, moving and restoring change both and then
 * call restack, which derives each panel's place from its index. Moves and restores also go to the
 * arrangement, whose answer is passed to report. Keys enter through translateKey before dispatch,
 * mouse menus through onContextMenu. The host holds plain pointers: the callers of createPanel own
 * the panels, and a removal hook takes each one out of the vectors.
 */
#include "gui-win32/Win32PanelHost.h"

#include "gui-win32/Win32TablePanel.h"

#include <algorithm>

Win32PanelHost::Win32PanelHost(HWND tableArea, int inset, int innerWidth)
    : m_tableArea(tableArea), m_inset(inset), m_innerWidth(innerWidth),
      m_self(std::make_shared<Win32PanelHost*>(this)) {}

// Panels can outlive the host. The null goes in before the members are destroyed, so a hook that
// runs from here on leaves the vectors alone.
Win32PanelHost::~Win32PanelHost() {
    *m_self = nullptr;
    showFocusCuesIn(m_tableArea, false);
}

std::unique_ptr<ITablePanelView> Win32PanelHost::createPanel(const std::string& title,
                                                             WindowHandle tableWindow) {
    const PanelKey key{
        kindOfTable(title, TableWindowTitle ? TableWindowTitle(tableWindow) : std::string()),
        title};
    const auto index = static_cast<std::ptrdiff_t>(m_arrangement.insertIndex(m_keys, key));
    // Index 2 puts the top two panel heights below the inset, which is also where restack puts it.
    const int top = m_inset + static_cast<int>(index) * Win32TablePanel::kPanelHeight;
    const RECT place = {m_inset, top, m_inset + m_innerWidth, top + Win32TablePanel::kPanelHeight};
    // The removal hook learns the panel's address once it exists.
    auto created = std::make_shared<Win32TablePanel*>(nullptr);
    auto panel = std::make_unique<Win32TablePanel>(
        m_tableArea, place, title, [host = std::weak_ptr<Win32PanelHost*>(m_self), created] {
            const auto alive = host.lock();
            // Expired or null means the host is gone, and there is nothing to take the panel out
            // of.
            if (alive && *alive != nullptr) {
                Win32PanelHost& self = **alive;
                const auto found = std::find(self.m_panels.begin(), self.m_panels.end(), *created);
                if (found != self.m_panels.end()) {
                    // The key goes first: its offset is worked out from `found`, which erasing
                    // from m_panels makes invalid.
                    self.m_keys.erase(self.m_keys.begin() + (found - self.m_panels.begin()));
                    self.m_panels.erase(found);
                }
                self.restack();
            }
        });
    *created = panel.get();
    panel->setKind(std::string(kindBesideTitle(key.Kind, title)));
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

// Places the panels by index and leaves both vectors as they are, so the callers must have
// finished changing them. panelsChanged runs after moves and restores too, not only when a panel
// comes or goes.
void Win32PanelHost::restack() {
    int top = m_inset;
    for (Win32TablePanel* panel : m_panels) {
        panel->moveTo({m_inset, top, m_inset + m_innerWidth, top + Win32TablePanel::kPanelHeight});
        top += Win32TablePanel::kPanelHeight;
    }
    if (panelsChanged) {
        panelsChanged();
    }
}

void Win32PanelHost::rememberOrderIn(IniFile& settingsFile) {
    m_arrangement.rememberIn(settingsFile);
}

Win32TablePanel* Win32PanelHost::panelHolding(HWND window) const {
    const auto found = std::find_if(m_panels.begin(), m_panels.end(), [&](Win32TablePanel* p) {
        return window != nullptr && (p->window() == window || IsChild(p->window(), window));
    });
    return found != m_panels.end() ? *found : nullptr;
}

Win32TablePanel* Win32PanelHost::focusedPanel() const {
    HWND focus = GetFocus();
    Win32TablePanel* panel = panelHolding(focus);
    return panel != nullptr && panel->onOffButton() == focus ? panel : nullptr;
}

void Win32PanelHost::focusPanel(Win32TablePanel* panel) {
    // The keyboard has been used: the window shows focus cues from now on, and tells its
    // controls as Windows' own keyboard navigation does.
    showFocusCuesIn(m_tableArea, true);
    SendMessageA(GetAncestor(m_tableArea, GA_ROOT), WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(panel->onOffButton());
    // All panels are told, as the focus may have left one of them and reached another.
    for (Win32TablePanel* each : m_panels) {
        each->updateFocusCue();
    }
}

bool Win32PanelHost::translateKey(const MSG& message) {
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (!down && !up) {
        return false;
    }
    HWND root = GetAncestor(m_tableArea, GA_ROOT);
    // The queue also brings keys for the thread's other windows; only the root window and those
    // below it count here.
    if (message.hwnd == nullptr || (message.hwnd != root && !IsChild(root, message.hwnd))) {
        return false;
    }
    // The context code: Alt is down.
    const bool alt = (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP) &&
                     (message.lParam & (1 << 29)) != 0;
    // GetKeyState goes with the message being handled, not with the keyboard at this instant; the
    // high bit means down.
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    Win32TablePanel* focused = panelHolding(message.hwnd);
    const auto key = message.wParam;
    const bool menuKey = (key == VK_F10 && shift && !control) || (key == VK_APPS && !alt);
    if (up) {
        // The menu keys' release would open the menu a second time (or the menu bar).
        return menuKey && panelHolding(message.hwnd) != nullptr;
    }
    if (key == VK_TAB && !alt && !control) {
        if (m_panels.empty()) {
            return false;
        }
        const auto count = static_cast<std::ptrdiff_t>(m_panels.size());
        const auto at = std::find(m_panels.begin(), m_panels.end(), focused) - m_panels.begin();
        // With no panel focused `at` equals count, and Tab starts at the top, Shift+Tab at the
        // bottom. Otherwise the step wraps: of three panels, Shift+Tab on index 0 gives (0 + 2) %
        // 3 = 2, and Tab on index 2 gives (2 + 1) % 3 = 0. Adding count - 1 steps back without a
        // negative remainder.
        std::ptrdiff_t next = shift ? count - 1 : 0;
        if (at < count) {
            next = (at + (shift ? count - 1 : 1)) % count;
        }
        focusPanel(m_panels[static_cast<std::size_t>(next)]);
        return true;
    }
    if (focused == nullptr) {
        return false;
    }
    if (alt && !shift && !control && (key == VK_UP || key == VK_DOWN)) {
        movePanel(focused, key == VK_UP ? -1 : +1);
        // Passed on all the same: the window learns that Alt was not pressed alone, so its
        // release does not open the menu bar.
        return false;
    }
    if (menuKey) {
        onContextMenu(message.hwnd, static_cast<LPARAM>(-1));
        return true;
    }
    return false;
}

bool Win32PanelHost::onContextMenu(HWND clicked, LPARAM at) {
    Win32TablePanel* panel = panelHolding(clicked);
    if (panel == nullptr) {
        return false;
    }
    const auto index = static_cast<std::size_t>(std::find(m_panels.begin(), m_panels.end(), panel) -
                                                m_panels.begin());
    // Signed halves, because screen points left of or above the primary monitor are negative.
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {
        // Below the panel, which stays in sight with its focus frame.
        point = {0, Win32TablePanel::kPanelHeight};
        ClientToScreen(panel->window(), &point);
    }
    HMENU menu = CreatePopupMenu();
    const auto add = [&](UINT command, const char* text, bool enabled) {
        AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text);
    };
    // A target equal to the index means there is no place to go in that direction, so the command
    // is greyed.
    add(kMoveUp, "Move &up", panelMoveTarget(m_keys, index, -1) != index);
    add(kMoveDown, "Move &down", panelMoveTarget(m_keys, index, +1) != index);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    add(kRestoreDefaultOrder, "&Restore default order", true);
    UINT command = 0;
    if (ChooseFromMenu) {
        command = ChooseFromMenu(menu, point);
    } else {
        // TPM_RETURNCMD gives the chosen command back instead of sending it to the window; a menu
        // closed without a choice gives 0, which the switch below ignores.
        command =
            static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                             point.x, point.y, 0, m_tableArea, nullptr));
    }
    DestroyMenu(menu);
    // The panel may have gone while the menu was open.
    if (std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end()) {
        return true;
    }
    switch (command) {
    case kMoveUp:
        movePanel(panel, -1);
        break;
    case kMoveDown:
        movePanel(panel, +1);
        break;
    case kRestoreDefaultOrder:
        restoreDefaultOrder();
        break;
    default:
        break;
    }
    return true;
}

void Win32PanelHost::movePanel(const Win32TablePanel* panel, int step) {
    const auto found = std::find(m_panels.begin(), m_panels.end(), panel);
    if (found == m_panels.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - m_panels.begin());
    const std::size_t target = panelMoveTarget(m_keys, index, step);
    if (target == index) {
        return; // at the end of its group: nothing moves, nothing is written
    }
    std::swap(m_panels[index], m_panels[target]);
    std::swap(m_keys[index], m_keys[target]);
    restack();
    // Placed gets the keys in their new order, so this has to follow the swap. The panels have
    // already moved by then, even when the answer is a refusal.
    report(m_arrangement.Placed(m_keys));
}

void Win32PanelHost::restoreDefaultOrder() {
    // The result lists present indexes from the top down: {2, 0, 1} would bring the third panel to
    // the top. New vectors are filled because the indexes refer to the old order.
    const std::vector<std::size_t> order = defaultPanelOrder(m_keys);
    std::vector<Win32TablePanel*> panels;
    std::vector<PanelKey> keys;
    for (const std::size_t index : order) {
        panels.push_back(m_panels[index]);
        keys.push_back(m_keys[index]);
    }
    m_panels = std::move(panels);
    m_keys = std::move(keys);
    restack();
    report(m_arrangement.restoreDefault());
}

void Win32PanelHost::report(const std::string& refused) {
    // Empty text means nothing was refused; without a handler the text is dropped.
    if (!refused.empty() && OrderRefused) {
        OrderRefused(refused);
    }
}
