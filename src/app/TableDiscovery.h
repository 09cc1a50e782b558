// Table discovery: about once a second, every open table window of a supported poker
// client gets exactly one monitor of the matching site adapter. Discovery never stops a
// monitor; a monitor ends by itself when its table's chat window is gone. Main thread only.
#pragma once

#include "app/MainWindowState.h"
#include "monitor/MonitorEnvironment.h"
#include "monitor/TableMonitor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TableDiscovery {
public:
    TableDiscovery(MonitorEnvironment& environment, MainWindowState& mainWindow);
    // Asks every monitor still running to stop and waits, running the main thread's
    // hand-offs, until each has ended. Runs on the main thread.
    ~TableDiscovery();

    // While it answers true (the setup dialog is showing), passes do nothing.
    std::function<bool()> IsSetupDialogVisible = [] { return false; };
    // Called on the main thread when a monitor has been started and when it has ended.
    std::function<void(TableMonitor&)> MonitorStarted;
    std::function<void(TableMonitor&)> MonitorEnded;
    // Called at the first pass after monitors ended, once their memory is free; may be
    // empty. A closed table's page buffers leave holes in the heap that it would otherwise
    // keep resident for the rest of the run.
    std::function<void()> ReturnFreeMemory;

    // One discovery pass.
    void updateTables();
    // The recognised table windows, topmost first: " <handle>|<site>|<table id>".
    std::vector<std::string> listPokerTables();
    // The full image path of the process that owns the window, or the empty text.
    std::string windowProcessPath(WindowHandle window);
    // Asks every monitor to stop, last one first; does not wait.
    void killPokerTables();

    std::size_t monitorCount() const { return m_monitors.size(); }
    const std::vector<std::unique_ptr<TableMonitor>>& monitors() const { return m_monitors; }

private:
    // The owner's image path among processes listed beforehand.
    std::string windowProcessPath(WindowHandle window,
                                  const std::optional<std::vector<ProcessEntry>>& processes);
    void startMonitor(WindowHandle tableWindow, const std::string& site, const std::string& id);
    void monitorEnded(TableMonitor& monitor);
    bool hasMonitor(WindowHandle tableWindow) const;

    MonitorEnvironment& m_env;
    MainWindowState& m_mainWindow;
    bool m_closing = false; // being destroyed: passes start nothing
    bool m_monitorsEndedSincePass = false;
    // The running monitors; an entry leaves when its end notification arrives.
    std::vector<std::unique_ptr<TableMonitor>> m_monitors;
};
