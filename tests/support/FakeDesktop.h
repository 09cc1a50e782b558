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
    WindowHandle AddWindow(WindowHandle parent, std::string className, std::string text = {});
    // Removes the window and everything below it.
    void RemoveWindow(WindowHandle window);
    void SetText(WindowHandle window, std::string text);
    void SetVisible(WindowHandle window, bool visible);
    void SetOwningProcess(WindowHandle window, std::uint32_t processId);
    void SetRect(WindowHandle window, WindowRect rect);
    void SetStyle(WindowHandle window, std::uint32_t style);
    void SetControlId(WindowHandle window, std::int32_t id);
    void SetChecked(WindowHandle window, bool checked);

    // Processes.
    std::uint32_t AddProcess(std::string imagePath);
    void SetProcessListFails(bool fails);
    // How many times the process list has been asked for.
    int ProcessListings() const;

    // Browser pages: the text a window's "innerHTML" or "innerText" gives.
    void SetPage(WindowHandle browserWindow, std::string property, std::string text);
    // Reads of the window then fail with BrowserReadError.
    void SetPageReadFails(WindowHandle browserWindow, bool fails);
    int ReadCount(WindowHandle browserWindow) const;
    int TotalReads() const;
    // The threads the reads ran on, in order.
    std::vector<std::thread::id> ReadThreads() const;
    // What ReadsOnAnyThread answers (false unless set).
    void SetReadsOnAnyThread(bool anyThread);

    // A client that stops responding takes no clicks: Click gives false and records nothing
    // but the attempt. Taken unless set.
    void SetClicksTaken(bool taken);
    std::vector<TimedWindowEvent> ClicksNotTaken() const;
    std::vector<TimedWindowEvent> Clicks() const;
    std::vector<WindowHandle> ClickedWindows() const;
    std::vector<TimedWindowEvent> Fronts() const;
    std::vector<WindowHandle> BroughtToFront() const;

    // Called after the event is recorded, outside the desktop's lock, on the caller's
    // thread. Set them before any monitor starts.
    std::function<void(WindowHandle)> OnClick;
    std::function<void(WindowHandle)> OnBringToFront;
    std::function<void(WindowHandle)> OnRead;
    // With the parent, after each listing of a window's descendants.
    std::function<void(WindowHandle)> OnDescendants;
    // When set, clicks ("click <handle>"), fronts ("front <handle>") and reads go here too.
    void SetEventLog(OrderedEventLog* log);

    // IWindowSystem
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

    // IBrowserDocuments
    std::string ReadBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    bool ReadsOnAnyThread() const override;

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
