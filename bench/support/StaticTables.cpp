#include "support/StaticTables.h"

#include <array>

namespace {
// Offsets under a table window: 0 the table, 1..5 the chain to the browser, 6 a panel with
// a few buttons (7..10) that are never "Pot".
const std::array<const char*, 11> kClasses = {"TNGAME",
                                              "AfxWnd70",
                                              "AfxFrameOrView70",
                                              "Shell Embedding",
                                              "Shell DocObject View",
                                              "Internet Explorer_Server",
                                              "TNActionPanel",
                                              "Button",
                                              "Button",
                                              "Button",
                                              "Button"};
} // namespace

StaticTables::StaticTables(int tables, const std::string& page) : m_tables(tables), m_page(page) {}

int StaticTables::tableOf(WindowHandle window) const {
    const auto index = window / 1000 - 1;
    const auto offset = window % 1000;
    return index >= 0 && index < m_tables && offset < static_cast<WindowHandle>(kClasses.size())
               ? static_cast<int>(index)
               : -1;
}

std::vector<WindowHandle> StaticTables::topLevelWindows() {
    std::vector<WindowHandle> windows;
    for (int i = 0; i < m_tables; ++i) {
        windows.push_back(base(i));
    }
    return windows;
}

std::string StaticTables::ClassName(WindowHandle window) {
    return tableOf(window) >= 0 ? kClasses[static_cast<std::size_t>(window % 1000)] : "";
}

std::string StaticTables::WindowText(WindowHandle window) {
    const auto table = tableOf(window);
    if (table < 0) {
        return {};
    }
    if (window % 1000 == 0) {
        return "Table " + std::to_string(900000 + table) + " - $0.50/$1 NL Hold'em";
    }
    return window % 1000 >= 7 ? "Sit out next hand" : "";
}

std::optional<std::vector<ProcessEntry>> StaticTables::listProcesses() {
    return std::vector<ProcessEntry>{{"C:\\Program Files\\MANSION\\Villa\\Mansion.exe", 4242}};
}

WindowHandle StaticTables::findChildWindow(WindowHandle parent, std::string_view className) {
    if (tableOf(parent) < 0) {
        return kNoWindow;
    }
    const auto offset = parent % 1000;
    if (offset < 5 && className == kClasses[static_cast<std::size_t>(offset + 1)]) {
        return parent + 1;
    }
    if (offset == 0 && className == kClasses[6]) {
        return parent + 6;
    }
    return kNoWindow;
}

std::vector<WindowHandle> StaticTables::descendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    if (tableOf(parent) >= 0 && parent % 1000 == 0) {
        for (WindowHandle offset = 1; offset < static_cast<WindowHandle>(kClasses.size());
             ++offset) {
            windows.push_back(parent + offset);
        }
    }
    return windows;
}

WindowHandle StaticTables::parentWindow(WindowHandle window) {
    if (tableOf(window) < 0 || window % 1000 == 0) {
        return kNoWindow;
    }
    const auto offset = window % 1000;
    const auto base = window - offset;
    return offset <= 6 ? (offset == 6 ? base : window - 1) : base + 6;
}

std::string StaticTables::readBodyProperty(WindowHandle window, std::string_view property) {
    return tableOf(window) >= 0 && window % 1000 == 5 && property == "innerHTML" ? m_page : "";
}

std::string StaticTables::shellFolderPath(int folderId) {
    return folderId == kFolderCommonAppData
               ? "C:\\Documents and Settings\\All Users\\Application Data"
               : "";
}
