// Hand evaluation: a fixed sorting sequence and a handful of rank comparisons per five cards.
#include "cards/HandEvaluator.h"

#include <utility>

namespace {

constexpr std::uint32_t kAceRankCode = 13;
constexpr std::uint32_t kFiveRankCode = 4;
constexpr std::uint32_t kLowAceRankCode = 0; // the ace played low packs as face value 1

// Places 1..5 of the fixed sorting sequence, written 0-based. Suits travel with their ranks so
// that the flush test can still read them after sorting.
constexpr std::array<std::pair<int, int>, 13> kSortSteps = {{
    {0, 4},
    {1, 4},
    {1, 3},
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 4},
    {0, 1},
    {1, 2},
    {2, 3},
    {0, 1},
    {1, 2},
    {0, 1},
}};

// Leaves the ranks ascending. The last ten steps are a complete bubble sort (passes up to index 4,
// 3, 2 and 1), so any input ends sorted, provided each pair keeps its lower index first.
void sortByRankCode(std::array<Card, 5>& cards) {
    for (const auto& [low, high] : kSortSteps) {
        if (cardRankCode(cards[low]) > cardRankCode(cards[high])) {
            std::swap(cards[low], cards[high]);
        }
    }
}

// Needs ascending ranks with at least one equal neighbour. In sorted ranks two equal ends mean
// that all between are equal too, so r1 == r4 alone proves four of a kind. The tests go from the
// largest group down: a pair test placed earlier would also match inside a triple.
HandValue evaluatePaired(std::uint32_t r1, std::uint32_t r2, std::uint32_t r3, std::uint32_t r4,
                         std::uint32_t r5) {
    if (r1 == r4) {
        return packHandValue(r5, r1, r1, r1, r1, HandCategory::FourOfAKind);
    }
    if (r2 == r5) {
        return packHandValue(r1, r2, r2, r2, r2, HandCategory::FourOfAKind);
    }
    if (r1 == r3) {
        return r4 == r5 ? packHandValue(r4, r4, r1, r1, r1, HandCategory::FullHouse)
                        : packHandValue(r4, r5, r1, r1, r1, HandCategory::ThreeOfAKind);
    }
    if (r2 == r4) {
        // r1 = r5 would need r1 = r2, which the four-of-a-kind test has taken.
        return packHandValue(r1, r5, r2, r2, r2, HandCategory::ThreeOfAKind);
    }
    if (r3 == r5) {
        return r1 == r2 ? packHandValue(r1, r1, r3, r3, r3, HandCategory::FullHouse)
                        : packHandValue(r1, r2, r3, r3, r3, HandCategory::ThreeOfAKind);
    }
    // No triple: the equal neighbours are one or two pairs.
    if (r1 == r2 && r3 == r4) {
        // The sorting makes r3 the higher pair, so it fills positions 5 and 4; r5 goes to position
        // 1 although it outranks both pairs.
        return packHandValue(r5, r1, r1, r3, r3, HandCategory::TwoPairs);
    }
    if (r1 == r2 && r4 == r5) {
        return packHandValue(r3, r1, r1, r4, r4, HandCategory::TwoPairs);
    }
    if (r2 == r3 && r4 == r5) {
        return packHandValue(r1, r2, r2, r4, r4, HandCategory::TwoPairs);
    }
    if (r1 == r2) {
        // Example: 2, 2, 5, 9, K has codes 1, 1, 4, 8, 12 and packs as 0x122D95: category 1, the
        // pair, then king, nine, five.
        return packHandValue(r3, r4, r5, r1, r1, HandCategory::OnePair);
    }
    if (r2 == r3) {
        return packHandValue(r1, r4, r5, r2, r2, HandCategory::OnePair);
    }
    if (r3 == r4) {
        return packHandValue(r1, r2, r5, r3, r3, HandCategory::OnePair);
    }
    // Only r4 == r5 is left, because the caller has found an equal neighbour.
    return packHandValue(r1, r2, r3, r4, r4, HandCategory::OnePair);
}

HandValue evaluateDistinct(const std::array<Card, 5>& sorted) {
    std::uint32_t r1 = cardRankCode(sorted[0]);
    std::uint32_t r2 = cardRankCode(sorted[1]);
    std::uint32_t r3 = cardRankCode(sorted[2]);
    std::uint32_t r4 = cardRankCode(sorted[3]);
    std::uint32_t r5 = cardRankCode(sorted[4]);

    // Five distinct ascending ranks that span 4 must be consecutive, e.g. codes 5 to 9 for six to
    // ten; with a repeated rank this would not hold.
    bool straight = r5 - r1 == 4;
    if (!straight && r5 == kAceRankCode && r4 == kFiveRankCode) {
        // A-2-3-4-5: the ace becomes the lowest card.
        straight = true;
        // Shifted from the top down so that no rank is overwritten before it is copied: 1, 2, 3,
        // 4, 13 becomes 0, 1, 2, 3, 4, which packs as 0x454321 and stays below the six-high
        // straight 0x465432.
        r5 = r4;
        r4 = r3;
        r3 = r2;
        r2 = r1;
        r1 = kLowAceRankCode;
    }
    const bool flush = SameSuit(sorted[0], sorted[1]) && SameSuit(sorted[0], sorted[2]) &&
                       SameSuit(sorted[0], sorted[3]) && SameSuit(sorted[0], sorted[4]);

    HandCategory category = HandCategory::NoPair;
    if (straight && flush) {
        // A suited A-2-3-4-5 has r5 = 4 by now, so it counts as a straight flush and not as a
        // royal one.
        category = r5 == kAceRankCode ? HandCategory::RoyalFlush : HandCategory::StraightFlush;
    } else if (straight) {
        category = HandCategory::Straight;
    } else if (flush) {
        category = HandCategory::Flush;
    }
    return packHandValue(r1, r2, r3, r4, r5, category);
}

} // namespace

HandValue packHandValue(std::uint32_t r1, std::uint32_t r2, std::uint32_t r3, std::uint32_t r4,
                        std::uint32_t r5, HandCategory category) {
    const auto nibble = [](std::uint32_t rankCode, int shift) {
        return ((rankCode + 1) & kHandNibbleMask) << shift;
    };
    // The category is masked to four bits and ends at bit 23, so the signed result cannot turn
    // negative.
    const std::uint32_t packed =
        ((static_cast<std::uint32_t>(category) & kHandNibbleMask) << kHandCategoryShift) |
        nibble(r5, kHandPosition5Shift) | nibble(r4, kHandPosition4Shift) |
        nibble(r3, kHandPosition3Shift) | nibble(r2, kHandPosition2Shift) |
        nibble(r1, kHandPosition1Shift);
    return static_cast<HandValue>(packed);
}

void a5CardEvaluate(R5CardHand& hand) {
    std::array<Card, 5> sorted = hand.Cards;
    sortByRankCode(sorted);
    const std::uint32_t r1 = cardRankCode(sorted[0]);
    const std::uint32_t r2 = cardRankCode(sorted[1]);
    const std::uint32_t r3 = cardRankCode(sorted[2]);
    const std::uint32_t r4 = cardRankCode(sorted[3]);
    const std::uint32_t r5 = cardRankCode(sorted[4]);
    // Sorting has put equal ranks side by side, so four neighbour tests find any repeat.
    // evaluateDistinct takes the cards instead of the ranks because it also needs the suits.
    const bool paired = r1 == r2 || r2 == r3 || r3 == r4 || r4 == r5;
    hand.Value = paired ? evaluatePaired(r1, r2, r3, r4, r5) : evaluateDistinct(sorted);
}

namespace {

// Best value over every five-card subset, tried as i < j < k < l < m. Starts from 0, below every
// real value, so the first subset always replaces it.
template <std::size_t N> HandValue bestOfSubsets(const std::array<Card, N>& cards) {
    HandValue best = 0;
    R5CardHand scratch;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            for (std::size_t k = j + 1; k < N; ++k) {
                for (std::size_t l = k + 1; l < N; ++l) {
                    for (std::size_t m = l + 1; m < N; ++m) {
                        scratch.Cards = {cards[i], cards[j], cards[k], cards[l], cards[m]};
                        a5CardEvaluate(scratch);
                        // On a tie nothing changes: only the value is kept, not its cards.
                        if (scratch.Value > best) {
                            best = scratch.Value;
                        }
                    }
                }
            }
        }
    }
    return best;
}

} // namespace

void a6CardEvaluate(R6CardHand& hand) {
    hand.Value = bestOfSubsets(hand.Cards);
}

void a7CardEvaluate(R7CardHand& hand) {
    hand.Value = bestOfSubsets(hand.Cards);
}
