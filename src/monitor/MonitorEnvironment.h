// Everything a table monitor reaches outside itself: the platform's ports, the main
// window's services and the shared locks. One environment serves all monitors of a run.
#pragma once

#include "common/NumberFormat.h"
#include "common/SharedLocks.h"
#include "monitor/DecisionRecord.h"
#include "platform/BrowserDocuments.h"
#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TablePanelView.h"
#include "platform/WindowSystem.h"

#include <cstdint>
#include <optional>
#include <string>

class TurnLookout;

// What a monitor needs of the main window. isMainWindowVisible may be called from any
// thread; everything else runs on the main thread (the monitor hands it over).
class IMonitorHost {
public:
    virtual ~IMonitorHost() = default;

    virtual bool isMainWindowVisible() const = 0;
    // The main window's list of table windows whose monitor has built its panel.
    virtual void addMonitoredWindow(WindowHandle tableWindow) = 0;
    virtual void removeMonitoredWindow(WindowHandle tableWindow) = 0;
    // Copies the settings dialog's values into the process-wide play settings; a value that
    // cannot be read keeps the one in force.
    virtual void refreshPlaySettings() = 0;
    // Changes whenever the values refreshPlaySettings copies may have changed; any thread.
    // None where the host cannot tell: the monitors then refresh at every pass.
    virtual std::optional<std::uint64_t> playSettingsRevision() const { return std::nullopt; }
    // The user's stored Mansion nickname, asking for it when there is none.
    virtual std::string loadMansionNickName() = 0;
    // The stored Mansion nickname without asking: a table whose start found none takes the
    // one the user saves later.
    virtual std::string storedMansionNickName() { return {}; }
    // The on/off state the user left on the last panel of this table (window and title), so
    // that a monitor that has to start again does not switch autoplay off behind the user's
    // back; none for a table not seen before.
    virtual std::optional<bool> autoplayChoice(WindowHandle /*tableWindow*/,
                                               const std::string& /*title*/) const {
        return std::nullopt;
    }
    virtual void keepAutoplayChoice(WindowHandle /*tableWindow*/, const std::string& /*title*/,
                                    bool /*on*/) {}
};

struct MonitorEnvironment {
    IWindowSystem& Windows;
    IBrowserDocuments& Browser;
    IMainThread& MainThread;
    IClock& Clock;
    ISound& Sound;
    IMessageBox& Messages;
    IShell& Shell;
    IPanelHost& Panels;
    IMonitorHost& Host;
    SharedLocks& Locks;
    // The system's number format, fetched once by the program: building the system locale
    // is not safe while another thread builds or frees one.
    NumberFormat Format;
    // Where the monitors' decisions go.
    IDecisionRecorder& Decisions = noDecisionRecorder();
    // The run's one look at the tables between passes; none: each monitor looks on its own
    // thread (clocks whose sleeps take no real time).
    TurnLookout* Lookout = nullptr;
};
