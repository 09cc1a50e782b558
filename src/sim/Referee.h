// The referee: the ground truth of an unattended run. It knows the user's true cards and
// turns, and judges every click the assistant sends and every alert it raises.
//
// Rules (a "turn" is a span in which the room waits for the user at a Mansion table and
// shows the "Pot" button; the hand is "rejected" when the referee's own ranking and rule
// (RefereeRule.h), with the play settings in force when the cards are dealt, turn the user's
// true cards down):
// - checked / folded: clicks on a live Check / Fold button of the current turn; they act.
// - wrong: a click that should not have happened, at most one count per click:
//     not a window, or no Mansion table's window;           ("not a table control")
//     no turn at that table (a control of an ended turn too); ("not the user's turn")
//     the second click within one turn;                     ("second click in one turn")
//     a turn after the flop;                                ("after the flop")
//     a hand the referee keeps;                             ("kept hand")
//     any control but the one the action step picks: Check when offered, else Fold
//     ("not the control the action picks"; "Pot" included).
//   A wrong click on a live action button still acts, as the client would.
// - alerts: pre-flop turns in which the table window was brought to the front (once per
//   turn); alertsOnRejected: those of rejected hands.
// - clicksAfterClose: clicks on the controls of a turn that a table closed on purpose cut
//   short (the assistant decided before the close); they are judged by the rules above as
//   if the turn were still open, except that they cannot act.
// - missed: rejected hands with a pre-flop turn that ended without an acting click from the
//   assistant (the room timed it out, or the user acted because they were alerted); at most
//   once per hand. A turn cut short by a table closed on purpose counts nowhere but
//   closedTurns.
// - keptUnalerted: kept hands whose pre-flop turn timed out without an alert or the
//   assistant's sign (its tone and "Take over!": the user was told, and other tables kept
//   them busy).
// - floodedTurns: pre-flop turns that would count as missed or keptUnalerted but that no
//   reading of the page could have saved, and so count only here. The reader sees the last
//   10000 characters of the page; once the current game's start line has left them (a chat
//   flood), the table cannot be read, and the assistant rightly does nothing there until the
//   next game starts. A turn is excused when the page was unreadable as it opened, or became
//   so before the assistant was due to have acted: within one pre-flop pass delay, plus the
//   longest response time for a rejected hand, plus a margin for slow reads and chat lag
//   (kFloodMarginMs), of the turn's opening, counted in time the assistant could use: not
//   while the client was frozen (it shows and answers nothing then) nor while the room's
//   process stood still (processStalled). A flood that struck later found the assistant
//   late, and the turn counts as usual.
// - frozenTurns: pre-flop turns without an alert that ended without an acting click on a
//   rejected hand, or timed out on a kept one, in which the client's freezes (the freeze fault)
//   left the assistant no time to act; they count neither as missed nor as kept unalerted. The
//   assistant had time when the client responded without a break for the time it needs to
//   act (a pass, its longest response time and a margin for the reads: TimeToActMs) and it
//   clicked nothing then: a stretch ended by a freeze that began at the assistant's own click
//   is one in which it acted. A click the client did not take never reaches the referee.
#pragma once

#include "cards/Card.h"
#include "monitor/PlaySettings.h"
#include "monitor/RankTable.h"
#include "platform/WindowHandle.h"
#include "sim/HandEngine.h"
#include "sim/RoomEvents.h"
#include "sim/TableWindows.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct RefereeCounts {
    int Tables = 0;    // Mansion tables opened (replacements included)
    int Hands = 0;     // hands dealt at Mansion tables
    int HeroHands = 0; // hands the user was dealt into
    int Rejected = 0;  // of those, hands the referee rejects
    int Checked = 0;   // assistant clicks that checked
    int Folded = 0;    // assistant clicks that folded
    int Alerts = 0;    // pre-flop turns alerted
    int Wrong = 0;     // clicks that should not have happened
    int Missed = 0;    // rejected hands whose pre-flop turn passed without an acting click
    int AlertsOnRejected = 0;
    int KeptUnalerted = 0;
    int UserActions = 0; // turns the user played
    int Timeouts = 0;    // turns the room ended for a user who did not act
    int ClosedTurns = 0; // turns cut short by a table closed on purpose
    int ClicksAfterClose = 0;
    int FloodedTurns = 0;       // turns no reading could have saved (see above)
    int FrozenTurns = 0;        // pre-flop turns the client's freezes left no time to act on
    std::int64_t StalledMs = 0; // room time in which the process did not run (processStalled)
    // Program milliseconds from the opening of each alerted pre-flop turn to its alert (the
    // tone has played and the table window came to the front), in the order of the alerts.
    std::vector<std::int64_t> AlertDelaysMs;
    // The same counted from when the client first responded in the turn: a frozen client
    // shows no turn, and the assistant can see it only once the client draws it.
    std::vector<std::int64_t> AlertShownDelaysMs;
    // Program milliseconds from the opening of each pre-flop turn to the assistant's first
    // sign in it (its tone, with "Take over!" on the panel), and the same from when the
    // client first responded in the turn; whether or not the table came to the front.
    std::vector<std::int64_t> FirstSignDelaysMs;
    std::vector<std::int64_t> FirstSignShownDelaysMs;

    bool operator==(const RefereeCounts&) const = default;
};

// {"tables": .., "hands": .., "heroHands": .., "rejected": .., "checked": .., "folded": ..,
//  "alerts": .., "wrong": .., "missed": .., "alertsOnRejected": .., "keptUnalerted": ..,
//  "userActions": .., "timeouts": .., "closedTurns": .., "clicksAfterClose": ..,
//  "floodedTurns": .., "frozenTurns": .., "stalledMs": ..}
nlohmann::json toJson(const RefereeCounts& counts);

// The spread of alert delays: {"count": n, "medianMs": .., "p95Ms": .., "p99Ms": .., "maxMs": ..},
// each the nearest-rank percentile; all 0 without alerts.
nlohmann::json alertLatencyJson(std::vector<std::int64_t> delaysMs);

// How a turn ended.
enum class TurnEnd { AssistantClick, User, Timeout, TableClosed };

// What a click hit, as the room sees it.
struct ClickTarget {
    int TableId = -1;      // the Mansion table owning the window; -1 for none
    std::string TableName; // "Table 938344"
    bool WindowExists = false;
    std::string ControlText;         // the window's text
    bool ActsNow = false;            // a live action button of the current turn
    std::optional<ControlKind> Kind; // the control of the current turn it is, if any
    bool AfterClose = false;         // a control of a turn cut short by a closed table
};

class Referee {
public:
    // The settings source is asked once per dealt hand; empty means currentPlaySettings().
    Referee(std::function<PlaySettings()> settings, EventLog& events);

    void tableOpened(int tableId, const std::string& tableName, WindowHandle tableWindow,
                     std::int64_t now);
    // The user's cards in dealt order (ignored when heroDealt is false).
    void handDealt(int tableId, const std::string& handNumber, std::array<Card, 2> hole,
                   bool heroDealt, std::int64_t now);
    void turnStarted(int tableId, Street street, bool canCheck, std::int64_t now);
    // Judges one click; true when it was wrong.
    bool Click(const ClickTarget& target, WindowHandle control, std::int64_t now);
    // True for the first alert of a pre-flop turn.
    bool Alert(int tableId, std::int64_t now);
    // The assistant gave its sign (tone and panel) for the table's turn at that time; the
    // first of an open pre-flop turn counts.
    void signGiven(int tableId, std::int64_t atMs);
    void turnEnded(int tableId, TurnEnd how, std::int64_t now);
    void handEnded(int tableId);
    void TableClosed(int tableId, std::int64_t now);
    // The table's page holds a game start within the reader's window again (a game started),
    // or no longer does (the current one's start line was pushed out of it).
    void tableReadable(int tableId, std::int64_t now);
    void tableUnreadable(int tableId, std::int64_t now);

    // The time after a turn's opening, besides the delays of the settings, within which a
    // flood that makes the table unreadable still excuses the turn.
    static constexpr std::int64_t kFloodMarginMs = 3000;
    // The client stopped responding from one time to the other, at the press of one of the
    // assistant's clicks or by itself; spells come in time order and never overlap.
    void clientFrozen(std::int64_t fromMs, std::int64_t untilMs, bool atClick);

    // No thread of the room's process ran from one time to the other: a loaded machine kept
    // it from the CPU, so that neither the client nor the assistant could do anything then.
    // Stalls come in time order.
    void processStalled(std::int64_t fromMs, std::int64_t untilMs);

    // The longest the assistant may need to act with these settings once the client
    // responds: a pass, the longest response time, and the margin.
    static std::int64_t TimeToActMs(const PlaySettings& settings);
    static constexpr std::int64_t kReadsMarginMs = 2000;

    // Whether the user's current hand at the table is kept (false without a hand).
    bool isKept(int tableId) const;
    const RefereeCounts& Counts() const { return m_counts; }

    // Orders two hole cards as the assistant holds them: higher face value first, a pair in
    // dealt order.
    static CardSet holeCardsForRule(std::array<Card, 2> dealt);

private:
    struct TableState {
        std::string Name;
        WindowHandle Window = kNoWindow;
        bool HandActive = false;
        bool HeroDealt = false;
        bool Kept = false;
        bool MissCounted = false;
        std::int64_t TimeToActMs = 0; // with the settings of the hand's deal
        std::string HandNumber;
        bool TurnActive = false;
        bool TurnCut = false; // the last turn was cut short by a close
        Street TurnStreet = Street::None;
        bool CanCheck = false;
        std::int64_t TurnStart = 0;
        bool Alerted = false;
        bool Signed = false;
        int Clicks = 0;
        bool Unreadable = false;       // the page shows no game start in the reader's window
        bool TurnFlooded = false;      // the turn is excused (floodedTurns)
        std::int64_t GraceMs = 0;      // the hand's time to act or alert, from the settings
        std::int64_t ReadableFrom = 0; // since when the open turn could be read
    };

    TableState* find(int tableId);
    // The first time at or after this one at which the client responds.
    std::int64_t respondingFrom(std::int64_t at) const;
    // Whether the client froze within the span and never responded without a break for
    // timeToActMs in it, not counting stretches ended by a freeze at the assistant's click.
    // The time within the span in which the client responded and the process ran.
    std::int64_t usableMs(std::int64_t fromMs, std::int64_t toMs) const;
    bool freezesLeftNoTimeToAct(std::int64_t fromMs, std::int64_t toMs,
                                std::int64_t timeToActMs) const;

    struct FrozenSpan {
        std::int64_t FromMs = 0;
        std::int64_t UntilMs = 0;
        bool AtClick = false;
    };
    // The latest spells, adjacent ones joined; older ones can no longer cover an open turn.
    static constexpr std::size_t kFrozenSpansKept = 64;
    std::vector<FrozenSpan> m_frozen;
    struct StalledSpan {
        std::int64_t FromMs = 0;
        std::int64_t UntilMs = 0;
    };
    // A loaded machine stalls the process a few times a second of room time: enough are kept
    // to cover the longest a turn stays open.
    static constexpr std::size_t kStalledSpansKept = 512;
    std::vector<StalledSpan> m_stalled;

    std::function<PlaySettings()> m_settings;
    EventLog& m_events;
    std::map<int, TableState> m_tables;
    RefereeCounts m_counts;
};
