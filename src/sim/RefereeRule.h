// The referee's own verdict on the user's hole cards: which starting-hand classes the play
// settings keep, worked out from a ranking of its own and the rule as the user's settings
// describe it, without the assistant's rank table, rating or selection code. A fault in
// those then shows up as a wrong click or a missed hand instead of agreeing with itself.
#pragma once

#include "cards/Card.h"
#include "monitor/PlaySettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The ranking text: the 169 classes best first, one per line ("AA", "AKs", "AK"); lines
// starting with "#" are comments.
std::string_view refereeRankingText();

// The class of two cards: "AA", "AKs", "AK"; the higher rank first.
std::string startingHandClass(std::array<Card, 2> cards);
// The class's rank, 1 (best) to 169, by the referee's ranking; nullopt for an unknown class.
std::optional<int> refereeRank(std::string_view handClass);
// Whether the settings keep the two cards: strength (170 - rank) / 169 in percent, in whole
// hundredths rounded half up, at least the minimum, or one of the suited, connector and pair
// overrides.
bool refereeKeeps(std::array<Card, 2> cards, const PlaySettings& settings);
