// The window-system port over Win32: the desktop's real windows and processes.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/win32/Win32Processes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// The table windows belong to the client's process: every question about one of them goes to
// the window server (under Wine a round trip to its server process). A monitor asks the same
// questions at every pass, so what cannot change while a window lives (its class) is kept
// for as long as its handle names a window, and no question is asked twice in one answer.
class Win32WindowSystem : public IWindowSystem {
public:
    Win32WindowSystem() = default;
    // With a process lister of the caller's (tests refuse rights through its opener).
    explicit Win32WindowSystem(Win32Processes processes) : m_processes(std::move(processes)) {}
    // Without the kept class names: every answer asked afresh, for comparison.
    struct AskAfresh {};
    explicit Win32WindowSystem(AskAfresh) : m_keepClassNames(false) {}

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

    // The calls into the window system made so far (each a question to the window server).
    std::uint64_t windowCalls() const { return m_calls.load(std::memory_order_relaxed); }

private:
    // Counts one call into the window system.
    void counted(int calls = 1) { m_calls.fetch_add(calls, std::memory_order_relaxed); }
    std::string readClassName(WindowHandle window);
    // The class of a window just given by the window system as one of a parent's children.
    std::string classNameOfFoundWindow(WindowHandle window);

    Win32Processes m_processes;
    bool m_keepClassNames = true;
    std::atomic<std::uint64_t> m_calls{0};
    // Class names by handle, of windows seen alive at the last question; guarded by
    // m_classGuard. A handle whose window has gone is dropped when next asked about, and the
    // whole table when it has grown past what one desktop holds at a time.
    std::mutex m_classGuard;
    std::unordered_map<WindowHandle, std::string> m_classNames;
};
