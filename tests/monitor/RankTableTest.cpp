// Tests of the starting-hand rank table and the rating of hole cards.
#include "monitor/RankTable.h"

#include "support/CardTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace {

// Ranks from lowest to highest, so a letter's position serves as its value: 't' is at 8, 'k' at
// 11, 'a' at 12. The letters are lower case like the table's rows; an upper-case letter would not
// be found.
constexpr std::string_view kRankLetters = "23456789tjqka";

using cardtest::card;
CardSet cards(std::initializer_list<std::string_view> texts) {
    return cardtest::cardSet(texts);
}

// The hole cards of a row's class, higher card first: suited in hearts, otherwise hearts
// and clubs.
CardSet cardsOfRow(std::string_view row) {
    // A row has its higher rank at column 0, the lower at 2 and 's' or a blank at 4. "k 6 s"
    // becomes kh 6h and "a k" becomes ah kc; a pair is never suited, so "a a" becomes ah ac, two
    // different cards.
    const bool suited = row[4] == 's';
    // The braces build a two-character string; with parentheses the rank letter would be taken as
    // a repeat count.
    return cards({std::string{row[0], 'h'}, std::string{row[2], suited ? 'h' : 'c'}});
}

// GoogleTest makes a new fixture for each test, so each starts with the table built once and no
// hand rated.
class RankTableTest : public ::testing::Test {
protected:
    void SetUp() override { buildRankTable(m_odds.Ranks); }
    ROddsCalculator m_odds;
};

TEST_F(RankTableTest, HoldsTheRowsInRankOrder) {
    ASSERT_EQ(stringListRecordCount(m_odds.Ranks), kRankClassCount);
    EXPECT_EQ(getRankRow(m_odds, 0), "a a   31.00% 001");
    EXPECT_EQ(getRankRow(m_odds, 3), "a k s 20.19% 004");
    EXPECT_EQ(getRankRow(m_odds, 10), "a k   16.67% 011");
    EXPECT_EQ(getRankRow(m_odds, 52), "k 6 s 11.84% 053");
    EXPECT_EQ(getRankRow(m_odds, 72), "t 9   10.38% 073");
    EXPECT_EQ(getRankRow(m_odds, 168), "7 2   04.04% 169");
    // Indexes are zero-based, so -1 and 169 lie just outside the table; they give an empty row,
    // not an error.
    EXPECT_EQ(getRankRow(m_odds, -1), "");
    EXPECT_EQ(getRankRow(m_odds, 169), "");
}

TEST_F(RankTableTest, RowsKeepTheTableInvariants) {
    std::set<std::tuple<char, char, bool>> classes;
    // Starting at 100 lets the first row pass; later rows may equal the one before but not exceed
    // it.
    double previousWin = 100.0;
    for (int i = 0; i < kRankClassCount; ++i) {
        const std::string row = getRankRow(m_odds, i);
        SCOPED_TRACE(row);
        // An assertion that stops the test, because the checks below use fixed columns: the
        // percentage at 6 to 10, "% " at 11 and the rank number at 13 to 15.
        ASSERT_EQ(row.size(), 16u);
        const char high = row[0];
        const char low = row[2];
        // Both letters must be known before their positions are compared: npos is the largest
        // value, so an unknown high letter would pass as the higher one.
        ASSERT_NE(kRankLetters.find(high), std::string_view::npos);
        ASSERT_NE(kRankLetters.find(low), std::string_view::npos);
        EXPECT_GE(kRankLetters.find(high), kRankLetters.find(low)) << "higher letter first";
        EXPECT_TRUE(row[4] == 's' || row[4] == ' ');
        const bool suited = row[4] == 's';
        EXPECT_FALSE(suited && high == low) << "a pair marked suited";
        EXPECT_EQ(row[1], ' ');
        EXPECT_EQ(row[3], ' ');
        EXPECT_EQ(row[5], ' ');
        EXPECT_EQ(row.substr(11, 2), "% ");
        EXPECT_TRUE(std::isdigit(row[6]) && std::isdigit(row[7]) && row[8] == '.' &&
                    std::isdigit(row[9]) && std::isdigit(row[10]));
        // stoi reads base 10, so the leading zeros do no harm: "011" is 11, at index 10.
        EXPECT_EQ(std::stoi(row.substr(13, 3)), i + 1);
        const double win = std::stod(row.substr(6, 5));
        EXPECT_LE(win, previousWin) << "win percentages never rise";
        previousWin = win;
        EXPECT_TRUE(classes.insert({high, low, suited}).second) << "class twice";
    }
    // 13 pairs, 78 suited and 78 offsuit classes, each once.
    EXPECT_EQ(classes.size(), 169u);
}

TEST_F(RankTableTest, BuildAppendsToTheRecord) {
    // SetUp has already built the table once, so this second build doubles the count; a caller
    // wanting a fresh table has to clear the record first.
    buildRankTable(m_odds.Ranks);
    EXPECT_EQ(stringListRecordCount(m_odds.Ranks), 2 * kRankClassCount);
    stringListRecordClear(m_odds.Ranks);
    EXPECT_EQ(stringListRecordCount(m_odds.Ranks), 0);
}

// Strength is (170 - rank) / 169 * 100 rounded to two decimals: rank 53 gives 117 / 169, or 69.23.
// The comparison is exact, so the stored value has to be the rounded one, not the raw quotient.
TEST_F(RankTableTest, StrengthFollowsTheRank) {
    struct Case {
        int rank;
        long double strength;
    } const cases[] = {{1, 100.00L}, {2, 99.41L},  {4, 98.22L},   {10, 94.67L}, {11, 94.08L},
                       {53, 69.23L}, {54, 68.64L}, {100, 41.42L}, {168, 1.18L}, {169, 0.59L}};
    for (const auto& c : cases) {
        const std::string row = getRankRow(m_odds, c.rank - 1);
        SCOPED_TRACE(row);
        rateHand(m_odds, cardsOfRow(row), NumberFormat{'.'});
        EXPECT_EQ(m_odds.HandRank, c.rank);
        EXPECT_EQ(m_odds.Strength, c.strength);
    }
}

TEST_F(RankTableTest, RatesTheExampleHands) {
    struct Case {
        const char* name;
        CardSet holeCards;
        long double rank;
        long double strength;
    } const cases[] = {
        {"AKs", cards({"As", "Ks"}), 4, 98.22L},   {"AKo", cards({"As", "Kd"}), 11, 94.08L},
        {"AA", cards({"Ah", "As"}), 1, 100.0L},    {"AA reversed", cards({"As", "Ah"}), 1, 100.0L},
        {"22", cards({"2c", "2d"}), 52, 69.82L},   {"K6s", cards({"Kd", "6d"}), 53, 69.23L},
        {"T9o", cards({"Tc", "9h"}), 73, 57.40L},  {"72o", cards({"7s", "2h"}), 169, 0.59L},
        {"72s", cards({"7s", "2s"}), 120, 29.59L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new calculator per case: a hand that matched no row would leave zeros here instead of
        // the previous case's rating.
        ROddsCalculator odds;
        buildRankTable(odds.Ranks);
        rateHand(odds, c.holeCards, NumberFormat{'.'});
        EXPECT_EQ(odds.HandRank, c.rank);
        EXPECT_EQ(odds.Strength, c.strength);
    }
}

TEST_F(RankTableTest, CardsThatMatchNoRowKeepThePreviousRating) {
    const CardSet noMatch[] = {
        cards({"7c", "Ad"}), // lower card first
        cards({"Ks", "Ks"}), // a "suited" pair: no such row
        cards({"As"}),
        cards({}),
    };
    for (const CardSet& holeCards : noMatch) {
        // Puts a known rating, 53 and 69.23, in place before each unmatched hand, so a reset or a
        // partial update of the two fields would show.
        rateHand(m_odds, cards({"Kd", "6d"}), NumberFormat{'.'});
        rateHand(m_odds, holeCards, NumberFormat{'.'});
        EXPECT_EQ(m_odds.HandRank, 53);
        EXPECT_EQ(m_odds.Strength, 69.23L);
    }
}

TEST_F(RankTableTest, BothAreZeroBeforeTheFirstRating) {
    rateHand(m_odds, cards({"7c", "Ad"}), NumberFormat{'.'});
    EXPECT_EQ(m_odds.HandRank, 0);
    EXPECT_EQ(m_odds.Strength, 0);
}

TEST_F(RankTableTest, DealtCardsRateLikeFreshOnes) {
    CardSet holeCards;
    cardSetAdd(holeCards, 0x0100030Du); // ace of spades taken from a deck
    // The dealt flag must play no part in the match: with it set, the hand still has to find the
    // row "a k s", rank 4.
    cardSetAdd(holeCards, card("ks") | kDealtFlag);
    rateHand(m_odds, holeCards, NumberFormat{'.'});
    EXPECT_EQ(m_odds.HandRank, 4);
}

TEST_F(RankTableTest, EveryClassRatesToItsOwnRowInEitherNumberFormat) {
    for (int i = 0; i < kRankClassCount; ++i) {
        const std::string row = getRankRow(m_odds, i);
        SCOPED_TRACE(row);
        const CardSet holeCards = cardsOfRow(row);
        rateHand(m_odds, holeCards, NumberFormat{'.'});
        EXPECT_EQ(m_odds.HandRank, i + 1);
        const long double withPoint = m_odds.Strength;
        // The formula's value is unrounded, so both sides are compared as two-decimal text. For i
        // = 52 it is 117 / 169 * 100, which prints as 69.23.
        EXPECT_EQ(formatFixed2(withPoint, NumberFormat{'.'}),
                  formatFixed2((169.0L - i) / 169.0L * 100.0L, NumberFormat{'.'}));

        // A separate calculator, so a failed match under the comma format cannot pass on the
        // rating left by the point format. The separator must not change the resulting number.
        ROddsCalculator comma;
        buildRankTable(comma.Ranks);
        rateHand(comma, holeCards, NumberFormat{','});
        EXPECT_EQ(comma.HandRank, i + 1);
        EXPECT_EQ(comma.Strength, withPoint);
    }
}

// Both checks require exactly two cards: three of one suit are not suited, and three of one rank
// are no pocket pair.
TEST(CardPairTest, SuitedAndPocketPair) {
    struct Case {
        const char* name;
        CardSet cards;
        bool suited;
        bool pocketPair;
    } const cases[] = {
        {"AKs", cards({"As", "Ks"}), true, false},
        {"AKo", cards({"As", "Kd"}), false, false},
        {"AA", cards({"Ah", "As"}), false, true},
        {"one card", cards({"As"}), false, false},
        {"no card", cards({}), false, false},
        {"three suited", cards({"As", "Ks", "Qs"}), false, false},
        {"three of a rank", cards({"As", "Ah", "Ad"}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSuited(c.cards), c.suited);
        EXPECT_EQ(isPocketPair(c.cards), c.pocketPair);
    }
}

TEST(RankChartTest, ShowsTheRowsWithUpperCaseRankLetters) {
    const auto rows = rankChartRows();
    ASSERT_EQ(rows.size(), 169u);
    EXPECT_EQ(rows.front(), "A A   31.00% 001");
    EXPECT_EQ(rows[3], "A K s 20.19% 004");
    EXPECT_EQ(rows[72], "T 9   10.38% 073");
    EXPECT_EQ(rows.back(), "7 2   04.04% 169");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Lowering only the two rank columns must give back the table's row, so the chart may
        // differ from it nowhere else; digits pass through tolower unchanged, and the suited mark
        // stays a small 's'.
        std::string lowered = rows[i];
        lowered[0] = static_cast<char>(std::tolower(lowered[0]));
        lowered[2] = static_cast<char>(std::tolower(lowered[2]));
        EXPECT_EQ(lowered, rankTableRows()[i]);
        EXPECT_NE(rows[i][4], 'S');
    }
}

} // namespace
