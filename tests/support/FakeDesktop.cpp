// The test desktop: windows, processes and browser pages held in memory.
#include "support/FakeDesktop.h"

#include "platform/Clock.h"

#include <algorithm>

// Holds a tree of windows, a process list and page texts in memory, which tests set up through the
// setters and the code under test reads through the desktop calls. One mutex guards this state,
// and queries return copies. Clicks, raises and page reads are recorded first, then written to the
// event log, and then passed to the test's callback. Logging and callbacks run with the mutex
// released, so a callback can change the desktop in response.
FakeDesktop::FakeDesktop(IClock& clock) : m_clock(clock) {}

// Takes no lock itself, so callers must hold m_mutex, and must use the pointer only while they
// hold it. An unknown handle gives null, which the callers turn into a no-op or a default value.
FakeDesktop::Window* FakeDesktop::find(WindowHandle window) {
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

WindowHandle FakeDesktop::addWindow(WindowHandle parent, std::string className, std::string text) {
    std::lock_guard lock(m_mutex);
    const WindowHandle handle = m_nextHandle;
    m_nextHandle += 4; // handles as Windows hands them out: not consecutive
    Window window;
    window.Parent = parent;
    window.ClassName = std::move(className);
    window.Text = std::move(text);
    // A parent handle that is not known leaves the new window stored with that Parent, but in
    // neither the top-level list nor a child list.
    if (parent == kNoWindow) {
        m_topLevel.push_back(handle);
    } else if (Window* owner = find(parent)) {
        owner->Children.push_back(handle);
        // The process is copied once, at creation. A later setOwningProcess on the parent does not
        // reach its children.
        window.ProcessId = owner->ProcessId;
    }
    m_windows.emplace(handle, std::move(window));
    return handle;
}

void FakeDesktop::removeWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    std::vector<WindowHandle> doomed{window};
    // The subtree is gathered while the links still exist, because the walk needs the windows that
    // are erased below.
    collectDescendants(window, doomed);
    if (Window* gone = find(window)) {
        if (Window* parent = find(gone->Parent)) {
            // The parent must forget the child too: findChildWindow looks up each listed child
            // with at(), which throws for an erased handle.
            std::erase(parent->Children, window);
        }
    }
    std::erase(m_topLevel, window);
    // Page texts and read counts stay behind under the old handle, but readBodyProperty gives no
    // text for a window that is gone.
    for (const auto handle : doomed) {
        m_windows.erase(handle);
    }
}

void FakeDesktop::setText(WindowHandle window, std::string text) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Text = std::move(text);
    }
}

void FakeDesktop::setVisible(WindowHandle window, bool visible) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Visible = visible;
    }
}

void FakeDesktop::setOwningProcess(WindowHandle window, std::uint32_t processId) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->ProcessId = processId;
    }
}

void FakeDesktop::setRect(WindowHandle window, WindowRect rect) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Rect = rect;
    }
}

void FakeDesktop::setStyle(WindowHandle window, std::uint32_t style) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Style = style;
    }
}

void FakeDesktop::setControlId(WindowHandle window, std::int32_t id) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Id = id;
    }
}

void FakeDesktop::setChecked(WindowHandle window, bool checked) {
    std::lock_guard lock(m_mutex);
    if (Window* w = find(window)) {
        w->Checked = checked;
    }
}

std::uint32_t FakeDesktop::addProcess(std::string imagePath) {
    std::lock_guard lock(m_mutex);
    const std::uint32_t id = m_nextProcessId;
    m_nextProcessId += 4;
    m_processes.push_back({std::move(imagePath), id});
    return id;
}

void FakeDesktop::setProcessListFails(bool fails) {
    std::lock_guard lock(m_mutex);
    m_processListFails = fails;
}

void FakeDesktop::setPage(WindowHandle browserWindow, std::string property, std::string text) {
    std::lock_guard lock(m_mutex);
    // Keyed by window and property together, so one browser window can hold a separate text for
    // each property. Setting the same pair again replaces its text.
    m_pages[{browserWindow, std::move(property)}] = std::move(text);
}

void FakeDesktop::setPageReadFails(WindowHandle browserWindow, bool fails) {
    std::lock_guard lock(m_mutex);
    m_readFails[browserWindow] = fails;
}

int FakeDesktop::readCount(WindowHandle browserWindow) const {
    std::lock_guard lock(m_mutex);
    // Looks the window up without inserting it, so asking about a window that was not read gives 0
    // and leaves the counts unchanged.
    const auto it = m_reads.find(browserWindow);
    return it == m_reads.end() ? 0 : it->second;
}

std::vector<std::thread::id> FakeDesktop::readThreads() const {
    std::lock_guard lock(m_mutex);
    return m_readThreads;
}

void FakeDesktop::setReadsOnAnyThread(bool anyThread) {
    std::lock_guard lock(m_mutex);
    m_readsOnAnyThread = anyThread;
}

bool FakeDesktop::readsOnAnyThread() const {
    std::lock_guard lock(m_mutex);
    return m_readsOnAnyThread;
}

int FakeDesktop::totalReads() const {
    std::lock_guard lock(m_mutex);
    int total = 0;
    for (const auto& [window, count] : m_reads) {
        total += count;
    }
    return total;
}

void FakeDesktop::setClicksTaken(bool taken) {
    std::lock_guard lock(m_mutex);
    m_clicksTaken = taken;
}

std::vector<TimedWindowEvent> FakeDesktop::ClicksNotTaken() const {
    std::lock_guard lock(m_mutex);
    return m_clicksNotTaken;
}

std::vector<TimedWindowEvent> FakeDesktop::Clicks() const {
    std::lock_guard lock(m_mutex);
    return m_clicks;
}

std::vector<WindowHandle> FakeDesktop::clickedWindows() const {
    std::lock_guard lock(m_mutex);
    std::vector<WindowHandle> out;
    // Holds accepted clicks only, in order and with repeats; refused ones are in ClicksNotTaken.
    for (const auto& click : m_clicks) {
        out.push_back(click.Window);
    }
    return out;
}

std::vector<TimedWindowEvent> FakeDesktop::fronts() const {
    std::lock_guard lock(m_mutex);
    return m_fronts;
}

std::vector<WindowHandle> FakeDesktop::BroughtToFront() const {
    std::lock_guard lock(m_mutex);
    std::vector<WindowHandle> out;
    for (const auto& front : m_fronts) {
        out.push_back(front.Window);
    }
    return out;
}

void FakeDesktop::setEventLog(OrderedEventLog* log) {
    std::lock_guard lock(m_mutex);
    m_log = log;
}

// Takes the mutex to copy the pointer, so it must be called after the caller has released its own
// lock. The log object is not owned here and has to outlive its use.
void FakeDesktop::log(const std::string& event) {
    OrderedEventLog* target = nullptr;
    {
        std::lock_guard lock(m_mutex);
        target = m_log;
    }
    if (target != nullptr) {
        target->Add(event);
    }
}

std::vector<WindowHandle> FakeDesktop::topLevelWindows() {
    std::lock_guard lock(m_mutex);
    // In order of creation; bringToFront records a raise but does not reorder this list.
    return m_topLevel;
}

bool FakeDesktop::isWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    return find(window) != nullptr;
}

bool FakeDesktop::isWindowVisible(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr && w->Visible;
}

std::string FakeDesktop::ClassName(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->ClassName : std::string();
}

std::string FakeDesktop::WindowText(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->Text : std::string();
}

std::uint32_t FakeDesktop::owningProcessId(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->ProcessId : kNoProcess;
}

int FakeDesktop::processListings() const {
    std::lock_guard lock(m_mutex);
    return m_processListings;
}

std::optional<std::vector<ProcessEntry>> FakeDesktop::listProcesses() {
    std::lock_guard lock(m_mutex);
    // Failed listings count as well. Failure gives nullopt, which a caller can tell apart from an
    // empty process list.
    ++m_processListings;
    if (m_processListFails) {
        return std::nullopt;
    }
    return m_processes;
}

WindowHandle FakeDesktop::findChildWindow(WindowHandle parent, std::string_view className) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(parent);
    if (w == nullptr) {
        return kNoWindow;
    }
    // Searches direct children only, in order of creation, and returns the first whose class name
    // matches exactly, including case.
    for (const auto child : w->Children) {
        if (m_windows.at(child).ClassName == className) {
            return child;
        }
    }
    return kNoWindow;
}

// Walks depth first, each window before its own children: for a parent with children 1 and 2,
// where 1 has child 3, the result is 1, 3, 2. The parent itself is not included. The caller must
// hold m_mutex.
void FakeDesktop::collectDescendants(WindowHandle parent, std::vector<WindowHandle>& out) {
    const Window* w = find(parent);
    if (w == nullptr) {
        return;
    }
    for (const auto child : w->Children) {
        out.push_back(child);
        collectDescendants(child, out);
    }
}

std::vector<WindowHandle> FakeDesktop::descendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> out;
    {
        std::lock_guard lock(m_mutex);
        collectDescendants(parent, out);
    }
    // The list is already complete, so windows the callback adds or removes do not change what
    // this call returns.
    if (OnDescendants) {
        OnDescendants(parent);
    }
    return out;
}

WindowHandle FakeDesktop::parentWindow(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->Parent : kNoWindow;
}

std::optional<WindowRect> FakeDesktop::windowRectInParent(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->Rect;
}

std::uint32_t FakeDesktop::windowStyle(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->Style : 0;
}

std::int32_t FakeDesktop::ControlId(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr ? w->Id : 0;
}

bool FakeDesktop::isChecked(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const Window* w = find(window);
    return w != nullptr && w->Checked;
}

bool FakeDesktop::Click(WindowHandle control) {
    // The time is read before locking, so the clock is not called with the desktop's mutex held.
    const auto now = m_clock.NowMs();
    {
        std::lock_guard lock(m_mutex);
        if (!m_clicksTaken) {
            m_clicksNotTaken.push_back({control, now});
            // A refused click leaves no entry in the event log and does not reach OnClick.
            return false;
        }
        m_clicks.push_back({control, now});
    }
    log("click " + std::to_string(control));
    if (OnClick) {
        OnClick(control);
    }
    return true;
}

void FakeDesktop::bringToFront(WindowHandle window) {
    const auto now = m_clock.NowMs();
    {
        std::lock_guard lock(m_mutex);
        m_fronts.push_back({window, now});
    }
    log("front " + std::to_string(window));
    if (OnBringToFront) {
        OnBringToFront(window);
    }
}

std::string FakeDesktop::readBodyProperty(WindowHandle browserWindow, std::string_view property) {
    std::string text;
    bool fails = false;
    {
        std::lock_guard lock(m_mutex);
        // Counted before the outcome is known, so reads that fail or find no page show up in the
        // counts too.
        ++m_reads[browserWindow];
        m_readThreads.push_back(std::this_thread::get_id());
        const auto failing = m_readFails.find(browserWindow);
        fails = failing != m_readFails.end() && failing->second;
        const auto page = m_pages.find({browserWindow, std::string(property)});
        // A missing page or a removed window reads as empty text; only a failure set by the test
        // throws.
        if (page != m_pages.end() && find(browserWindow) != nullptr) {
            text = page->second;
        }
    }
    log("read " + std::to_string(browserWindow));
    // Text and failure flag were both taken above, so a page changed by this callback is seen by
    // the next read, not this one.
    if (OnRead) {
        OnRead(browserWindow);
    }
    // Thrown last, so a failing read is still logged and still reaches OnRead.
    if (fails) {
        throw BrowserReadError("The document has no body");
    }
    return text;
}
