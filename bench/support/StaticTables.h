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

    WindowHandle TableWindow(int index) const { return Base(index); }

    std::vector<WindowHandle> TopLevelWindows() override;
    bool IsWindow(WindowHandle window) override { return tableOf(window) >= 0; }
    bool IsWindowVisible(WindowHandle window) override { return IsWindow(window); }
    std::string ClassName(WindowHandle window) override;
    std::string WindowText(WindowHandle window) override;
    std::uint32_t OwningProcessId(WindowHandle) override { return 4242; }
    std::optional<std::vector<ProcessEntry>> ListProcesses() override;
    WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    WindowHandle ParentWindow(WindowHandle window) override;
    std::optional<WindowRect> WindowRectInParent(WindowHandle) override { return WindowRect{}; }
    std::uint32_t WindowStyle(WindowHandle) override { return 0; }
    std::int32_t ControlId(WindowHandle) override { return 0; }
    bool IsChecked(WindowHandle) override { return false; }
    bool Click(WindowHandle control) override { return IsWindow(control); }
    void BringToFront(WindowHandle) override {}

    std::string ReadBodyProperty(WindowHandle window, std::string_view property) override;
    std::string ShellFolderPath(int folderId) override;

private:
    static WindowHandle Base(int index) { return 1000 * (index + 1); }
    int tableOf(WindowHandle window) const;

    int m_tables;
    std::string m_page;
};
