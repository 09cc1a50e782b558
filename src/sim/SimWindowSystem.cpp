// Answering the window-system port from the simulated room's window tree.
#include "sim/SimWindowSystem.h"

// Answers window queries by running a lambda inside PokerRoom::withWindows, which lends it the
// registry as const; the lambdas hand back values, so no SimWindow pointer is used after its
// callback ends. A handle the registry does not know is no error: the query gives an empty string,
// zero, false, kNoWindow, kNoProcess or nullopt. The process list, clicks and window switches go
// to the room itself. Reading a check state and switching windows first ask the room whether the
// client answers within a time limit.
std::vector<WindowHandle> SimWindowSystem::topLevelWindows() {
    return m_room.withWindows([](const WindowRegistry& windows) { return windows.topLevel(); });
}

bool SimWindowSystem::isWindow(WindowHandle window) {
    return m_room.withWindows(
        [window](const WindowRegistry& windows) { return windows.Exists(window); });
}

bool SimWindowSystem::isWindowVisible(WindowHandle window) {
    return m_room.withWindows(
        [window](const WindowRegistry& windows) { return windows.isVisible(window); });
}

std::string SimWindowSystem::ClassName(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ClassName : std::string();
    });
}

std::string SimWindowSystem::WindowText(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Text : std::string();
    });
}

std::uint32_t SimWindowSystem::owningProcessId(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ProcessId : kNoProcess;
    });
}

std::optional<std::vector<ProcessEntry>> SimWindowSystem::listProcesses() {
    return m_room.processes();
}

WindowHandle SimWindowSystem::findChildWindow(WindowHandle parent, std::string_view className) {
    return m_room.withWindows([parent, className](const WindowRegistry& windows) {
        return windows.findChild(parent, className);
    });
}

std::vector<WindowHandle> SimWindowSystem::descendantWindows(WindowHandle parent) {
    return m_room.withWindows(
        [parent](const WindowRegistry& windows) { return windows.descendants(parent); });
}

WindowHandle SimWindowSystem::parentWindow(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Parent : kNoWindow;
    });
}

// Gives the rectangle as stored: relative to the parent for a child, on the screen for a table
// window. Nullopt keeps an unknown handle apart from a real rectangle of zeros.
std::optional<WindowRect> SimWindowSystem::windowRectInParent(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? std::optional<WindowRect>(found->Rect) : std::nullopt;
    });
}

std::uint32_t SimWindowSystem::windowStyle(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->Style : 0u;
    });
}

// Zero does not prove that the handle is unknown, since windows created without an id, such as the
// browser window, carry 0 as well.
std::int32_t SimWindowSystem::ControlId(WindowHandle window) {
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr ? found->ControlId : 0;
    });
}

// False has three meanings here: the box is unchecked, the window is gone, or the client did not
// answer in time.
bool SimWindowSystem::isChecked(WindowHandle window) {
    if (!m_room.clientAnswersWithin(window, kCheckStateAnswerLimitMs)) {
        return false;
    }
    // The wait above and this lookup are separate calls to the room, so the window is looked up
    // afresh and may be missing by now.
    return m_room.withWindows([window](const WindowRegistry& windows) {
        const SimWindow* found = windows.Find(window);
        return found != nullptr && found->Checked;
    });
}

// No time limit is applied at this level, unlike in isChecked; the result is whatever the room
// reports.
bool SimWindowSystem::Click(WindowHandle control) {
    return m_room.sendClick(control);
}

void SimWindowSystem::bringToFront(WindowHandle window) {
    // As the Windows port: a frozen client's table is not switched to.
    if (!m_room.clientAnswersWithin(window, kSwitchAnswerLimitMs)) {
        // The caller gets no sign that the switch was skipped.
        return;
    }
    m_room.bringToFront(window);
}
