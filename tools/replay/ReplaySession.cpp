// A replayed Mansion table: the monitor's start, one pass per recorded page, and the state
// the replay prints.
#include "ReplaySession.h"

#include "monitor/BrowserText.h"

#include "common/AnsiText.h"
#include "common/IniFile.h"
#include "common/SpecialFolderPath.h"
#include "monitor/HandSelection.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/RankTable.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsValues.h"

#include <cmath>

namespace {

// Keeps the order of the set. An empty set gives an empty vector, which prints as [] and not as
// null.
std::vector<std::string> cardTexts(const CardSet& set) {
    std::vector<std::string> texts;
    texts.reserve(set.Cards.size());
    for (const Card card : set.Cards) {
        texts.push_back(cardRankChar(card) + cardSuitChar(card));
    }
    return texts;
}

// Tests whether a value is present, not what it is: a Keep of false prints false and a Rank of 0
// prints 0.
template <typename T> nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

} // namespace

// An ordered_json object keeps its keys as they were inserted, so the order of these assignments
// is the order in the printed line.
nlohmann::ordered_json replayStateToJson(const ReplayState& state) {
    nlohmann::ordered_json out;
    out["hand"] = state.Hand;
    out["phase"] = state.Phase;
    out["hole"] = state.Hole;
    out["board"] = state.Board;
    out["inHand"] = state.InHand;
    out["folded"] = state.Folded;
    out["status"] = state.Status;
    out["rank"] = orNull(state.Rank);
    out["strength"] = orNull(state.Strength);
    out["keep"] = orNull(state.Keep);
    out["acts"] = state.Acts;
    return out;
}

// The table is built from the ports' environment, so m_ports must stay declared before m_table in
// the class: members are initialised in that order, whatever this list says.
ReplaySession::ReplaySession(const ReplayOptions& options)
    : m_ports(lowerCaseAnsi(options.NickName), options.AppDataFolder),
      m_table(m_ports.Environment) {
    // The same steps, in the same order, as a monitor's thread before its first pass.
    m_table.Format = options.Format;
    setImagePathPattern(
        buildImagePathPattern(specialFolderPath(m_ports.Shell, kFolderCommonAppData)));
    m_table.loadNickName();
    buildRankTable(m_table.Odds.Ranks);
    m_table.Deck.reset();
    m_table.resetHand();
}

// Only the document text is replaced; the rest of the table carries over from the pass before. The
// cut text is copied into the table's own string, so the caller's page need not outlive the call.
ReplayState ReplaySession::processPage(std::string_view page) {
    m_table.Info.DocumentText = std::string(lastChatCharacters(page));
    m_table.processChat();
    return State();
}

// Reads the table without running a pass, so it can be asked again between pages.
ReplayState ReplaySession::State() const {
    const RTableInfo& info = m_table.Info;
    ReplayState state;
    state.Hand = info.HandNumber;
    state.Phase = phaseName(info.Phase);
    state.Hole = cardTexts(m_table.HoleCards);
    state.Board = cardTexts(m_table.BoardCards);
    state.InHand = info.InHand;
    state.Folded = info.Folded;
    state.Status = info.StatusLine;
    // Rank and Strength are set together or left out together; while a rating is still due, both
    // print as null.
    if (!info.NeedsRating) {
        // Rounds to the nearest whole rank, halves away from zero: 41.5 becomes 42.
        state.Rank = std::llround(m_table.Odds.HandRank);
        state.Strength = static_cast<double>(m_table.Odds.Strength);
    }
    if (cardSetCount(m_table.HoleCards) >= 2) {
        state.Keep = keepHand(m_table.Odds, m_table.HoleCards);
    }
    state.Acts = m_table.actionStepWouldAct();
    return state;
}

PlaySettings replayPlaySettings(const std::optional<std::filesystem::path>& settingsFile,
                                const NumberFormat& format) {
    // Both sources give the same kind of values and go through the same conversion below, with the
    // same format for reading and converting.
    const SettingsValues values =
        settingsFile ? loadSettings(IniFile(*settingsFile), format) : defaultSettingsValues(format);
    return playSettingsFromValues(values, format);
}
