// A desktop of Mansion tables that never change: each table window with its chain down to
// the chat browser, a fixed chat page, and no action buttons. For measuring what the
// monitors themselves cost, without any room at work.
#pragma once

#include "platform/BrowserDocuments.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"

#include <string>
#include <vector>

class StaticTables : public IWindowSystem, public IBrowserDocuments, public IShell {
public:
    StaticTables(int tables, const std::string& page);

    WindowHandle TableWindow(int index) const { return base(index); }

    std::vector<WindowHandle> topLevelWindows() override;
    bool isWindow(WindowHandle window) override { return tableOf(window) >= 0; }
    bool isWindowVisible(WindowHandle window) override { return isWindow(window); }
    std::string ClassName(WindowHandle window) override;
    std::string WindowText(WindowHandle window) override;
    std::uint32_t owningProcessId(WindowHandle) override { return 4242; }
    std::optional<std::vector<ProcessEntry>> listProcesses() override;
    WindowHandle findChildWindow(WindowHandle parent, std::string_view className) override;
    std::vector<WindowHandle> descendantWindows(WindowHandle parent) override;
    WindowHandle parentWindow(WindowHandle window) override;
    std::optional<WindowRect> windowRectInParent(WindowHandle) override { return WindowRect{}; }
    std::uint32_t windowStyle(WindowHandle) override { return 0; }
    std::int32_t ControlId(WindowHandle) override { return 0; }
    bool isChecked(WindowHandle) override { return false; }
    bool Click(WindowHandle control) override { return isWindow(control); }
    void bringToFront(WindowHandle) override {}

    std::string readBodyProperty(WindowHandle window, std::string_view property) override;
    std::string shellFolderPath(int folderId) override;

private:
    static WindowHandle base(int index) { return 1000 * (index + 1); }
    int tableOf(WindowHandle window) const;

    int m_tables;
    std::string m_page;
};
