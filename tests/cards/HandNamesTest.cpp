// Hand names: the rank words of every nibble and position, the name of every category, the
// plural rule, the error texts, and the names of evaluated hands.
#include "cards/HandNames.h"

#include "cards/HandEvaluator.h"
#include "support/CardTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using cardtest::cards;

std::string name5(HandValue value) {
    return a5CardGetHandName(R5CardHand{{}, value});
}

TEST(HandNamesTest, RankWordOfEveryNibbleInEveryPosition) {
    const std::array<std::string, 16> words = {"getCardRankName: Rank Error - 0",
                                               "Ace",
                                               "Two",
                                               "Three",
                                               "Four",
                                               "Five",
                                               "Six",
                                               "Seven",
                                               "Eight",
                                               "Nine",
                                               "Ten",
                                               "Jack",
                                               "Queen",
                                               "King",
                                               "Ace",
                                               "getCardRankName: Rank Error - 15"};
    for (std::uint8_t position = 1; position <= 5; ++position) {
        const int shift = (position - 1) * 4;
        for (std::uint32_t nibble = 0; nibble < 16; ++nibble) {
            // Every other nibble is 7 ("Seven"), so reading the wrong position shows.
            const std::uint32_t value = (0xFF777777u & ~(0xFu << shift)) | (nibble << shift);
            EXPECT_EQ(cardRankName(value, position), words[nibble])
                << "position " << int(position) << " nibble " << nibble;
        }
    }
}

TEST(HandNamesTest, PositionOutsideOneToFiveIsARatingError) {
    for (const std::uint8_t position : {0, 6, 7, 255}) {
        EXPECT_EQ(cardRankName(0x454321, position), "getCardRankName: Rating Error.")
            << int(position);
    }
    EXPECT_EQ(cardRankName(0x454321, 1), "Ace");
    EXPECT_EQ(cardRankName(0x454321, 5), "Five");
}

TEST(HandNamesTest, NameOfEachCategory) {
    const std::vector<std::pair<HandValue, std::string>> cases = {
        {0x0ED863, "No Pair: Ace, King High"},
        {0x075432, "No Pair: Seven, Five High"},
        {0x065432, "No Pair: Six, Five High"}, // no plural in this form
        {0x066543, "No Pair: Six, Six High"},  // not a real hand
        {0x1EE543, "Pair of Aces"},
        {0x166EA3, "Pair of Sixes"},
        {0x122D95, "Pair of Twos"},
        {0x2DD55E, "Two Pairs: Kings and Fives"},
        {0x2EE66D, "Two Pairs: Aces and Sixes"},
        {0x26633E, "Two Pairs: Sixes and Threes"},
        {0x3888E3, "Three Eights"},
        {0x3666E3, "Three Sixes"},
        {0x454321, "Five High Straight"},
        {0x4EDCBA, "Ace High Straight"},
        {0x5EDCB9, "Ace High Flush"},
        {0x597653, "Nine High Flush"},
        {0x6DDDEE, "Full House: Kings over Aces"},
        {0x666622, "Full House: Sixes over Twos"},
        {0x622266, "Full House: Twos over Sixes"},
        {0x72222E, "Four Twos"},
        {0x766662, "Four Sixes"},
        {0x854321, "Five High Straight Flush"},
        {0x8DCBA9, "King High Straight Flush"},
        {0x9EDCBA, "Royal Flush"},
        {0x900000, "Royal Flush"}, // the ranks are not read
        {0xA00000, "a5CardGetHandName: Error."},
        {0xB00000, "a5CardGetHandName: Error."},
        {0xFEDCBA, "a5CardGetHandName: Error."},
        {0x0B1EE543, "Pair of Aces"}, // bits 24-31 are not looked at
        {0, "No Pair: getCardRankName: Rank Error - 0, getCardRankName: Rank Error - 0 High"},
        {0x100000, "Pair of getCardRankName: Rank Error - 0s"},
        {0x2F0600, "Two Pairs: getCardRankName: Rank Error - 15s and Sixes"},
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(name5(value), name) << std::hex << "0x" << value;
    }
}

TEST(HandNamesTest, SixAndSevenCardNamesMatchTheFiveCardName) {
    for (const HandValue value :
         {0x0ED863, 0x166EA3, 0x2EE66D, 0x622266, 0x854321, 0x9EDCBA, 0xB00000, 0}) {
        const std::string expected = name5(value);
        EXPECT_EQ(a6CardGetHandName(R6CardHand{{}, value}), expected) << std::hex << value;
        EXPECT_EQ(a7CardGetHandName(R7CardHand{{}, value}), expected) << std::hex << value;
    }
}

TEST(HandNamesTest, NamesOfEvaluatedHands) {
    // The monitor's path: hole cards then board, evaluated, then named.
    R5CardHand flop{cards<5>("6h 6d ac th 3s"), 0};
    a5CardEvaluate(flop);
    EXPECT_EQ(a5CardGetHandName(flop), "Pair of Sixes");

    R6CardHand turn{cards<6>("5h 2h ac 4h 3d kh"), 0};
    a6CardEvaluate(turn);
    EXPECT_EQ(a6CardGetHandName(turn), "Five High Straight");

    struct Case {
        const char* cards;
        const char* name;
    };
    const std::vector<Case> rivers = {
        {"as ad kc kd 5h 5s 2c", "Two Pairs: Aces and Kings"},
        {"kc kd kh 5c 5d 5h 2s", "Full House: Kings over Fives"},
        {"6c 6d 6h 6s 2c 3d 9h", "Four Sixes"},
        {"ac kd 8h 6s 3c 2d 4h", "No Pair: Ace, King High"},
        {"qh jh th 9h 8h 2c 2d", "Queen High Straight Flush"},
        {"ts js qs ks as 2s 3s", "Royal Flush"},
    };
    for (const auto& c : rivers) {
        R7CardHand river{cards<7>(c.cards), 0};
        a7CardEvaluate(river);
        EXPECT_EQ(a7CardGetHandName(river), c.name) << c.cards;
    }
}

} // namespace
