// The simulated poker room: the stand-in for the poker clients on a machine without them.
// It deals real hands at several Mansion tables (the user "hero" plus bots) and at CDPoker
// tables that are only watched, shows their windows and chat pages through the platform
// ports (see SimPlatform.h), takes clicks on its buttons, plays the user's part with a
// scripted user, injects faults on request and keeps a referee's count of what the assistant
// did right and wrong.
//
// Threads: the room runs on one thread of its own (Start/Stop), pacing itself with the
// clock. Every public operation may be called from any thread; each takes the room's lock, so
// everything below is guarded by it. Without Start, Pump drives the room from the caller's
// thread instead (tests with a manual clock).
#pragma once

#include "sim/RoomFolders.h"

#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "sim/ChatUpdate.h"
#include "sim/ClientFreezes.h"
#include "sim/ClosedTable.h"
#include "sim/Referee.h"
#include "sim/RoomEvents.h"
#include "sim/RoomOptions.h"
#include "sim/SeededRandom.h"
#include "sim/SimTable.h"
#include "sim/WindowRegistry.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class PokerRoom {
public:
    // Opens the tables and the other windows at once (their first hands come a little later).
    PokerRoom(IClock& clock, RoomOptions options);
    ~PokerRoom();

    PokerRoom(const PokerRoom&) = delete;
    PokerRoom& operator=(const PokerRoom&) = delete;

    // Starts the room's thread; Stop asks it to end and joins it. Both may be called more
    // than once, from the thread that owns the room; the destructor stops.
    void Start();
    void stop();

    // Without the thread: runs everything that is due at the clock's present time.
    void pump();
    // The time of the next pending event (nullopt when nothing is pending).
    std::optional<std::int64_t> nextEventTime() const;

    const RoomOptions& Options() const { return m_options; }

    // --- The ports' side (used by SimPlatform.h) ---
    // Runs the function on the window tree under the room's lock.
    template <typename Function> auto withWindows(Function&& function) const {
        std::lock_guard lock(m_mutex);
        return function(static_cast<const WindowRegistry&>(m_windows));
    }
    std::vector<ProcessEntry> processes() const;
    // The press-and-release pair on a window, taken by its client: judged by the referee; on
    // a live action button of the user's turn it acts at once.
    void Click(WindowHandle control);
    // The in-process client's side of the Windows port's messages (the freeze fault): whether
    // the client answers a message sent to the window within limitMs. At once when it
    // responds (or the window is not the Mansion client's); a frozen client answers once it
    // responds again, if that comes within the limit. Waits without the room's lock.
    bool clientAnswersWithin(WindowHandle window, std::int64_t limitMs);
    // A click sent to the in-process client as the Windows port sends it: taken (judged and
    // acted on as Click does) when the client answers within kPressAnswerLimitMs; otherwise
    // nothing happens, not even the referee's judgement, and the answer is false.
    bool sendClick(WindowHandle control);
    // For a client program in another process: how much longer (in real time) the client
    // owning that process's windows stays frozen; zero while it responds.
    std::chrono::milliseconds clientFrozenFor(std::uint32_t roomProcessId);
    // For the same: a click's press comes to the control, and the client may freeze at it;
    // how long (real time) it is to stay frozen from now, zero when it responds.
    std::chrono::milliseconds pressComes(WindowHandle control);
    // Brings a top-level window to the front; on a table where the user is to act before the
    // flop it is the assistant's alert.
    void bringToFront(WindowHandle window);
    // The assistant's sign for the user's turn at that table window, at that program time.
    void signGiven(WindowHandle tableWindow, std::int64_t atMs);
    // The body's "innerHTML" or "innerText" of a live table's chat view; "" for anything
    // else. With the hang fault a read sometimes waits out the read limit and gives "".
    std::string readBodyProperty(WindowHandle browserWindow, std::string_view property);
    // The same, copied into the caller's buffer (its capacity kept).
    void readBodyPropertyInto(WindowHandle browserWindow, std::string_view property,
                              std::string& page);
    // The last `limit` characters of the same read, copied from the page's end: as long as the
    // page has grown, the read costs what its end does. The same faults as a whole read.
    void readBodyTailInto(WindowHandle browserWindow, std::string_view property, std::size_t limit,
                          std::string& tail);
    std::string shellFolderPath(int folderId) const;
    // The simulated desktop's files: the clients' program files (the Mansion client only once
    // installed). Paths compare without regard to case, doubled separators allowed.
    bool fileExists(const std::string& path) const;
    // Starting the Mansion client opens its lobby and tables (once; a running client is only
    // brought to the front); other programs are not started.
    void startProgram(const std::string& path);
    // A web page opened on the simulated desktop: a page of the room's web site (its
    // sign-up and download page) installs the client a little later.
    void openWebPage(const std::string& address);
    // The practice tables chosen in the setup dialog: the client is installed at once.
    void installClientNow();
    bool ClientRunning() const;

    // --- The user's side ---
    // The user's own move at a table (a person at a window, or a test); false when no turn
    // is open there or the move is not allowed.
    bool UserAct(int tableId, Move move);
    // The user minimises or restores a table's window by hand; false for an unknown or
    // closed table.
    bool setTableMinimized(int tableId, bool minimized);
    // Closes a table on purpose, as the close fault does (or a user closing its window); the
    // room opens a replacement after the reopen delay. False for an unknown or closed table.
    bool closeTable(int tableId);
    // Snapshots of every table ever opened, closed ones included, in opening order.
    std::vector<TableView> Tables() const;
    // The end of a table's chat page HTML for a window that shows the chat: at most maxChars,
    // starting at a line's start ("" for an unknown table or when no whole line fits).
    std::string chatTail(int tableId, std::size_t maxChars) const;
    // What a view that shows the page up to character number shownEnd (an earlier update's
    // End) lacks: the HTML written since, when the page still holds all of it and it is at
    // most maxChars; otherwise (no shownEnd, the page forgot lines past it, or more was
    // written) the page's end as chatTail gives it, Whole. A closed or unknown table gives an
    // empty Whole update.
    ChatUpdate chatSince(int tableId, std::optional<std::uint64_t> shownEnd,
                         std::size_t maxChars) const;

    // True when every open Mansion table has dealt its last hand (RoomOptions::HandsPerTable)
    // and no closed table is still to be replaced.
    bool Finished() const;

    // --- The referee and the events ---
    RefereeCounts Counts() const;
    // Page reads answered at the watch-only (CDPoker) tables: they run only where autoplay
    // is on at those tables.
    std::int64_t watchOnlyReads() const;
    // Sends an event from outside (the monitors' start and end) through the room's event
    // log, in order with the room's own.
    void logEvent(const nlohmann::json& event);

private:
    void run();
    std::int64_t nowLocked();
    // One read of a chat view's page: `copy` gets the page's form for the property, under the
    // room's lock; nothing with the hang fault (after its wait) or for any other window.
    void readPage(WindowHandle browserWindow, std::string_view property,
                  const std::function<void(std::string_view page)>& copy);
    void advanceLocked(std::int64_t now);
    std::optional<std::int64_t> nextEventLocked() const;
    void openTableLocked(TableSetup setup, std::int64_t now);
    void reopenLocked(const ClosedTable& closed, std::int64_t now);
    // The open table with this id; nullptr for an unknown or closed one.
    SimTable* liveTableLocked(int tableId) const;
    // Keeps only what a closed table leaves behind.
    void retireLocked(int tableId);
    void createDesktopLocked();
    void openMansionClientLocked();
    bool clientInstalledLocked(std::int64_t now) const;
    void clickLocked(WindowHandle control, std::int64_t now);
    bool mansionClientWindowLocked(WindowHandle window) const;
    // When the freeze the window's client is in ends; nullopt while it responds.
    std::optional<std::int64_t> frozenUntilLocked(WindowHandle window) const;
    WindowRect screenRect(int index) const;
    // The quoted name of the next table in its game-start line; the tablenames fault gives
    // names with punctuation and Windows-1252 letters, and shows them in the window titles.
    std::string nextChatNameLocked();
    bool namesInTitles() const;

    IClock& m_clock;
    const RoomOptions m_options;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false; // guarded by m_mutex
    bool m_poked = false;    // guarded by m_mutex: a call changed the schedule
    std::thread m_thread;

    // Everything below is guarded by m_mutex.
    std::int64_t m_now = 0; // the latest time the room has reached
    // The room's thread wakes at least this often while it runs.
    static constexpr std::int64_t kLongestWaitMs = 250;
    bool m_running = false;          // from Start to Stop: the room runs its own thread
    std::int64_t m_lastEntryMs = -1; // the clock at the latest call into the room
    EventLog m_events;
    WindowRegistry m_windows;
    Referee m_referee;
    RoomContext m_context;
    RoomRandom m_random;     // replacement tables
    RoomRandom m_hangRandom; // document hangs, apart so that reads do not shift the tables
    ClientFreezes m_freezes; // the Mansion client's spells of not responding
    ClientFreezes::Started m_freezeStarted; // tells the referee and the event log
    // Every table ever opened, at its id - 1: the live table while it is open, what stays of
    // it once it is closed.
    struct TableEntry {
        std::unique_ptr<SimTable> Live;
        std::optional<ClosedTable> Closed;
    };
    std::vector<TableEntry> m_tables;
    struct Reopen {
        std::int64_t At = 0;
        int ClosedTableId = 0;
    };
    std::vector<Reopen> m_reopens;
    std::int64_t m_nextTableNumber = 0;
    bool m_clientRunning = false;
    std::int64_t m_watchOnlyReads = 0;
    std::optional<std::int64_t> m_installedAt; // when the client is (or was) installed
    int m_nextChatName = 0;
};
