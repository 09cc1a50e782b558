#include "cards/CardSet.h"

#include <gtest/gtest.h>

namespace {

TEST(CardSetTest, GetPastTheEndGivesTheEmptyCard) {
    CardSet set;
    EXPECT_EQ(CardSetGet(set, 0), kNoCard);
    CardSetAdd(set, 0x0100030D);
    CardSetAdd(set, 0x01000001);
    EXPECT_EQ(CardSetCount(set), 2);
    EXPECT_EQ(CardSetGet(set, 0), 0x0100030Du);
    EXPECT_EQ(CardSetGet(set, 1), 0x01000001u);
    EXPECT_EQ(CardSetGet(set, 2), kNoCard);
}

TEST(CardSetTest, ClearEmptiesTheSet) {
    CardSet set;
    CardSetAdd(set, 0x0100030D);
    CardSetClear(set);
    EXPECT_EQ(CardSetCount(set), 0);
    EXPECT_EQ(CardSetGet(set, 0), kNoCard);
    CardSetAdd(set, 5);
    EXPECT_EQ(CardSetGet(set, 0), 5u);
}

} // namespace
