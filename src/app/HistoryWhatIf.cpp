/*
 * Rates recorded hands again under other settings and compares the new verdicts with the recorded
 * ones. WhatIf reads each distinct card text once through holeCardsFromText, rates it against a
 * rank table built for the call, and reuses the verdict for later decisions with the same text.
 * recordedMinStrength works the other way, inferring the old threshold from the recorded verdicts,
 * and whatIfText can put both into one sentence.
 */
#include "app/HistoryWhatIf.h"

#include "cards/Deck.h"
#include "monitor/HandSelection.h"
#include "monitor/RankTable.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

// The set is emptied first, so after a false result it holds no cards from an earlier call.
bool holeCardsFromText(const std::string& text, CardSet& cards) {
    cardSetClear(cards);
    std::istringstream words(text);
    std::string first, second, extra;
    // Exactly two words are accepted; a third one makes the text invalid.
    if (!(words >> first >> second) || (words >> extra)) {
        return false;
    }
    const CardDeck deck;
    const int a = deck.cardIndex(first);
    const int b = deck.cardIndex(second);
    if (a == CardDeck::kNoCardIndex || b == CardDeck::kNoCardIndex || a == b) {
        return false;
    }
    Card high = deck.slot(static_cast<std::size_t>(a));
    Card low = deck.slot(static_cast<std::size_t>(b));
    // Only the face values are compared, so "5d 9s" gives the 9 first, while a pair keeps the
    // order of the text.
    if (CardValue(low) > CardValue(high)) {
        std::swap(high, low);
    }
    cardSetAdd(cards, high);
    cardSetAdd(cards, low);
    return true;
}

WhatIfResult WhatIf(const DecisionHistory& history, const std::vector<std::uint32_t>& selected,
                    const PlaySettings& settings) {
    ROddsCalculator odds;
    buildRankTable(odds.Ranks);
    // A verdict per card text: a year of hands holds at most the 1,326 two-card combinations
    // (in either order), each rated once.
    enum Verdict : signed char { Unknown = 0, Keep, Reject, Unrated };
    std::unordered_map<std::string, Verdict> verdicts;
    WhatIfResult result;
    CardSet cards;
    for (const std::uint32_t index : selected) {
        const HistoryDecision& d = history.Decisions[index];
        // A new key starts out as zero, which is why Unknown has to be the enum's 0. "9s 5d" and
        // "5d 9s" are separate keys, which costs a second rating but changes no count.
        Verdict& verdict = verdicts[d.Cards];
        if (verdict == Unknown) {
            if (!holeCardsFromText(d.Cards, cards)) {
                verdict = Unrated;
            } else {
                // The calculator is shared by all hands, so its results are reset; a rank still 0
                // after rating then means this hand got none, not that an older value was left
                // over.
                odds.HandRank = 0;
                odds.Strength = 0;
                rateHand(odds, cards, NumberFormat{'.'});
                verdict = odds.HandRank == 0                ? Unrated
                          : keepHand(odds, cards, settings) ? Keep
                                                            : Reject;
            }
        }
        if (verdict == Unrated) {
            // Counted per decision, not per card text, and kept out of both groups so that their
            // totals cover only hands that could be compared.
            ++result.Unrated;
        } else if (d.Kept) {
            ++result.Kept;
            result.KeptNowRejected += verdict == Reject ? 1 : 0;
        } else {
            ++result.Rejected;
            result.RejectedNowKept += verdict == Keep ? 1 : 0;
        }
    }
    return result;
}

std::string groupedCount(std::size_t count) {
    // Built forwards: inserting into the digits makes GCC's optimiser warn of overlaps that
    // cannot happen.
    const std::string digits = std::to_string(count);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1840 that is
        // before the 8. The test for i keeps 840 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string whatIfText(const WhatIfResult& result, const PlaySettings& settings,
                       int recordedMinStrength) {
    std::string text = "With MHS " + std::to_string(settings.MinStrength);
    if (recordedMinStrength > 0 && recordedMinStrength != settings.MinStrength) {
        text += " instead of " + std::to_string(recordedMinStrength);
    }
    text += ": " + groupedCount(result.RejectedNowKept) + " of " + groupedCount(result.Rejected) +
            " rejected hands would have been kept, " + groupedCount(result.KeptNowRejected) +
            " of " + groupedCount(result.Kept) + " kept hands would have been rejected.";
    return text;
}

int recordedMinStrength(const DecisionHistory& history,
                        const std::vector<std::uint32_t>& selected) {
    // Both starting values lie outside 0 to 100, so the check after the loop can tell that no
    // rejected hand, or none kept for its strength, was seen.
    double highestRejected = -1;
    double lowestKeptByStrength = 1000;
    for (const std::uint32_t index : selected) {
        const HistoryDecision& d = history.Decisions[index];
        if (!d.Kept) {
            // Hands kept under another rule are passed over, as they say nothing about the
            // strength threshold.
            highestRejected = std::max(highestRejected, d.Strength);
        } else if (d.Rule == KeepReason::Strength) {
            lowestKeptByStrength = std::min(lowestKeptByStrength, d.Strength);
        }
    }
    if (highestRejected < 0 || lowestKeptByStrength > 100) {
        return 0;
    }
    // The setting is a whole percent with highestRejected < MHS <= lowestKeptByStrength.
    const int lowest = static_cast<int>(std::floor(highestRejected)) + 1;
    const int highest = static_cast<int>(std::floor(lowestKeptByStrength));
    // Rejected up to 68.4 and kept from 69.2 leave only 69. Kept from 70.1 would leave 69 and 70,
    // and a rejected hand stronger than a kept one leaves nothing; both give 0.
    return lowest == highest ? lowest : 0;
}
