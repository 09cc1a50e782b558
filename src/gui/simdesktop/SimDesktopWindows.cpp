// Keeping a simulated room's table windows in step with its tables.
#include "gui/simdesktop/SimDesktopWindows.h"

#include <optional>

SimDesktopWindows::SimDesktopWindows(PokerRoom& room, int intervalMs, bool showWindows,
                                     QObject* parent)
    : QObject(parent), m_room(room), m_windowsShown(showWindows) {
    connect(&m_timer, &QTimer::timeout, this, &SimDesktopWindows::Refresh);
    // With 0 the timer never starts, and the windows change only when Refresh is called.
    if (intervalMs > 0) {
        m_timer.start(intervalMs);
    }
}

SimDesktopWindows::~SimDesktopWindows() = default;

void SimDesktopWindows::Refresh() {
    // One snapshot per pass: the room's lock is held only while it is taken.
    const std::vector<TableView> tables = m_room.Tables();
    for (const TableView& view : tables) {
        const auto found = m_windows.find(view.Id);
        if (found == m_windows.end()) {
            if (view.Open) {
                open(view);
            }
            // Either the window was just opened from this very snapshot, or the table closed
            // before it ever had one.
            continue;
        }
        if (!view.Open) {
            m_windows.erase(found); // the table closed: its window goes with it
            continue;
        }
        Entry& entry = found->second;
        // The contents are updated before any raise, so a window coming to the front already shows
        // the current state.
        entry.Window->showView(view);
        // The count only tells that something newer happened: going from 3 to 5 between two passes
        // raises the window once.
        if (view.BroughtToFront > entry.BroughtToFront) {
            entry.BroughtToFront = view.BroughtToFront;
            entry.Window->bringToFront();
        }
        // Runs after bringToFront, which restores the window, so the snapshot's minimised state
        // has the last word.
        entry.Window->ShowMinimized(view.Minimized);
    }
}

// Fills and places the window before showing it, so it does not appear empty or jump. The window
// enters the map only at the end, and WindowOpened is called after that, so the callback can
// already find it through Window().
void SimDesktopWindows::open(const TableView& view) {
    auto window = std::make_unique<SimTableWindow>(m_room, view.Id);
    // The program's own windows decide when it ends, not the simulated client's.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->showView(view);
    window->ShowMinimized(view.Minimized);
    const std::optional<WindowRect> rect =
        m_room.withWindows([&](const WindowRegistry& windows) -> std::optional<WindowRect> {
            // The rectangle is copied out inside the callback, so no pointer into the registry is
            // kept. A window the registry does not know is left unplaced.
            const SimWindow* table = windows.Find(view.Window);
            return table != nullptr ? std::optional<WindowRect>(table->Rect) : std::nullopt;
        });
    if (rect) {
        window->placeOnScreen(*rect);
    }
    if (m_windowsShown) {
        QWidget* front = WindowToKeepInFront ? WindowToKeepInFront() : nullptr;
        if (front != nullptr && front->isVisible()) {
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            window->show();
            // Holds for this first show only; later shows may activate the window again.
            window->setAttribute(Qt::WA_ShowWithoutActivating, false);
            front->raise();
            front->activateWindow();
        } else {
            window->show();
        }
    }
    // Taken before the move. Moving the unique_ptr leaves the window itself where it is, so the
    // reference stays valid.
    SimTableWindow& opened = *window;
    // Starts from the snapshot's count, so raises from before the window existed are not repeated
    // on the next pass.
    m_windows[view.Id] = Entry{std::move(window), view.BroughtToFront};
    if (WindowOpened) {
        WindowOpened(opened);
    }
}

std::vector<SimTableWindow*> SimDesktopWindows::Windows() const {
    std::vector<SimTableWindow*> windows;
    // The map is sorted by table id, which fixes the order of the result. The pointers stay owned
    // by the map and die when Refresh erases a closed table.
    for (const auto& [id, entry] : m_windows) {
        windows.push_back(entry.Window.get());
    }
    return windows;
}

SimTableWindow* SimDesktopWindows::Window(int tableId) const {
    const auto found = m_windows.find(tableId);
    return found != m_windows.end() ? found->second.Window.get() : nullptr;
}

void SimDesktopWindows::setWindowsShown(bool shown) {
    // Remembered for windows opened later; the loop reaches only those that exist now.
    m_windowsShown = shown;
    for (const auto& [id, entry] : m_windows) {
        entry.Window->setVisible(shown);
    }
}
