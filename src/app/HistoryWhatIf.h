// "What would my settings do now": the chosen decisions rated again with the rank table and
// the hand-selection rule under other play settings, and how many verdicts would change.
#pragma once

#include "app/DecisionHistory.h"
#include "cards/CardSet.h"
#include "monitor/PlaySettings.h"

#include <cstdint>
#include <string>
#include <vector>

struct WhatIfResult {
    std::size_t Rejected = 0;        // rejected when decided
    std::size_t RejectedNowKept = 0; // of those, kept under the settings
    std::size_t Kept = 0;
    std::size_t KeptNowRejected = 0;
    std::size_t Unrated = 0; // cards that name no hand ("" or garbled): left out above
};

// The two cards of "9s 5d", higher face value first as a monitor holds them; false when the
// text does not name two different cards.
bool holeCardsFromText(const std::string& text, CardSet& cards);

WhatIfResult WhatIf(const DecisionHistory& history, const std::vector<std::uint32_t>& selected,
                    const PlaySettings& settings);

// "With MHS 60: 212 of 1,840 rejected hands would have been kept, 3 of 410 kept hands would
// have been rejected."; recordedMinStrength (when known, > 0) adds " instead of 69".
std::string whatIfText(const WhatIfResult& result, const PlaySettings& settings,
                       int recordedMinStrength = 0);
// The minimum strength the decisions were made with, where they tell it: the one whole
// percent above every rejected hand's strength and at most every hand kept for its strength.
// 0 when they do not (settings changed between them, or too few of either).
int recordedMinStrength(const DecisionHistory& history, const std::vector<std::uint32_t>& selected);
// 1840 as "1,840".
std::string groupedCount(std::size_t count);
