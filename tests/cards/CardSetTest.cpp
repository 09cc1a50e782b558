#include "cards/CardSet.h"

#include <gtest/gtest.h>

namespace {

TEST(CardSetTest, GetPastTheEndGivesTheEmptyCard) {
    CardSet set;
    EXPECT_EQ(cardSetGet(set, 0), kNoCard);
    cardSetAdd(set, 0x0100030D);
    cardSetAdd(set, 0x01000001);
    EXPECT_EQ(cardSetCount(set), 2);
    EXPECT_EQ(cardSetGet(set, 0), 0x0100030Du);
    EXPECT_EQ(cardSetGet(set, 1), 0x01000001u);
    EXPECT_EQ(cardSetGet(set, 2), kNoCard);
}

TEST(CardSetTest, ClearEmptiesTheSet) {
    CardSet set;
    cardSetAdd(set, 0x0100030D);
    cardSetClear(set);
    EXPECT_EQ(cardSetCount(set), 0);
    EXPECT_EQ(cardSetGet(set, 0), kNoCard);
    cardSetAdd(set, 5);
    EXPECT_EQ(cardSetGet(set, 0), 5u);
}

} // namespace
