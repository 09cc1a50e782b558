// The windows of one simulated room on the desktop: a SimTableWindow for every open table,
// kept in step with the room by a timer. New tables get a window, closed tables lose theirs,
// and a table the room brought to the front has its window raised. The room must outlive it.
#pragma once

#include "gui/simdesktop/SimTableWindow.h"
#include "sim/PokerRoom.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class SimDesktopWindows : public QObject {
    Q_OBJECT

public:
    // Follows the room every intervalMs (0: only when Refresh is called). Hidden windows are
    // kept in step all the same, to be shown or grabbed when needed.
    explicit SimDesktopWindows(PokerRoom& room, int intervalMs = 100, bool showWindows = true,
                               QObject* parent = nullptr);
    ~SimDesktopWindows() override;

    // One pass of the timer: a snapshot of the room's tables, then the windows brought in
    // step with it.
    void Refresh();

    // The windows of the open tables, in the order the tables were opened.
    std::vector<SimTableWindow*> Windows() const;
    // The window of a table, or nullptr.
    SimTableWindow* Window(int tableId) const;

    // Shows or hides every window; windows opened later follow.
    void setWindowsShown(bool shown);
    bool windowsShown() const { return m_windowsShown; }

    // Called for every window just opened, after it shows its table.
    std::function<void(SimTableWindow&)> WindowOpened;
    // A window of the program that must stay in front while it shows (a dialog waiting for
    // the user's answer), or nullptr: tables that open meanwhile open behind it, unfocused.
    std::function<QWidget*()> WindowToKeepInFront;

private:
    void open(const TableView& view);

    struct Entry {
        std::unique_ptr<SimTableWindow> Window;
        std::int64_t BroughtToFront = 0; // the room's count the window has answered
    };

    PokerRoom& m_room;
    QTimer m_timer;
    bool m_windowsShown;
    std::map<int, Entry> m_windows; // by table id
};
