// Answering the window-system port from the simulated room's window tree.
#include "sim/SimWindowSystem.h"

std::vector<WindowHandle> SimWindowSystem::TopLevelWindows() {
    return m_room.WithWindows([](const WindowRegistry& windows) { return windows.TopLevel(); });
}

bool SimWindowSystem::IsWindow(WindowHandle window) {
    return m_room.WithWindows(
        [window](const WindowRegistry& windows) { return windows.Exists(window); });
}

bool SimWindowSystem::IsWindowVisible(WindowHandle window) {
    return m_room.WithWindows(
        [window](const WindowRegistry& windows) { return windows.IsVisible(window); });
}

std::string SimWindowSystem::ClassName(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ClassName : std::string();
    });
}

std::string SimWindowSystem::WindowText(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Text : std::string();
    });
}

std::uint32_t SimWindowSystem::OwningProcessId(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ProcessId : kNoProcess;
    });
}

std::optional<std::vector<ProcessEntry>> SimWindowSystem::ListProcesses() {
    return m_room.Processes();
}

WindowHandle SimWindowSystem::FindChildWindow(WindowHandle parent, std::string_view className) {
    return m_room.WithWindows([parent, className](const WindowRegistry& windows) {
        return windows.FindChild(parent, className);
    });
}

std::vector<WindowHandle> SimWindowSystem::DescendantWindows(WindowHandle parent) {
    return m_room.WithWindows(
        [parent](const WindowRegistry& windows) { return windows.Descendants(parent); });
}

WindowHandle SimWindowSystem::ParentWindow(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Parent : kNoWindow;
    });
}

std::optional<WindowRect> SimWindowSystem::WindowRectInParent(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? std::optional<WindowRect>(found->Rect) : std::nullopt;
    });
}

std::uint32_t SimWindowSystem::WindowStyle(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Style : 0u;
    });
}

std::int32_t SimWindowSystem::ControlId(WindowHandle window) {
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ControlId : 0;
    });
}

bool SimWindowSystem::IsChecked(WindowHandle window) {
    if (!m_room.ClientAnswersWithin(window, kCheckStateAnswerLimitMs)) {
        return false;
    }
    return m_room.WithWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr && found->Checked;
    });
}

bool SimWindowSystem::Click(WindowHandle control) {
    return m_room.SendClick(control);
}

void SimWindowSystem::BringToFront(WindowHandle window) {
    // As the Windows port: a frozen client's table is not switched to.
    if (!m_room.ClientAnswersWithin(window, kSwitchAnswerLimitMs)) {
        return;
    }
    m_room.BringToFront(window);
}
