// The window-system port over Win32: the desktop's real windows and processes.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/win32/Win32Processes.h"

class Win32WindowSystem : public IWindowSystem {
public:
    Win32WindowSystem() = default;
    // With a process lister of the caller's (tests refuse rights through its opener).
    explicit Win32WindowSystem(Win32Processes processes) : m_processes(std::move(processes)) {}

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
    Win32Processes m_processes;
};
