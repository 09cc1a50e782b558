// What a simulated room is made of: its tables, the user, its pace, its faults and where its
// events go. All durations are program milliseconds on the room's clock, so a clock running
// faster than real time speeds up everything alike.
#pragma once

#include "monitor/PlaySettings.h"
#include "sim/RoomEvents.h"
#include "sim/RoomFaults.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct RoomTiming {
    std::int64_t BotThinkMinMs = 400;
    std::int64_t BotThinkMaxMs = 2500;
    // After the hole cards or a new street, before the first player is asked to act (the
    // client's dealing animation).
    std::int64_t StreetPauseMs = 1500;
    // After the last action of a betting round, before the next street is dealt.
    std::int64_t RoundEndPauseMs = 700;
    // Between the previous action and the user's buttons appearing.
    std::int64_t UserPromptMs = 300;
    // Between the end of one hand and the start of the next.
    std::int64_t HandPauseMs = 3000;
    // The first hand at each table starts this long after the table opens.
    std::int64_t FirstHandMs = 1000;
    // The user's time to act; then the room folds the hand for them.
    std::int64_t UserTimeLimitMs = 20000;
    // The scripted user's reaction to an alert (before the flop) or to their turn (after).
    std::int64_t UserDelayMinMs = 300;
    std::int64_t UserDelayMaxMs = 1500;
    // The share of alerted hands before the flop that the scripted user is slow to take over
    // (busy at another table), and how slow, within the time to act.
    double SlowUserFraction = 0;
    std::int64_t SlowUserDelayMinMs = 5000;
    std::int64_t SlowUserDelayMaxMs = 15000;
    // A table closed on purpose is replaced by a new one after this pause.
    std::int64_t ReopenDelayMs = 5000;
    // Player chat every so often.
    std::int64_t ChatMinMs = 6000;
    std::int64_t ChatMaxMs = 30000;
    // How long a hanging document read takes before it gives up.
    std::int64_t HangReadMs = 1000;
    // From opening the room's sign-up page to the client installed (download and setup).
    std::int64_t InstallMs = 4000;
};

// Probabilities of the enabled faults.
struct FaultRates {
    double HangPerRead = 0.02;
    double ClosePerHand = 0.01;
    double RecreatePerHand = 0.02;
    double RecreateGap = 0.5; // share of recreated chat views that stay away for a while
    double HugePerHand = 0.05;
    double TrickyPerHand = 0.08;
    // Share of the assistant's acting clicks that land only after a round trip of
    // LagMinMs..LagMaxMs.
    double LagPerClick = 0.4;
    std::int64_t LagMinMs = 200;
    std::int64_t LagMaxMs = 2000;
    // Share of hands whose lines reach the page late; the delay reaches up to ChatLagAfterMs
    // past the moment the user's buttons appear.
    double ChatLagPerHand = 0.25;
    std::int64_t ChatLagAfterMs = 1500;
    // Share of the user's turns whose buttons are hidden, not destroyed, when the turn ends.
    double HiddenPerTurn = 0.4;
    // With the reuse fault every ended turn's buttons are hidden, and this share of the user's
    // later turns at the table shows those same windows again (new texts and places where the
    // turn needs them) instead of new ones.
    double ReusePerTurn = 0.6;
    // Share of hands in which a bot goes all-in before the flop while the user is still in.
    double AllInPerHand = 0.08;
    // Share of hands after which one more decoy window joins the chat view's chain.
    double ChainPerHand = 0.05;
    // Share of bot seats with a Windows-1252 name, and of player chat in Windows-1252.
    double AnsiNames = 0.5;
    double AnsiChat = 0.5;
    // Share of requests to bring a table to the front that are refused; the user then
    // notices the table at their next look, NoFocusLookMinMs..NoFocusLookMaxMs later.
    double NoFocusPerRequest = 0.3;
    std::int64_t NoFocusLookMinMs = 500;
    std::int64_t NoFocusLookMaxMs = 3000;
    // Share of hands at whose start the user minimises the table (restoring it first when a
    // hand before left it down).
    double MinimizePerHand = 0.15;
    // Share of bot seats named like the words of the dealer's lines (playernames).
    double PlayerNamesShare = 0.5;
    // Share of Mansion tables whose page the browser serialises in another form (markup).
    double MarkupPerTable = 0.75;
    // Share of hands in which a few players flood the chat with FloodMinChars..FloodMaxChars
    // of HTML, a line every FloodLineMinMs..FloodLineMaxMs, pushing the game start out of
    // the reader's 10000 characters.
    double FloodPerHand = 0.06;
    std::int64_t FloodMinChars = 10500;
    std::int64_t FloodMaxChars = 16000;
    std::int64_t FloodLineMinMs = 40;
    std::int64_t FloodLineMaxMs = 250;
    // Once a second of room time, and as the press of one of the assistant's clicks comes,
    // the chance that the responding Mansion client stops responding, for
    // FreezeMinMs..FreezeMaxMs (below the 5 seconds after which Windows takes a window for
    // hung, so that every message sent meanwhile waits out its limit). The client is one
    // process for all its tables, so a spell stops every table at once: at 24 tables these
    // rates keep it frozen a few percent of the time, as a busy real client may be.
    double FreezePerSecond = 0.005;
    double FreezePerClick = 0.02;
    std::int64_t FreezeMinMs = 500;
    std::int64_t FreezeMaxMs = 4000;
};

struct RoomOptions {
    std::uint64_t Seed = 1;
    // Mansion cash tables, plus one Mansion tournament table when TournamentTable is set.
    int CashTables = 3;
    bool TournamentTable = true;
    // Every third cash table gets a chat name with digits ("Table 8") instead of a quoted
    // one, so that a hand number must be read after "hand #" and not as the line's first
    // digits; off gives every table a quoted name without digits.
    bool DigitChatNames = true;
    int CDPokerTables = 1;
    // Whether the Mansion client is installed under Program Files, and whether it is already
    // running (its lobby and tables open) when the room starts; a client that is not running
    // opens them when its program is started through the shell.
    bool ClientInstalled = true;
    bool ClientRunning = true;
    // The user's screen name, as the dealer writes it.
    std::string HeroName = "hero";
    // The scripted user plays alerted turns before the flop and every turn after it; off
    // leaves every turn to UserAct (a person at a window, or a test).
    bool ScriptedUser = true;
    RoomTiming Timing;
    FaultSet Faults;
    FaultRates Rates;
    // Each table stops dealing after this many hands (a replacement table deals what the
    // closed one had left); 0 deals without end.
    int HandsPerTable = 0;
    // Each table's chat page forgets its oldest lines past this many characters: a client's
    // page grows for hours (about a day of play at one table), the room's as well.
    std::size_t MaxPageChars = 2000000;
    // The play settings the referee judges by; empty: the process-wide currentPlaySettings().
    std::function<PlaySettings()> PlaySettingsSource;
    // Receives the room's events; empty: no event log.
    RoomEventSink EventSink;
};
