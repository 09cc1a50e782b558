// The evaluator: the listed hands, the rank-code-0 and repeated-card behaviour, card order,
// and exhaustive checks over all 2,598,960 five-card hands against an independently written
// rank-counting evaluator, the known count of hands and of distinct values per category.
#include "cards/HandEvaluator.h"

#include "cards/Deck.h"
#include "support/CardTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using cardtest::cards;

HandValue value5(const std::array<Card, 5>& c) {
    R5CardHand hand{c, 0};
    a5CardEvaluate(hand);
    return hand.Value;
}

HandValue value6(const std::array<Card, 6>& c) {
    R6CardHand hand{c, 0};
    a6CardEvaluate(hand);
    return hand.Value;
}

HandValue value7(const std::array<Card, 7>& c) {
    R7CardHand hand{c, 0};
    a7CardEvaluate(hand);
    return hand.Value;
}

// A second evaluator built another way: count each face value, order the groups by size and
// rank, and pack the face values by hand. Only for valid cards (rank codes 1 to 13).
HandValue referenceValue(const std::array<Card, 5>& c) {
    std::array<int, 15> count{};
    for (const Card card : c) {
        ++count[static_cast<std::size_t>(CardValue(card))];
    }
    // Face values for positions 5 down to 1: bigger groups first, higher ranks first within a
    // group size.
    std::array<int, 5> faces{};
    std::size_t filled = 0;
    std::array<int, 5> groupSizes{}; // biggest first
    std::size_t groups = 0;
    for (int size = 4; size >= 1; --size) {
        for (int face = 14; face >= 2; --face) {
            if (count[static_cast<std::size_t>(face)] == size) {
                groupSizes[groups++] = size;
                for (int n = 0; n < size; ++n) {
                    faces[filled++] = face;
                }
            }
        }
    }
    const bool flush = std::all_of(c.begin(), c.end(), [&](Card x) { return SameSuit(x, c[0]); });
    bool straight = false;
    if (groups == 5) {
        if (faces[0] - faces[4] == 4) {
            straight = true;
        } else if (faces == std::array<int, 5>{14, 5, 4, 3, 2}) {
            straight = true;
            faces = {5, 4, 3, 2, 1};
        }
    }
    int category = 0;
    if (straight && flush) {
        category = faces[0] == 14 ? 9 : 8;
    } else if (groupSizes[0] == 4) {
        category = 7;
    } else if (groupSizes[0] == 3 && groupSizes[1] == 2) {
        category = 6;
    } else if (flush) {
        category = 5;
    } else if (straight) {
        category = 4;
    } else if (groupSizes[0] == 3) {
        category = 3;
    } else if (groupSizes[0] == 2 && groupSizes[1] == 2) {
        category = 2;
    } else if (groupSizes[0] == 2) {
        category = 1;
    }
    int packed = category;
    for (const int face : faces) {
        packed = packed * 16 + face;
    }
    return packed;
}

// ---------------------------------------------------------------------------------------------

TEST(HandEvaluatorTest, PackHandValuePutsEachRankCodePlusOneInItsNibble) {
    struct Case {
        std::array<std::uint32_t, 5> r; // positions 1 to 5
        HandCategory category;
        HandValue expected;
    };
    const std::vector<Case> cases = {
        {{13, 13, 12, 12, 12}, HandCategory::FullHouse, 0x6DDDEE},
        {{9, 10, 11, 12, 13}, HandCategory::RoyalFlush, 0x9EDCBA},
        {{0, 1, 2, 3, 4}, HandCategory::Straight, 0x454321},
        {{2, 5, 7, 12, 13}, HandCategory::NoPair, 0x0ED863},
        {{0, 0, 0, 0, 0}, HandCategory::NoPair, 0x011111},
        {{1, 2, 3, 4, 5}, HandCategory::OnePair, 0x165432}, // position 1 is the lowest nibble
        {{5, 4, 3, 2, 1}, HandCategory::OnePair, 0x123456},
        {{14, 14, 14, 14, 14}, HandCategory::RoyalFlush, 0x9FFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(packHandValue(c.r[0], c.r[1], c.r[2], c.r[3], c.r[4], c.category), c.expected)
            << std::hex << "expected 0x" << c.expected;
    }
}

TEST(HandEvaluatorTest, FiveCardValues) {
    struct Case {
        const char* cards;
        HandValue expected;
    };
    const std::vector<Case> cases = {
        // Straights and flushes.
        {"ac 2d 3h 4s 5c", 0x454321}, // the lowest straight, ace low
        {"5c 4d 3h 2s ac", 0x454321},
        {"2c 3d 4h 5s 6c", 0x465432},
        {"th jd qs kc ah", 0x4EDCBA},
        {"tc jc qc kc ac", 0x9EDCBA}, // royal flush
        {"ac kc qc jc tc", 0x9EDCBA},
        {"ac 2c 3c 4c 5c", 0x854321}, // five-high straight flush is category 8, not 9
        {"9s ts js qs ks", 0x8DCBA9},
        {"5h 6h 7h 8h 9h", 0x898765},
        {"ad kd qd jd 9d", 0x5EDCB9},
        {"2h 3h 4h 5h 7h", 0x575432},
        {"kc ad 2h 3s 4c", 0x0ED432}, // no wrap-around
        {"qc kd ah 2s 3c", 0x0EDC32},
        {"ac kd 8h 6s 3c", 0x0ED863},
        {"2c 3d 4h 5s 7c", 0x075432}, // the lowest no-pair hand
        // Groups, each in every place the sorted order can put them.
        {"2c 2d 2h 2s ah", 0x72222E},
        {"ah 2c 2d 2h 2s", 0x72222E},
        {"ac ad ah as 2h", 0x7EEEE2},
        {"kc kd kh ac ad", 0x6DDDEE},
        {"ac kc ad kd kh", 0x6DDDEE},
        {"2c 2d 2h 6s 6c", 0x622266},
        {"6c 6d 6h 2s 2c", 0x666622},
        {"8c 8d 8h ac 3d", 0x3888E3}, // triple lowest, middle, highest
        {"ac 8c 3d 8d 8h", 0x3888E3},
        {"2c 8d 8h 8s 9c", 0x388892},
        {"2c 3d 8h 8s 8c", 0x388832},
        {"kc kd 5h 5s ac", 0x2DD55E},
        {"2c 5d 5h kc kd", 0x2DD552}, // fifth card lowest, middle, highest
        {"5c 5d 9h kc kd", 0x2DD559},
        {"5c 5d kh kc ad", 0x2DD55E},
        {"6c 6d ac th 3s", 0x166EA3},
        {"2c 2d 5h 9s kc", 0x122D95}, // pair in each of the four places
        {"2c 5d 5h 9s kc", 0x155D92},
        {"2c 5d 9h 9s kc", 0x199D52},
        {"2c 5d 9h kd kc", 0x1DD952},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value5(cards<5>(c.cards)), c.expected)
            << c.cards << std::hex << ": expected 0x" << c.expected;
    }
}

TEST(HandEvaluatorTest, EmptyCardsRankBelowTheTwo) {
    struct Case {
        const char* cards;
        HandValue expected;
    };
    const std::vector<Case> cases = {
        {"-- -- ac kc qc", 0x111EDC}, // two empty cards make a pair
        {"-- 2c 3d 4h 5s", 0x454321}, // one with 2-3-4-5 makes the five-high straight
        {"2c -- 3d 4h 5s", 0x454321},
        {"-- -- -- -- --", 0x711111}, // five empty cards: four of them and the fifth
        {"-- 2c 4d 6h 8s", 0x086421},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value5(cards<5>(c.cards)), c.expected)
            << c.cards << std::hex << ": expected 0x" << c.expected;
    }
}

TEST(HandEvaluatorTest, DealtFlagAndSuitsDoNotChangeTheValue) {
    CardDeck deck;
    std::array<Card, 5> dealt{};
    const std::array<const char*, 5> texts = {"Ah", "kH", "QH", "jh", "th"};
    for (std::size_t i = 0; i < 5; ++i) {
        dealt[i] = deck.dealCard(texts[i]);
    }
    EXPECT_EQ(value5(dealt), 0x9EDCBA);
    // Same ranks in other suits, none a flush: equal values.
    EXPECT_EQ(value5(cards<5>("ac kd 8h 6s 3c")), value5(cards<5>("as kh 8c 6d 3d")));
    EXPECT_EQ(value5(cards<5>("ac ad 8h 8s 3c")), value5(cards<5>("ah as 8c 8d 3d")));
}

TEST(HandEvaluatorTest, EvaluationLeavesTheCardsAsTheyWere) {
    R5CardHand five{cards<5>("kc 2d ah 2s 9c"), -1};
    const auto fiveCards = five.Cards;
    a5CardEvaluate(five);
    EXPECT_EQ(five.Cards, fiveCards);
    EXPECT_EQ(five.Value, 0x122ED9);

    R6CardHand six{cards<6>("kc 2d ah 2s 9c 2h"), -1};
    const auto sixCards = six.Cards;
    a6CardEvaluate(six);
    EXPECT_EQ(six.Cards, sixCards);
    EXPECT_EQ(six.Value, 0x3222ED);

    R7CardHand seven{cards<7>("kc 2d ah 2s 9c 2h kd"), -1};
    const auto sevenCards = seven.Cards;
    a7CardEvaluate(seven);
    EXPECT_EQ(seven.Cards, sevenCards);
    EXPECT_EQ(seven.Value, 0x6222DD);
}

TEST(HandEvaluatorTest, BestFiveOfSixAndSeven) {
    struct Case {
        const char* cards;
        HandValue expected;
    };
    const std::vector<Case> sixCases = {
        {"9c 8d 7h 6s 5c 5d", 0x498765}, // straight over the pair
        {"ah kh 2h 3h 4h 5c", 0x5ED432}, // flush over the five-high straight
        {"ah kh 2h 3h 4h 5h", 0x854321}, // straight flush inside a flush
        {"kc kd 5h 5s 2c 2d", 0x2DD552}, // three pairs: the best two and the best kicker
        {"as as as as as as", 0x7EEEEE}, // one card repeated, no duplicate check
    };
    for (const auto& c : sixCases) {
        EXPECT_EQ(value6(cards<6>(c.cards)), c.expected)
            << c.cards << std::hex << ": expected 0x" << c.expected;
    }
    const std::vector<Case> sevenCases = {
        {"9c 8d 7h 6s 5c 5d 2h", 0x498765}, {"ah kh 2h 3h 4h 5c 9s", 0x5ED432},
        {"kc kd kh 5c 5d 5h 2s", 0x6DDD55}, // two triples: the higher over a pair of the lower
        {"kc kd 5h 5s 2c 2d ac", 0x2DD55E}, {"2c 3c 4c 5c 6c 7c 8c", 0x887654},
        {"tc jc qc kc ac 9c 8c", 0x9EDCBA}, {"ac ad ah as kc kd kh", 0x7EEEED},
        {"as as ks qs js ts 2c", 0x9EDCBA}, // a repeated card still counts once per place
        {"7c 7c 7c 7c 7c 7c 7c", 0x777777}, {"ac kd 8h 6s 3c 2d 4h", 0x0ED864},
    };
    for (const auto& c : sevenCases) {
        EXPECT_EQ(value7(cards<7>(c.cards)), c.expected)
            << c.cards << std::hex << ": expected 0x" << c.expected;
    }
}

TEST(HandEvaluatorTest, EveryOrderOfFiveCardsGivesTheSameValue) {
    // One hand of each shape, in all 120 orders: a fault in the sorting sequence shows here.
    const std::vector<const char*> hands = {
        "ac 2d 3h 4s 5c", "tc jc qc kc ac", "ad kd qd jd 9d", "kc kd kh ac ad",
        "2c 2d 2h 2s ah", "8c 8d 8h ac 3d", "kc kd 5h 5s ac", "6c 6d ac th 3s",
        "ac kd 8h 6s 3c", "-- -- ac kc qc", "-- 2c 3d 4h 5s",
    };
    for (const char* text : hands) {
        auto hand = cards<5>(text);
        const HandValue expected = value5(hand);
        std::array<int, 5> order = {0, 1, 2, 3, 4};
        do {
            std::array<Card, 5> permuted{};
            for (std::size_t i = 0; i < 5; ++i) {
                permuted[i] = hand[static_cast<std::size_t>(order[i])];
            }
            ASSERT_EQ(value5(permuted), expected) << text;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// ---------------------------------------------------------------------------------------------
// All 2,598,960 five-card hands.

struct CategoryFigures {
    const char* name;
    int hands;
    int distinctValues;
};

// Known counts of hands and of hand classes per category.
constexpr std::array<CategoryFigures, 10> kCategoryFigures = {{
    {"no pair", 1302540, 1277},
    {"one pair", 1098240, 2860},
    {"two pairs", 123552, 858},
    {"three of a kind", 54912, 858},
    {"straight", 10200, 10},
    {"flush", 5108, 1277},
    {"full house", 3744, 156},
    {"four of a kind", 624, 156},
    {"straight flush", 36, 9},
    {"royal flush", 4, 1},
}};

TEST(HandEvaluatorTest, AllFiveCardHands) {
    const CardDeck deck;
    std::array<Card, 52> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = deck.slot(i);
    }
    std::array<int, 16> hands{};
    std::array<HandValue, 16> lowest{};
    std::array<HandValue, 16> highest{};
    lowest.fill(0x7FFFFFFF);
    std::vector<bool> seen(1u << 24, false);
    std::array<int, 16> distinct{};
    long mismatches = 0;
    std::string firstMismatch;

    std::array<Card, 5> c{};
    for (std::size_t a = 0; a < 52; ++a) {
        c[0] = all[a];
        for (std::size_t b = a + 1; b < 52; ++b) {
            c[1] = all[b];
            for (std::size_t d = b + 1; d < 52; ++d) {
                c[2] = all[d];
                for (std::size_t e = d + 1; e < 52; ++e) {
                    c[3] = all[e];
                    for (std::size_t f = e + 1; f < 52; ++f) {
                        c[4] = all[f];
                        const HandValue value = value5(c);
                        const HandValue expected = referenceValue(c);
                        if (value != expected && mismatches++ == 0) {
                            for (const Card x : c) {
                                firstMismatch += cardRankChar(x) + cardSuitChar(x) + " ";
                            }
                        }
                        const auto category = handCategoryBits(value);
                        ++hands[category];
                        lowest[category] = std::min(lowest[category], value);
                        highest[category] = std::max(highest[category], value);
                        if (!seen[static_cast<std::size_t>(value)]) {
                            seen[static_cast<std::size_t>(value)] = true;
                            ++distinct[category];
                        }
                    }
                }
            }
        }
    }

    EXPECT_EQ(mismatches, 0) << "first differing hand: " << firstMismatch;
    for (std::size_t category = 0; category < kCategoryFigures.size(); ++category) {
        const auto& figures = kCategoryFigures[category];
        EXPECT_EQ(hands[category], figures.hands) << figures.name;
        EXPECT_EQ(distinct[category], figures.distinctValues) << figures.name;
    }
    for (std::size_t category = 10; category < 16; ++category) {
        EXPECT_EQ(hands[category], 0) << "category " << category;
    }
    EXPECT_EQ(std::accumulate(distinct.begin(), distinct.end(), 0), 7462);
    // A better category always beats a worse one, whatever the ranks.
    for (std::size_t category = 0; category + 1 < kCategoryFigures.size(); ++category) {
        EXPECT_LT(highest[category], lowest[category + 1])
            << kCategoryFigures[category].name << " vs " << kCategoryFigures[category + 1].name;
    }
    EXPECT_EQ(lowest[0], 0x075432);
    EXPECT_EQ(highest[9], 0x9EDCBA);
}

// ---------------------------------------------------------------------------------------------
// Random six- and seven-card hands from a fixed seed.

// n distinct cards of a fresh deck, chosen by a partial Fisher-Yates shuffle.
template <std::size_t N> std::array<Card, N> randomHand(std::mt19937& rng) {
    const CardDeck deck;
    std::array<Card, 52> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = deck.slot(i);
    }
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t j = i + rng() % (all.size() - i);
        std::swap(all[i], all[j]);
    }
    std::array<Card, N> hand{};
    std::copy_n(all.begin(), N, hand.begin());
    return hand;
}

// The greatest value over every five-card subset, each valued by the given evaluator.
template <std::size_t N, typename Evaluate>
HandValue bestOfSubsets(const std::array<Card, N>& cards, Evaluate evaluate) {
    HandValue best = 0;
    std::array<bool, N> leftOut{};
    std::fill(leftOut.begin() + 5, leftOut.end(), true); // first pick: the first five cards
    do {
        std::array<Card, 5> five{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (!leftOut[i]) {
                five[n++] = cards[i];
            }
        }
        best = std::max(best, evaluate(five));
    } while (std::next_permutation(leftOut.begin(), leftOut.end()));
    return best;
}

TEST(HandEvaluatorTest, SevenCardsGiveTheBestOfTheirSubsetsInAnyOrder) {
    std::mt19937 rng(20240601u);
    for (int round = 0; round < 3000; ++round) {
        auto hand = randomHand<7>(rng);
        const HandValue value = value7(hand);
        ASSERT_EQ(value, bestOfSubsets(hand, value5)) << "round " << round;
        ASSERT_EQ(value, bestOfSubsets(hand, referenceValue)) << "round " << round;
        for (int shuffle = 0; shuffle < 3; ++shuffle) {
            std::shuffle(hand.begin(), hand.end(), rng);
            ASSERT_EQ(value7(hand), value) << "round " << round << " shuffle " << shuffle;
        }
    }
}

TEST(HandEvaluatorTest, SixCardsGiveTheBestOfTheirSubsetsInAnyOrder) {
    std::mt19937 rng(7u);
    for (int round = 0; round < 3000; ++round) {
        auto hand = randomHand<6>(rng);
        const HandValue value = value6(hand);
        ASSERT_EQ(value, bestOfSubsets(hand, value5)) << "round " << round;
        ASSERT_EQ(value, bestOfSubsets(hand, referenceValue)) << "round " << round;
        std::shuffle(hand.begin(), hand.end(), rng);
        ASSERT_EQ(value6(hand), value) << "round " << round;
    }
}

} // namespace
