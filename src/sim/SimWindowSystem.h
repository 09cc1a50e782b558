// The window-system port over the simulated room: the room's windows and processes, and
// clicks and window switches that go to the room.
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
    std::string windowText(WindowHandle window) override;
    std::uint32_t owningProcessId(WindowHandle window) override;
    std::optional<std::vector<ProcessEntry>> listProcesses() override;
    WindowHandle findChildWindow(WindowHandle parent, std::string_view className) override;
    std::vector<WindowHandle> descendantWindows(WindowHandle parent) override;
    WindowHandle parentWindow(WindowHandle window) override;
    std::optional<WindowRect> windowRectInParent(WindowHandle window) override;
    std::uint32_t windowStyle(WindowHandle window) override;
    std::int32_t ControlId(WindowHandle window) override;
    bool isChecked(WindowHandle window) override;
    void click(WindowHandle control) override;
    void bringToFront(WindowHandle window) override;

private:
    PokerRoom& m_room;
};
