// One simulated poker table: the hands dealt there, its chat page, its windows, the user's
// turns and the faults that strike it. A table runs on the room's thread under the room's
// lock; it paces itself with timers in program milliseconds that the room fires in order.
#pragma once

#include "sim/ChatPage.h"
#include "sim/HandEngine.h"
#include "sim/Referee.h"
#include "sim/RoomEvents.h"
#include "sim/RoomOptions.h"
#include "sim/ScriptedUser.h"
#include "sim/SeededRandom.h"
#include "sim/TableWindows.h"
#include "sim/WindowRegistry.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class TableSite { Mansion, CDPoker };

struct TableSetup {
    TableSite Site = TableSite::Mansion;
    std::string TableName; // "Table 938344", "Tournament 5123"; CDPoker: "Rio"
    std::string Title;     // the window title
    std::string ChatName;  // the name in the game-start line: "'Lido Deck'" or "Table 7"
    Stakes TableStakes;
    WindowRect ScreenRect;
    std::int64_t FirstHandNumber = 4113377;
    bool Tournament = false;
    // Hands already dealt in this seat of the room: a replacement table goes on counting
    // where the closed one stopped, so that a run deals its hands per table in the end.
    std::int64_t HandsAlreadyDealt = 0;
};

// What the tables of a room share; owned by the room.
struct RoomContext {
    WindowRegistry& Windows;
    Referee& Judge;
    EventLog& Events;
    const RoomOptions& Options;
    std::string ImageFolderUrl;
    std::uint32_t MansionProcessId = 0;
    std::uint32_t CDPokerProcessId = 0;
};

struct SeatView {
    std::string Name;
    std::int64_t Stack = 0;
    std::int64_t StreetBet = 0;
    bool IsHero = false;
    bool SittingOut = false;
    bool Dealt = false;
    bool Folded = false;
    bool AllIn = false;
};

// A snapshot of a table, for a window that shows it and for tests.
struct TableView {
    int Id = 0;
    TableSite Site = TableSite::Mansion;
    bool Open = false;
    std::string TableName;
    std::string Title;
    std::string ChatName;
    WindowHandle Window = kNoWindow;
    WindowHandle Browser = kNoWindow; // 0 while the chat view is away
    std::string HandNumber;
    bool HandRunning = false;
    Street CurrentStreet = Street::None;
    std::vector<Card> Board;
    std::int64_t Pot = 0;
    int Button = -1;
    int ToAct = -1;
    int HeroSeat = -1;
    std::vector<SeatView> seats;
    bool HeroDealt = false;
    std::array<Card, 2> HeroCards{}; // in dealt order
    bool HeroKept = false;           // the referee's keepHand verdict on them
    bool HeroToAct = false;          // a turn is open: the "Pot" button is shown
    bool HeroCanCheck = false;
    std::int64_t HeroToCall = 0;
    std::int64_t TurnStartMs = 0;
    std::vector<WindowHandle> TurnControls; // the buttons of the open turn
    std::int64_t HandsDealt = 0;
    // Times the table window was brought to the front (a window on screen raises itself
    // when this grows).
    std::int64_t BroughtToFront = 0;
    // The table window is minimised: off screen until restored.
    bool Minimized = false;
    std::uint64_t ChatLines = 0; // lines written to the chat page so far
};

class SimTable {
public:
    SimTable(int id, TableSetup setup, RoomContext& context);

    int Id() const { return m_id; }
    const TableSetup& Setup() const { return m_setup; }
    bool isOpen() const { return m_open; }
    // True once the table has dealt its last hand (RoomOptions::HandsPerTable) and that hand
    // is over.
    bool doneDealing() const;
    // True once the table was closed by the close fault (the room then replaces it).
    bool closedOnPurpose() const { return m_closedOnPurpose; }

    // Creates the windows and schedules the first hand.
    void Open(std::int64_t now);
    // Destroys the windows and ends the table; a turn in progress is cut short.
    void Close(std::int64_t now, bool onPurpose);

    // The earliest pending timer, or nullopt for a closed table.
    std::optional<std::int64_t> nextDue() const;
    // Fires the earliest pending timer at its own time.
    void runNext();

    WindowHandle TableWindow() const { return m_windows.Table; }
    WindowHandle BrowserWindow() const { return m_windows.Browser; }
    const ChatPage& Page() const { return m_page; }
    // The buttons of the turn that a close cut short (empty while open).
    const std::vector<TableControl>& cutControls() const { return m_cutControls; }

    // What a click on the window would hit at this open table; nullopt when the window is
    // not one of this table's. The buttons of the turn that ended last still count as this
    // table's.
    std::optional<ClickTarget> classify(WindowHandle window) const;
    // Carries out a click that Classify placed at this table.
    void performClick(WindowHandle window, const ClickTarget& target, std::int64_t now);
    // A request to bring the table window to the front; false when the client refuses it
    // (the nofocus fault), and then the window stays where it is.
    bool requestFront(std::int64_t now);
    // The user minimises or restores the table window by hand.
    void setMinimized(bool minimized, std::int64_t now);
    // The user's own move in the open turn; false when no turn is open or the move is not
    // allowed (a check facing a bet).
    bool userMove(Move move, std::int64_t now);

    TableView view() const;

private:
    enum class Timer {
        Close,
        RecreateStart,
        RecreateEnd,
        UserAct,
        Deadline,
        Step,
        Burst,
        Tricky,
        Chat,
        ClickLands,
        ChatRelease,
        Look,
        Flood,
        Count
    };
    enum class StepKind { StartHand, BotAct, Advance, HeroTurn };

    bool mansion() const { return m_setup.Site == TableSite::Mansion; }
    void set(Timer timer, std::int64_t at) { m_timers[static_cast<std::size_t>(timer)] = at; }
    void clear(Timer timer) { m_timers[static_cast<std::size_t>(timer)].reset(); }
    void write(const std::vector<ChatLine>& lines);
    void write(const ChatLine& line);
    // Puts a line on the page and tells the referee when the reader's window loses or regains
    // the current game's start line.
    void appendToPage(const ChatLine& line);
    void scheduleFlood(std::int64_t now);
    void floodLine(std::int64_t now);
    void releaseHeldLines(std::int64_t now);
    void drawClientFaults(std::int64_t now);
    void userMinimizes(std::int64_t now);
    bool minimized() const;
    void broughtToFront(std::int64_t now);
    void noticed(std::int64_t now);
    void fault(FaultKind kind, std::int64_t now, nlohmann::json fields = {});

    void runStep(std::int64_t now);
    void startHand(std::int64_t now);
    void scheduleNext(std::int64_t now, bool streetStart);
    void afterEngineChange(std::int64_t now, bool streetStart);
    void beginHeroTurn(std::int64_t now);
    bool heroMove(Move move, std::int64_t now, TurnEnd how);
    void endHeroTurn(std::int64_t now, TurnEnd how);
    void showPreActions();
    void removeControls(std::vector<TableControl>& controls);
    void scheduleHandFaults(std::int64_t now);
    void recreateBrowser(std::int64_t now);
    void sitOutsAndReturns();
    std::string botName(RoomRandom& random);
    std::string longChat(RoomRandom& random);

    int m_id;
    TableSetup m_setup;
    RoomContext& m_context;
    RoomRandom m_dealRandom;
    RoomRandom m_botRandom;
    RoomRandom m_userRandom;
    RoomRandom m_faultRandom;
    RoomRandom m_clientRandom;
    RoomRandom m_strangerRandom;
    ScriptedUser m_user;
    HandEngine m_engine;
    ChatPage m_page;
    TableWindowSet m_windows;
    int m_heroSeat = -1;
    bool m_open = false;
    bool m_closedOnPurpose = false;
    std::int64_t m_broughtToFront = 0;
    std::int64_t m_handNumber = 0;
    std::int64_t m_handsDealt = 0;
    std::array<std::optional<std::int64_t>, static_cast<std::size_t>(Timer::Count)> m_timers;
    StepKind m_step = StepKind::StartHand;
    // Drawn when a fault is scheduled, used when it strikes.
    std::int64_t m_recreateGapMs = 0;
    std::uint64_t m_burstSeed = 0;
    std::uint64_t m_trickySeed = 0;
    PageMarkup m_markup = PageMarkup::Blocks;
    std::vector<std::string> m_oddNames; // bots seated under the playernames fault's names
    // The flood under way: its own random stream, its speakers, the HTML still to come.
    RoomRandom m_floodRandom;
    std::vector<std::string> m_floodSpeakers;
    std::int64_t m_floodLeft = 0;
    bool m_floodStarting = false; // its first line is still to come
    // Where the latest game start line begins, counted from the page's first character ever
    // written, and whether the reader's window still holds it.
    std::optional<std::uint64_t> m_startLineAt;
    bool m_startLineInWindow = false;
    // The time of the call being served: lines written are held back from it (chatlag).
    std::int64_t m_now = 0;
    std::int64_t m_chatLagMs = 0;                              // this hand's page delay; 0: none
    std::deque<std::pair<std::int64_t, ChatLine>> m_heldLines; // due time, line
    bool m_allInPending = false;       // a bot shoves before the flop this hand
    std::deque<WindowHandle> m_decoys; // decoy windows in the chat view's chain
    struct PendingClick {
        std::uint64_t TurnSerial = 0;
        MoveKind Kind = MoveKind::Fold;
    };
    std::optional<PendingClick> m_pendingClick; // an acting click still on its round trip
    std::uint64_t m_turnSerial = 0;

    struct HeroTurn {
        bool Active = false;
        Street TurnStreet = Street::None;
        bool CanCheck = false;
        bool FacingAllIn = false; // fold and call only
        std::uint64_t Serial = 0;
        std::int64_t Start = 0;
        std::vector<TableControl> Controls;
    };
    HeroTurn m_turn;
    std::vector<WindowHandle> m_endedTurnControls; // buttons of the turn that ended last
    std::vector<TableControl> m_cutControls;       // buttons of a turn cut short by a close
    std::vector<TableControl> m_hiddenControls;    // buttons of the ended turn, hidden
    std::vector<TableControl> m_preActions;
};
