// A desktop for tests: a window tree (classes, titles, visibility, owning process,
// rectangles in the parent, styles), a process list, and browser windows whose page text
// the test sets. Clicks and windows brought to the front are recorded with the program
// time. Every operation may be called from any thread.
#pragma once

#include "platform/BrowserDocuments.h"
#include "platform/WindowSystem.h"
#include "support/OrderedEventLog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class IClock;

struct TimedWindowEvent {
    WindowHandle Window = kNoWindow;
    std::int64_t TimeMs = 0;
};

class FakeDesktop : public IWindowSystem, public IBrowserDocuments {
public:
    explicit FakeDesktop(IClock& clock);

    // Window tree. A new top-level window goes behind the existing ones (Z order is the
    // order of creation, first created topmost); a new child goes after its siblings.
    WindowHandle addWindow(WindowHandle parent, std::string className, std::string text = {});
    // Removes the window and everything below it.
    void removeWindow(WindowHandle window);
    void setText(WindowHandle window, std::string text);
    void setVisible(WindowHandle window, bool visible);
    void setOwningProcess(WindowHandle window, std::uint32_t processId);
    void setRect(WindowHandle window, WindowRect rect);
    void setStyle(WindowHandle window, std::uint32_t style);
    void setControlId(WindowHandle window, std::int32_t id);
    void setChecked(WindowHandle window, bool checked);

    // Processes.
    std::uint32_t addProcess(std::string imagePath);
    void setProcessListFails(bool fails);
    // How many times the process list has been asked for.
    int processListings() const;

    // Browser pages: the text a window's "innerHTML" or "innerText" gives.
    void setPage(WindowHandle browserWindow, std::string property, std::string text);
    // Reads of the window then fail with BrowserReadError.
    void setPageReadFails(WindowHandle browserWindow, bool fails);
    int readCount(WindowHandle browserWindow) const;
    int totalReads() const;
    // The threads the reads ran on, in order.
    std::vector<std::thread::id> readThreads() const;
    // What readsOnAnyThread answers (false unless set).
    void setReadsOnAnyThread(bool anyThread);

    // A client that stops responding takes no clicks: Click gives false and records nothing
    // but the attempt. Taken unless set.
    void setClicksTaken(bool taken);
    std::vector<TimedWindowEvent> ClicksNotTaken() const;
    std::vector<TimedWindowEvent> Clicks() const;
    std::vector<WindowHandle> clickedWindows() const;
    std::vector<TimedWindowEvent> fronts() const;
    std::vector<WindowHandle> BroughtToFront() const;

    // Called after the event is recorded, outside the desktop's lock, on the caller's
    // thread. Set them before any monitor starts.
    std::function<void(WindowHandle)> OnClick;
    std::function<void(WindowHandle)> OnBringToFront;
    std::function<void(WindowHandle)> OnRead;
    // With the parent, after each listing of a window's descendants.
    std::function<void(WindowHandle)> OnDescendants;
    // When set, clicks ("click <handle>"), fronts ("front <handle>") and reads go here too.
    void setEventLog(OrderedEventLog* log);

    // IWindowSystem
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

    // IBrowserDocuments
    std::string readBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    bool readsOnAnyThread() const override;

private:
    struct Window {
        WindowHandle Parent = kNoWindow;
        std::string ClassName;
        std::string Text;
        bool Visible = true;
        std::uint32_t ProcessId = kNoProcess;
        WindowRect Rect;
        std::uint32_t Style = 0;
        std::int32_t Id = 0;
        bool Checked = false;
        std::vector<WindowHandle> Children;
    };

    Window* find(WindowHandle window);
    void collectDescendants(WindowHandle parent, std::vector<WindowHandle>& out);
    void log(const std::string& event);

    IClock& m_clock;
    mutable std::mutex m_mutex;
    // Everything below is guarded by m_mutex.
    WindowHandle m_nextHandle = 0x1000;
    std::map<WindowHandle, Window> m_windows;
    std::vector<WindowHandle> m_topLevel;
    std::vector<ProcessEntry> m_processes;
    std::uint32_t m_nextProcessId = 400;
    bool m_processListFails = false;
    int m_processListings = 0;
    std::map<std::pair<WindowHandle, std::string>, std::string> m_pages;
    std::map<WindowHandle, bool> m_readFails;
    std::map<WindowHandle, int> m_reads;
    std::vector<std::thread::id> m_readThreads;
    bool m_readsOnAnyThread = false;
    std::vector<TimedWindowEvent> m_clicks;
    std::vector<TimedWindowEvent> m_clicksNotTaken;
    bool m_clicksTaken = true;
    std::vector<TimedWindowEvent> m_fronts;
    OrderedEventLog* m_log = nullptr;
};
