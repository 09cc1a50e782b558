// Monitoring passes of a Mansion table over arbitrary chat pages, through the monitor's own
// pass (read, cut, parse, hand state, status line). Input: the user's nickname up to the
// first "\n", then the pages of successive passes separated by NUL bytes. A second monitor
// follows the same pages with a player's line put into each: it must know what the first
// knows.
#include "FuzzSupport.h"

#include "cards/Card.h"
#include "cards/CardSet.h"
#include "common/Regex.h"
#include "monitor/BrowserText.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "monitor/StandaloneMonitorPorts.h"
#include "settings/SettingsValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kAppDataFolder = R"(C:\Documents and Settings\All Users\Application Data\)";
constexpr WindowHandle kChatWindow = 42;

// The chat browser, showing whatever page the input gives it.
class FuzzedPageBrowser : public IBrowserDocuments {
public:
    std::string Page;
    std::string readBodyProperty(WindowHandle window, std::string_view property) override {
        FUZZ_CHECK(window == kChatWindow && property == "innerHTML");
        return Page;
    }
};

// Whether a page's reading window holds a dealer's game start, written plainly as one
// pattern: at the page's start (of a page shorter than the window, which may otherwise begin
// anywhere in a line) or after a line's tag, with blanks and the dealer's font tags between.
bool holdsGameStart(std::string_view document) {
    // A tag of at most 255 characters between its "<" and ">"; blanks as HTML has them.
    static const std::string tagOpen = "<(?=[^<>]{0,255}>)";
    static const std::string blanks = "(?:[ \\t\\r\\n\\f]|(?i:&nbsp;))*";
    static const std::string lineTag =
        tagOpen + "(?i:/?(?:BR|HR|DIV|P|LI|TR|TABLE|TBODY|UL|OL|PRE|CENTER|BLOCKQUOTE|BODY)" +
        "(?:[ \\t\\r\\n\\f/][^<>]*)?>)";
    static const std::string dealerMarkup =
        "(?:" + tagOpen + "(?i:(?:FONT|SPAN)(?:[ \\t\\r\\n\\f/][^<>]*)?>)" + blanks + "){0,4}";
    static const std::string between = blanks + dealerMarkup;
    // The whole start line: a player may be called "Game starts". Its marker is matched
    // case for case, the rest of the line without regard to case.
    static const std::string startLine =
        "DEALER: Game starts(?i:, [^<]*, hand #)[0-9]+(?=[ \\t\\r\\n\\f\\v]*(?:<|\\z))";
    static const Regex atStart("^" + between + startLine);
    static const Regex afterTag(lineTag + between + startLine);
    return (document.size() < kChatTextLimit && atStart.Search(document)) ||
           afterTag.Search(document);
}

std::string escapedHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return out;
}

// The page with a player's line put in after its last line's end, as the room writes one:
// the name and the text as the player chose them (here a nickname and a piece of the page,
// the dealer's words and tokens included), escaped. None when the page has no line end, or
// when the line would push the page past the reader's window.
std::optional<std::string> withPlayerLine(std::string_view page, std::string_view name) {
    const std::size_t lineEnd = page.rfind("</DIV>");
    const std::string line = "<DIV><B>" + escapedHtml(name) + ":</B> " +
                             escapedHtml(page.substr(0, std::min<std::size_t>(page.size(), 120))) +
                             "</DIV>\r\n";
    if (lineEnd == std::string_view::npos || page.size() + line.size() >= kChatTextLimit) {
        return std::nullopt;
    }
    std::string out(page.substr(0, lineEnd + 6));
    out += line;
    out += page.substr(lineEnd + 6);
    return out;
}

// The lowest phase a board of this many cards proves.
HandPhase phaseOfBoard(int cards) {
    return cards >= 5   ? HandPhase::River
           : cards == 4 ? HandPhase::Turn
           : cards == 3 ? HandPhase::Flop
                        : HandPhase::None;
}

// "rank/169 - strength%" with an optional " - word": what the panel shows before the flop.
bool isPreFlopStatus(std::string_view line) {
    const auto slash = line.find("/169 - ");
    if (slash == 0 || slash == std::string_view::npos || slash > 3) {
        return false;
    }
    const int rank = std::stoi(std::string(line.substr(0, slash)));
    if (rank < 1 || rank > 169) {
        return false;
    }
    line.remove_prefix(slash + 7);
    const auto percent = line.find('%');
    if (percent == 0 || percent == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(percent + 1);
    return line.empty() || line == " - Folded" || line == " - Take over!" ||
           line == " - I'll play...";
}

// The deck slot of a card: each suit runs ace, 2, ..., king.
std::size_t slotOf(Card card) {
    return cardSuitCode(card) * 13 + (cardRankCode(card) == 13 ? 0 : cardRankCode(card));
}

void checkCards(const MansionSite& table, const CardSet& set) {
    for (const Card card : set.Cards) {
        // Only cards the deck dealt: never the empty card, and marked in the deck.
        FUZZ_CHECK(cardRankCode(card) >= 1 && cardRankCode(card) <= 13);
        FUZZ_CHECK(cardSuitCode(card) <= 3);
        FUZZ_CHECK((card & 0x00FF0000u) == 0);
        FUZZ_CHECK((card & kDealtFlag) != 0);
        FUZZ_CHECK(table.Deck.slot(slotOf(card)) == card);
    }
}

// What one pass leaves behind.
struct PassState {
    std::string TrackedHand;
    HandPhase Phase = HandPhase::None;
    std::vector<Card> Hole;
    std::vector<Card> Board;
    std::string StatusLine;
    bool Folded = false;
    bool InHand = false;

    // The same, leaving the status line out.
    bool sameHand(const PassState& other) const {
        return TrackedHand == other.TrackedHand && Phase == other.Phase && Hole == other.Hole &&
               Board == other.Board && Folded == other.Folded && InHand == other.InHand;
    }

    explicit PassState(const MansionSite& table)
        : TrackedHand(table.Info.TrackedHandNumber), Phase(table.Info.Phase),
          Hole(table.HoleCards.Cards), Board(table.BoardCards.Cards),
          StatusLine(table.Info.StatusLine), Folded(table.Info.Folded), InHand(table.Info.InHand) {}
    bool operator==(const PassState&) const = default;
};

void checkPass(const MansionSite& table, std::string_view page) {
    const RTableInfo& info = table.Info;
    // The cut: the page's last characters, and the current game a tail of them that starts
    // at the last dealer start line when there is one.
    FUZZ_CHECK(info.DocumentText == lastChatCharacters(page));
    const std::string_view document = info.DocumentText;
    if (document.size() > 10) {
        const std::string_view game = info.CurrentGameText;
        FUZZ_CHECK(game.size() <= document.size());
        FUZZ_CHECK(document.substr(document.size() - game.size()) == game);
        constexpr std::string_view start = "DEALER: Game starts";
        if (holdsGameStart(document)) {
            FUZZ_CHECK(game.starts_with(start));
            FUZZ_CHECK(!holdsGameStart(game.substr(1)));
        } else {
            // No current game at all: nothing of the page is a game to read.
            FUZZ_CHECK(game.empty());
        }
    }

    const int hole = cardSetCount(table.HoleCards);
    const int board = cardSetCount(table.BoardCards);
    FUZZ_CHECK(hole == 0 || hole == 2);
    FUZZ_CHECK(board == 0 || board == 3 || board == 4 || board == 5);
    checkCards(table, table.HoleCards);
    checkCards(table, table.BoardCards);
    if (hole == 2) {
        // The higher card leads.
        FUZZ_CHECK(CardValue(table.HoleCards.Cards[0]) >= CardValue(table.HoleCards.Cards[1]));
    }

    FUZZ_CHECK(info.Phase >= phaseOfBoard(board));
    FUZZ_CHECK(!info.InHand || hole == 2);
    FUZZ_CHECK(info.ShownStatusLine == info.StatusLine);

    if (info.StatusLine == kStatusCannotRead) {
        // Said only of a page that shows no game start (of the dealer's) to read from.
        FUZZ_CHECK(!holdsGameStart(document));
    } else if (!info.InHand) {
        FUZZ_CHECK(info.StatusLine == kStatusNotInHand);
    } else if (info.Phase == HandPhase::PreFlop) {
        FUZZ_CHECK(isPreFlopStatus(info.StatusLine));
    } else if (board >= 3) {
        // A hand name from the cards read, never one of the evaluator's error texts.
        FUZZ_CHECK(!info.StatusLine.empty());
        FUZZ_CHECK(info.StatusLine.find("Error") == std::string::npos);
    } else {
        // No board read: nothing to name.
        FUZZ_CHECK(info.StatusLine.empty());
    }
    if (info.Folded && info.StatusLine != kStatusCannotRead) {
        FUZZ_CHECK(info.StatusWord == kStatusFolded);
    }
}

// Within one hand nothing read is taken back: the phase never goes back, the hole cards stay
// and the board only grows.
void checkSameHand(const PassState& before, const PassState& after) {
    if (before.TrackedHand != after.TrackedHand) {
        return;
    }
    FUZZ_CHECK(after.Phase >= before.Phase);
    if (before.Hole.size() == 2) {
        FUZZ_CHECK(after.Hole == before.Hole);
    }
    FUZZ_CHECK(after.Board.size() >= before.Board.size());
    FUZZ_CHECK(std::equal(before.Board.begin(), before.Board.end(), after.Board.begin()));
}

struct Setup {
    Setup() {
        const NumberFormat format;
        replacePlaySettings(playSettingsFromValues(defaultSettingsValues(format), format));
        setImagePathPattern(buildImagePathPattern(kAppDataFolder));
    }
};

// A Mansion monitor on its own page, prepared as the monitor's thread prepares it.
struct FuzzedTable {
    explicit FuzzedTable(std::string_view nickName)
        : Ports{std::string(nickName), kAppDataFolder},
          Environment{
              Ports.Windows,           Browser,     Ports.MainThread, Ports.Clock, Ports.Sound,
              Ports.Messages,          Ports.Shell, Ports.Panels,     Ports.Host,  Ports.Locks,
              Ports.Environment.Format},
          Table{Environment} {
        Table.loadNickName();
        buildRankTable(Table.Odds.Ranks);
        Table.Deck.reset();
        Table.resetHand();
        Table.Info.ChatWindow = kChatWindow;
    }
    void pass(std::string_view page) {
        Browser.Page = std::string(page);
        Table.tick();
    }

    StandaloneMonitorPorts Ports;
    FuzzedPageBrowser Browser;
    MonitorEnvironment Environment;
    MansionSite Table;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Setup setup;
    const auto parts = splitFuzzInput(fuzzInputText(data, size), '\n', 2);
    if (parts.size() < 2) {
        return 0;
    }
    FuzzedTable fuzzed(parts[0]);
    MansionSite& table = fuzzed.Table;
    // Follows the same pages, each with a player's line put in, while that can be done.
    std::optional<FuzzedTable> withPlayer;
    withPlayer.emplace(parts[0]);

    PassState previous(table);
    for (const std::string_view page : splitFuzzInput(parts[1], '\0', parts[1].size() + 1)) {
        fuzzed.pass(page);
        checkPass(table, page);
        const PassState state(table);
        checkSameHand(previous, state);
        if (!holdsGameStart(table.Info.DocumentText)) {
            // A page without a game start in the window reads nothing.
            FUZZ_CHECK(state.sameHand(previous));
        }
        // The same page again changes nothing.
        fuzzed.pass(page);
        checkPass(table, page);
        FUZZ_CHECK(PassState(table) == state);

        if (withPlayer) {
            if (const auto chatted = withPlayerLine(page, parts[0])) {
                // A player's line never changes the hand state.
                withPlayer->pass(*chatted);
                FUZZ_CHECK(PassState(withPlayer->Table) == state);
                withPlayer->pass(*chatted);
            } else {
                withPlayer.reset();
            }
        }
        previous = state;
    }
    return 0;
}
