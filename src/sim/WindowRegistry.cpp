// The simulated window tree.
#include "sim/WindowRegistry.h"

#include <algorithm>

// Keeps the window tree as a map from handle to record, in which parents and children refer to
// each other by handle. A live window is listed in exactly one place, its parent's Children or,
// when it has no parent, m_zOrder; creating and destroying keep that list and the map in step.
// Queries walk up through Parent or down through Children, and the front and minimised operations
// first climb to the top-level window.
WindowHandle WindowRegistry::create(const NewWindow& window) {
    SimWindow* parent = nullptr;
    if (window.Parent != kNoWindow) {
        parent = Find(window.Parent);
        if (parent == nullptr) {
            return kNoWindow;
        }
    }
    // Taken only once the parent is known to exist, so a refused window uses up no handle. The
    // first two are 0x100A4 and 0x100AA.
    const WindowHandle handle = m_nextHandle;
    m_nextHandle += 6;
    SimWindow created;
    created.Handle = handle;
    created.Parent = window.Parent;
    created.ClassName = window.ClassName;
    created.Text = window.Text;
    created.Visible = window.Visible;
    // A child's own requested process id is ignored, which keeps a whole tree in one process.
    created.ProcessId = parent != nullptr ? parent->ProcessId : window.ProcessId;
    created.Rect = window.Rect;
    created.Style = window.Style | (window.Visible ? kStyleVisible : 0u);
    created.ControlId = window.ControlId;
    if (parent != nullptr && window.First) {
        parent->Children.insert(parent->Children.begin(), handle);
    } else if (parent != nullptr) {
        parent->Children.push_back(handle);
    } else {
        m_zOrder.insert(m_zOrder.begin(), handle);
    }
    m_windows.emplace(handle, std::move(created));
    return handle;
}

void WindowRegistry::destroy(WindowHandle window) {
    SimWindow* found = Find(window);
    if (found == nullptr) {
        return;
    }
    // A copy, because each recursive call erases its child from this window's Children and would
    // upset a loop over the original.
    const std::vector<WindowHandle> children = found->Children;
    for (const WindowHandle child : children) {
        destroy(child);
    }
    found = Find(window);
    if (found->Parent != kNoWindow) {
        if (SimWindow* parent = Find(found->Parent)) {
            std::erase(parent->Children, window);
        }
    } else {
        std::erase(m_zOrder, window);
    }
    // Removed last: the children destroyed above still look this record up to unlink themselves.
    m_windows.erase(window);
}

void WindowRegistry::setVisible(WindowHandle window, bool visible) {
    if (SimWindow* found = Find(window)) {
        found->Visible = visible;
        // Only the visible bit changes: 0x50000000 becomes 0x40000000 on hiding.
        found->Style = visible ? (found->Style | kStyleVisible) : (found->Style & ~kStyleVisible);
    }
}

const SimWindow* WindowRegistry::Find(WindowHandle window) const {
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

SimWindow* WindowRegistry::Find(WindowHandle window) {
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

bool WindowRegistry::isVisible(WindowHandle window) const {
    const SimWindow* found = Find(window);
    if (found == nullptr) {
        return false;
    }
    // Minimized is not consulted, so a window in a minimised table can still count as visible.
    while (found != nullptr) {
        if (!found->Visible) {
            return false;
        }
        found = found->Parent != kNoWindow ? Find(found->Parent) : nullptr;
    }
    return true;
}

WindowHandle WindowRegistry::findChild(WindowHandle parent, std::string_view className) const {
    const SimWindow* found = Find(parent);
    if (found == nullptr) {
        return kNoWindow;
    }
    for (const WindowHandle child : found->Children) {
        // Dereferenced unchecked, relying on Children holding live handles only.
        if (Find(child)->ClassName == className) {
            return child;
        }
    }
    return kNoWindow;
}

void WindowRegistry::collect(WindowHandle parent, std::vector<WindowHandle>& out) const {
    // The parent must exist; descendants checks that before the first call.
    for (const WindowHandle child : Find(parent)->Children) {
        out.push_back(child);
        collect(child, out);
    }
}

std::vector<WindowHandle> WindowRegistry::descendants(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    if (Exists(parent)) {
        collect(parent, out);
    }
    return out;
}

WindowHandle WindowRegistry::topLevelOf(WindowHandle window) const {
    const SimWindow* found = Find(window);
    while (found != nullptr && found->Parent != kNoWindow) {
        found = Find(found->Parent);
    }
    return found != nullptr ? found->Handle : kNoWindow;
}

void WindowRegistry::bringToFront(WindowHandle window) {
    const WindowHandle top = topLevelOf(window);
    if (top == kNoWindow) {
        return;
    }
    // Erasing first keeps the handle listed once: raising C in A, B, C gives C, A, B.
    std::erase(m_zOrder, top);
    m_zOrder.insert(m_zOrder.begin(), top);
    Find(top)->Minimized = false;
}

void WindowRegistry::setMinimized(WindowHandle window, bool minimized) {
    // Restoring this way leaves the Z order alone, unlike bringToFront.
    if (SimWindow* top = Find(topLevelOf(window))) {
        top->Minimized = minimized;
    }
}

bool WindowRegistry::isMinimized(WindowHandle window) const {
    const SimWindow* top = Find(topLevelOf(window));
    return top != nullptr && top->Minimized;
}
