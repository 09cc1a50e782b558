// Monitoring passes of a Mansion table over arbitrary chat pages, through the monitor's own
// pass (read, cut, parse, hand state, status line). Input: the user's nickname up to the
// first "\n", then the pages of successive passes separated by NUL bytes.
#include "FuzzSupport.h"

#include "cards/Card.h"
#include "cards/CardSet.h"
#include "monitor/BrowserText.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "monitor/StandaloneMonitorPorts.h"
#include "settings/SettingsValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr const char* kAppDataFolder = R"(C:\Documents and Settings\All Users\Application Data\)";
constexpr WindowHandle kChatWindow = 42;

// The chat browser, showing whatever page the input gives it.
class FuzzedPageBrowser : public IBrowserDocuments {
public:
    std::string Page;
    std::string ReadBodyProperty(WindowHandle window, std::string_view property) override {
        FUZZ_CHECK(window == kChatWindow && property == "innerHTML");
        return Page;
    }
};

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
        FUZZ_CHECK(table.Deck.Slot(slotOf(card)) == card);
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
    FUZZ_CHECK(info.DocumentText == LastChatCharacters(page));
    const std::string_view document = info.DocumentText;
    if (document.size() > 10) {
        const std::string_view game = info.CurrentGameText;
        FUZZ_CHECK(game.size() <= document.size());
        FUZZ_CHECK(document.substr(document.size() - game.size()) == game);
        constexpr std::string_view start = "DEALER: Game starts";
        const bool pageHasStart =
            document.starts_with(start) || document.find(">" + std::string(start)) != document.npos;
        if (pageHasStart) {
            FUZZ_CHECK(game.starts_with(start));
            FUZZ_CHECK(game.find(">" + std::string(start)) == game.npos);
        }
    }

    const int hole = CardSetCount(table.HoleCards);
    const int board = CardSetCount(table.BoardCards);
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
        constexpr std::string_view start = "DEALER: Game starts";
        FUZZ_CHECK(!document.starts_with(start) &&
                   document.find(">" + std::string(start)) == document.npos);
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
        ReplacePlaySettings(PlaySettingsFromValues(DefaultSettingsValues(format), format));
        SetImagePathPattern(BuildImagePathPattern(kAppDataFolder));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Setup setup;
    const auto parts = splitFuzzInput(fuzzInputText(data, size), '\n', 2);
    if (parts.size() < 2) {
        return 0;
    }
    StandaloneMonitorPorts ports{std::string(parts[0]), kAppDataFolder};
    FuzzedPageBrowser browser;
    MonitorEnvironment environment{
        ports.Windows,           browser,     ports.MainThread, ports.Clock, ports.Sound,
        ports.Messages,          ports.Shell, ports.Panels,     ports.Host,  ports.Locks,
        ports.Environment.Format};
    MansionSite table{environment};
    // What the monitor's thread does before its first pass.
    table.LoadNickName();
    BuildRankTable(table.Odds.Ranks);
    table.Deck.Reset();
    table.ResetHand();
    table.Info.ChatWindow = kChatWindow;

    PassState previous(table);
    for (const std::string_view page : splitFuzzInput(parts[1], '\0', parts[1].size() + 1)) {
        browser.Page = std::string(page);
        table.Tick();
        checkPass(table, page);
        const PassState state(table);
        checkSameHand(previous, state);
        // The same page again changes nothing.
        table.Tick();
        checkPass(table, page);
        FUZZ_CHECK(PassState(table) == state);
        previous = state;
    }
    return 0;
}
