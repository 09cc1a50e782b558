// The card code readers: face value, rank letter, suit letter and suit comparison, over every
// rank and suit code and with the bytes a reader must ignore set.
#include "cards/Card.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct RankCase {
    std::uint32_t rankCode;
    int faceValue;
    std::string letter;
};

// Rank codes 0 and 14 and above are no rank: face value 0 and an empty letter.
const std::vector<RankCase> kRankCases = {
    {0, 0, ""},    {1, 2, "2"},   {2, 3, "3"}, {3, 4, "4"},  {4, 5, "5"},   {5, 6, "6"},
    {6, 7, "7"},   {7, 8, "8"},   {8, 9, "9"}, {9, 10, "t"}, {10, 11, "j"}, {11, 12, "q"},
    {12, 13, "k"}, {13, 14, "a"}, {14, 0, ""}, {15, 0, ""},  {0xFF, 0, ""},
};

TEST(CardTest, FaceValueAndRankLetterForEveryRankCode) {
    // Suit, reserved byte and dealt flag must not change what is read from the rank byte.
    const std::vector<std::uint32_t> otherBytes = {0x00000000u, 0x00000300u, 0x01000200u,
                                                   0x00FF0100u};
    for (const auto& c : kRankCases) {
        for (const auto other : otherBytes) {
            const Card card = c.rankCode | other;
            SCOPED_TRACE(testing::Message() << "card 0x" << std::hex << card);
            EXPECT_EQ(CardValue(card), c.faceValue);
            EXPECT_EQ(cardRankChar(card), c.letter);
        }
    }
}

TEST(CardTest, SuitLetterForEverySuitCode) {
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {0, "c"}, {1, "d"}, {2, "h"}, {3, "s"}, {4, ""}, {0xFF, ""}};
    for (const auto& [suitCode, letter] : cases) {
        // An ace and a dealt two of the same suit code read the same letter.
        EXPECT_EQ(cardSuitChar(makeCard(13, suitCode)), letter) << "suit code " << suitCode;
        EXPECT_EQ(cardSuitChar(makeCard(1, suitCode) | kDealtFlag), letter)
            << "suit code " << suitCode;
    }
}

TEST(CardTest, SameSuitComparesOnlyTheSuitByte) {
    struct Case {
        Card a;
        Card b;
        bool same;
    };
    const std::vector<Case> cases = {
        {makeCard(13, 2), makeCard(1, 2), true},                // ace and two of hearts
        {makeCard(13, 2) | kDealtFlag, makeCard(1, 2), true},   // one dealt
        {makeCard(13, 2), makeCard(1, 2) | kDealtFlag, true},   // the other dealt
        {makeCard(13, 2) | 0x00AB0000u, makeCard(13, 2), true}, // reserved byte set
        {makeCard(13, 2), makeCard(13, 1), false},              // ace of hearts, diamonds
        {makeCard(13, 0) | kDealtFlag, makeCard(13, 0) | kDealtFlag, true}, // identical cards
        {makeCard(5, 3), makeCard(5, 0), false},                            // spades, clubs
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameSuit(c.a, c.b), c.same) << std::hex << c.a << " vs " << c.b;
        EXPECT_EQ(SameSuit(c.b, c.a), c.same) << std::hex << c.b << " vs " << c.a;
    }
}

TEST(CardTest, MakeCardPacksRankThenSuit) {
    EXPECT_EQ(makeCard(13, 3) | kDealtFlag, 0x0100030Du); // the dealt ace of spades
    EXPECT_EQ(makeCard(1, 0) | kDealtFlag, 0x01000001u);  // the dealt two of clubs
    EXPECT_EQ(cardRankCode(0x0100030Du), 13u);
    EXPECT_EQ(cardSuitCode(0x0100030Du), 3u);
}

} // namespace
