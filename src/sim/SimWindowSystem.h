// The window-system port over the simulated room: the room's windows and processes, and
// clicks and window switches that go to the room. The messages the Windows port sends to a
// client's window (a click, a check state) wait for the in-process client as that port does.
#pragma once

#include "platform/WindowSystem.h"
#include "sim/PokerRoom.h"

class SimWindowSystem : public IWindowSystem {
public:
    explicit SimWindowSystem(PokerRoom& room) : m_room(room) {}

    std::vector<WindowHandle> topLevelWindows() override;
    bool isWindow(WindowHandle window) override;
    bool isWindowVisible(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    std::string WindowText(WindowHandle window) override;
    std::uint32_t owningProcessId(WindowHandle window) override;
    std::optional<std::vector<ProcessEntry>> listProcesses() override;
    WindowHandle findChildWindow(WindowHandle parent, std::string_view className) override;
    std::vector<WindowHandle> descendantWindows(WindowHandle parent) override;
    WindowHandle parentWindow(WindowHandle window) override;
    std::optional<WindowRect> windowRectInParent(WindowHandle window) override;
    std::uint32_t windowStyle(WindowHandle window) override;
    std::int32_t ControlId(WindowHandle window) override;
    bool isChecked(WindowHandle window) override;
    bool Click(WindowHandle control) override;
    void bringToFront(WindowHandle window) override;

private:
    PokerRoom& m_room;
};
