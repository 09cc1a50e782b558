// The window-system port over Win32: the desktop's real windows and processes.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/win32/Win32Processes.h"

class Win32WindowSystem : public IWindowSystem {
public:
    Win32WindowSystem() = default;
    // With a process lister of the caller's (tests refuse rights through its opener).
    explicit Win32WindowSystem(Win32Processes processes) : m_processes(std::move(processes)) {}

    std::vector<WindowHandle> TopLevelWindows() override;
    bool IsWindow(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    std::string WindowText(WindowHandle window) override;
    std::uint32_t OwningProcessId(WindowHandle window) override;
    std::optional<std::vector<ProcessEntry>> ListProcesses() override;
    WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    WindowHandle ParentWindow(WindowHandle window) override;
    std::optional<WindowRect> WindowRectInParent(WindowHandle window) override;
    std::uint32_t WindowStyle(WindowHandle window) override;
    std::int32_t ControlId(WindowHandle window) override;
    bool IsChecked(WindowHandle window) override;
    bool Click(WindowHandle control) override;
    void BringToFront(WindowHandle window) override;

private:
    Win32Processes m_processes;
};
