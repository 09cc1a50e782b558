// The faults the simulated room can inject, and the names they go by on a command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class FaultKind : std::uint8_t {
    Hang,     // a document read waits past its limit and gives nothing
    Close,    // a table window is closed in mid-hand and later replaced by a new table
    Recreate, // a table's chat browser window is destroyed and recreated with a new handle
    Huge,     // bursts of long player chat push the page far past 10000 characters
    Tricky,   // player chat that imitates the dealer's lines
    Lag,      // a click takes effect only after a round trip; until then the buttons stay
    ChatLag,  // the page gets the table's lines a while after they were dealt
    Hidden,   // the buttons of an ended turn are hidden instead of destroyed
    AllIn,    // facing an all-in the client offers fold and call, without a "Pot" button
    Chain,    // decoy windows of the chat view's chain classes, before the real ones
    Ansi,     // Windows-1252 names and chat, and "?" for characters outside the code page
    CDPoker,  // autoplay switched on at the watch-only tables too
    NoFocus,  // bringing a window to the front is sometimes refused
    Minimize, // the user minimises a table now and then; only a switch to it restores it
    Reuse,    // the hidden buttons of an ended turn are shown again as a later turn's buttons
    // Table names with punctuation and Windows-1252 letters in the chat.
    TableNames,
    // Bots named like words of the dealer's lines ("wins", "Dealer", "folds").
    PlayerNames,
    // Chat floods that push the game start out of the reader's 10000 characters.
    Flood,
    // The page as the browser serialises it: bare lines after <BR>, line breaks in lines.
    Markup,
    Freeze, // the client stops responding for a while: no click taken, no page answered
};

inline constexpr FaultKind kAllFaultKinds[] = {
    FaultKind::Hang,        FaultKind::Close,    FaultKind::Recreate, FaultKind::Huge,
    FaultKind::Tricky,      FaultKind::Lag,      FaultKind::ChatLag,  FaultKind::Hidden,
    FaultKind::AllIn,       FaultKind::Chain,    FaultKind::Ansi,     FaultKind::CDPoker,
    FaultKind::NoFocus,     FaultKind::Minimize, FaultKind::Reuse,    FaultKind::TableNames,
    FaultKind::PlayerNames, FaultKind::Flood,    FaultKind::Markup,   FaultKind::Freeze};

// "hang", "close", "recreate", "huge", "tricky", "lag", "chatlag", "hidden", "allin", "chain",
// "ansi", "cdpoker", "nofocus", "minimise", "reuse", "tablenames", "playernames", "flood",
// "markup", "freeze".
std::string_view faultName(FaultKind kind);

class FaultSet {
public:
    FaultSet() = default;
    static FaultSet all();

    bool has(FaultKind kind) const { return (m_bits & bit(kind)) != 0; }
    bool empty() const { return m_bits == 0; }
    FaultSet& Add(FaultKind kind) {
        m_bits |= bit(kind);
        return *this;
    }
    std::vector<FaultKind> kinds() const;

    bool operator==(const FaultSet&) const = default;

private:
    static std::uint32_t bit(FaultKind kind) { return 1u << static_cast<unsigned>(kind); }
    std::uint32_t m_bits = 0;
};

// A comma-separated list of fault names, or "all"; blanks around names are ignored and the
// empty text is the empty set. nullopt when a name is unknown.
std::optional<FaultSet> parseFaultList(std::string_view text);
