// Building the poker clients' table windows on the fake desktop.
#include "support/FakeTableWindows.h"

namespace {

WindowHandle chainBelow(FakeDesktop& desktop, WindowHandle top,
                        std::initializer_list<const char*> classes) {
    WindowHandle current = top;
    for (const char* className : classes) {
        current = desktop.AddWindow(current, className);
    }
    return current;
}

FakeTableWindow addTable(FakeDesktop& desktop, std::uint32_t processId, const std::string& title,
                         std::initializer_list<const char*> chain) {
    FakeTableWindow window;
    window.Table = desktop.AddWindow(kNoWindow, "TNGAME", title);
    desktop.SetOwningProcess(window.Table, processId);
    desktop.SetRect(window.Table, {100, 80, 900, 680});
    window.Chat = chainBelow(desktop, window.Table, chain);
    return window;
}

} // namespace

FakeTableWindow AddMansionTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title) {
    return addTable(desktop, processId, title,
                    {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding", "Shell DocObject View",
                     "Internet Explorer_Server"});
}

WindowHandle AddMansionChatChain(FakeDesktop& desktop, WindowHandle table) {
    return chainBelow(desktop, table,
                      {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding", "Shell DocObject View",
                       "Internet Explorer_Server"});
}

FakeTableWindow AddCDPokerTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title) {
    return addTable(desktop, processId, title,
                    {"Shell Embedding", "Shell DocObject View", "Internet Explorer_Server"});
}

WindowHandle AddButtonAt(FakeDesktop& desktop, WindowHandle parent, const std::string& text,
                         std::int32_t left, std::int32_t bottom, const std::string& className) {
    const WindowHandle button = desktop.AddWindow(parent, className, text);
    desktop.SetRect(button, {left, bottom - 32, left + 100, bottom});
    return button;
}

FakeActionButtons AddActionButtons(FakeDesktop& desktop, WindowHandle table, bool withCheck,
                                   bool withPot) {
    FakeActionButtons buttons;
    if (withCheck) {
        buttons.Check = AddButtonAt(desktop, table, "Check", 264, 452);
    }
    buttons.Fold = AddButtonAt(desktop, table, "Fold", 264, 526);
    if (withPot) {
        buttons.Pot = AddButtonAt(desktop, table, "Pot", 560, 420);
    }
    return buttons;
}
