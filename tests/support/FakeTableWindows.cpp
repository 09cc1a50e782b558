// Building the poker clients' table windows on the fake desktop.
#include "support/FakeTableWindows.h"

namespace {

// Builds table windows on a FakeDesktop as trees that tests can then search, read and click. A
// top-level window gets its process and rectangle, then chainBelow hangs a list of classes under
// it, each new window the parent of the next, and returns the innermost handle. Buttons go
// directly under the table. The windows live in the desktop; only handles come back.
WindowHandle chainBelow(FakeDesktop& desktop, WindowHandle top,
                        std::initializer_list<const char*> classes) {
    WindowHandle current = top;
    for (const char* className : classes) {
        current = desktop.addWindow(current, className);
    }
    return current;
}

FakeTableWindow addTable(FakeDesktop& desktop, std::uint32_t processId, const std::string& title,
                         std::initializer_list<const char*> chain) {
    FakeTableWindow window;
    window.Table = desktop.addWindow(kNoWindow, "TNGAME", title);
    desktop.setOwningProcess(window.Table, processId);
    desktop.setRect(window.Table, {100, 80, 900, 680});
    window.Chat = chainBelow(desktop, window.Table, chain);
    return window;
}

} // namespace

FakeTableWindow addMansionTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title) {
    return addTable(desktop, processId, title,
                    {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding", "Shell DocObject View",
                     "Internet Explorer_Server"});
}

// Any chain already below the table stays, and the new one is added after it. A FakeTableWindow
// made earlier keeps its old Chat handle, so use the returned one. The classes must match those in
// addMansionTableWindow.
WindowHandle addMansionChatChain(FakeDesktop& desktop, WindowHandle table) {
    return chainBelow(desktop, table,
                      {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding", "Shell DocObject View",
                       "Internet Explorer_Server"});
}

FakeTableWindow addCDPokerTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title) {
    return addTable(desktop, processId, title,
                    {"Shell Embedding", "Shell DocObject View", "Internet Explorer_Server"});
}

WindowHandle addButtonAt(FakeDesktop& desktop, WindowHandle parent, const std::string& text,
                         std::int32_t left, std::int32_t bottom, const std::string& className) {
    const WindowHandle button = desktop.addWindow(parent, className, text);
    // The order is left, top, right, bottom: left 264 and bottom 452 give {264, 420, 364, 452}.
    desktop.setRect(button, {left, bottom - 32, left + 100, bottom});
    return button;
}

FakeActionButtons addActionButtons(FakeDesktop& desktop, WindowHandle table, bool withCheck,
                                   bool withPot) {
    FakeActionButtons buttons;
    // A button left out keeps kNoWindow as its handle.
    if (withCheck) {
        buttons.Check = addButtonAt(desktop, table, "Check", 264, 452);
    }
    buttons.Fold = addButtonAt(desktop, table, "Fold", 264, 526);
    if (withPot) {
        buttons.Pot = addButtonAt(desktop, table, "Pot", 560, 420);
    }
    return buttons;
}
