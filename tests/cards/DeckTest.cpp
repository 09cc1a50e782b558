// The deck: slot layout after Reset, card texts to slot indices, dealing and its dealt mark,
// and the case-insensitive text lookup underneath.
#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kSlots = CardDeck::kSlotCount;

TEST(DeckTest, ResetPutsTheNamedCardsInTheirSlots) {
    struct Case {
        std::size_t slot;
        std::uint32_t rankCode;
        std::uint32_t suitCode;
    };
    const std::vector<Case> cases = {
        {0, 13, 0},  // ace of clubs
        {1, 1, 0},   // two of clubs
        {12, 12, 0}, // king of clubs
        {13, 13, 1}, // ace of diamonds
        {38, 12, 2}, // king of hearts
        {39, 13, 3}, // ace of spades
        {51, 12, 3}, // king of spades
    };
    CardDeck deck;
    deck.reset();
    for (const auto& c : cases) {
        EXPECT_EQ(deck.slot(c.slot), makeCard(c.rankCode, c.suitCode)) << "slot " << c.slot;
    }
}

TEST(DeckTest, EverySlotHoldsTheCardItsTextNames) {
    CardDeck deck;
    deck.reset();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const Card card = deck.slot(i);
        EXPECT_EQ(cardRankChar(card) + cardSuitChar(card), kDeckCardTexts[i]) << "slot " << i;
        EXPECT_EQ(card & 0xFFFF0000u, 0u) << "reserved byte and dealt flag of slot " << i;
        EXPECT_EQ(deck.cardIndex(kDeckCardTexts[i]), static_cast<int>(i));
    }
}

TEST(DeckTest, SlotPastTheDeckIsTheEmptyCard) {
    const CardDeck deck;
    EXPECT_EQ(deck.slot(kSlots), kNoCard);
    EXPECT_EQ(deck.slot(1000), kNoCard);
}

TEST(DeckTest, CardIndexOfTexts) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"as", 39},
        {"As", 39},
        {"AS", 39},
        {"aS", 39},
        {"ts", 48},
        {"TS", 48},
        {"ac", 0},
        {"ks", 51},
        {"2c", 1},
        {"Qh", 37},
        {"10s", 999},
        {"a", 999},
        {"", 999},
        {"xs", 999},
        {"ax", 999},
        {"asx", 999},
        {"as ", 999},
        {" as", 999},
        {"acac", 999},
        {"1s", 999},
        {"s a", 999},
        // Only ASCII letters fold case; a NUL byte or a high byte is never a match.
        {std::string("a\0", 2), 999},
        {"\xC1s", 999},
    };
    const CardDeck deck;
    for (const auto& [text, index] : cases) {
        EXPECT_EQ(deck.cardIndex(text), index) << '"' << text << '"';
    }
}

TEST(DeckTest, DealCardMarksTheSlotAndReturnsTheDealtCard) {
    CardDeck deck;
    deck.reset();
    EXPECT_EQ(deck.dealCard("As"), 0x0100030Du);
    EXPECT_EQ(deck.slot(39), 0x0100030Du);
    // Taking it again is no error: the same value comes back.
    EXPECT_EQ(deck.dealCard("as"), 0x0100030Du);
    EXPECT_EQ(deck.dealCard("2c"), 0x01000001u);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (i != 39 && i != 1) {
            EXPECT_EQ(deck.slot(i) & kDealtFlag, 0u) << "slot " << i << " was not dealt";
        }
    }
}

TEST(DeckTest, DealCardWithATextThatNamesNoCardChangesNothing) {
    CardDeck deck;
    deck.reset();
    deck.dealCard("kh");
    std::array<Card, kSlots> before{};
    for (std::size_t i = 0; i < kSlots; ++i) {
        before[i] = deck.slot(i);
    }
    for (const std::string_view text : {"10s", "", "a", "xs", "kk", "0h", "ass"}) {
        EXPECT_EQ(deck.dealCard(text), kNoCard) << '"' << text << '"';
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(deck.slot(i), before[i]) << "slot " << i;
    }
}

TEST(DeckTest, ResetClearsEveryDealtFlag) {
    CardDeck deck;
    deck.reset();
    for (const auto text : kDeckCardTexts) {
        deck.dealCard(text);
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        ASSERT_EQ(deck.slot(i) & kDealtFlag, kDealtFlag) << "slot " << i;
    }
    deck.reset();
    const CardDeck fresh;
    for (std::size_t i = 0; i < kSlots; ++i) {
        EXPECT_EQ(deck.slot(i), fresh.slot(i)) << "slot " << i;
        EXPECT_EQ(deck.slot(i) & kDealtFlag, 0u) << "slot " << i;
    }
}

TEST(DeckTest, IndexOfTextFindsTheFirstCaseInsensitiveMatch) {
    const std::array<std::string_view, 5> list = {"Pot", "check", "CHECK", "", "fold"};
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"pot", 0},  {"POT", 0},  {"Check", 1},  {"check", 1},  {"", 3},
        {"fold", 4}, {"fol", -1}, {"folds", -1}, {"raise", -1},
    };
    for (const auto& [text, index] : cases) {
        EXPECT_EQ(indexOfText(text, std::span<const std::string_view>(list)), index)
            << '"' << text << '"';
    }
    // The same over a list of owned strings, and over no list at all.
    const std::vector<std::string> owned = {"Ac", "aC", "kd"};
    EXPECT_EQ(indexOfText("AC", std::span<const std::string>(owned)), 0);
    EXPECT_EQ(indexOfText("KD", std::span<const std::string>(owned)), 2);
    EXPECT_EQ(indexOfText("qd", std::span<const std::string>(owned)), -1);
    EXPECT_EQ(indexOfText("ac", std::span<const std::string_view>()), -1);
}

TEST(DeckTest, IndexOfTextFoldsOnlyAsciiLetters) {
    // '@' and '`' sit next to 'A' and 'a'; folding them would be a classic off-by-one.
    const std::array<std::string_view, 3> list = {"@", "[", "\xE4"};
    EXPECT_EQ(indexOfText("`", std::span<const std::string_view>(list)), -1);
    EXPECT_EQ(indexOfText("{", std::span<const std::string_view>(list)), -1);
    EXPECT_EQ(indexOfText("\xC4", std::span<const std::string_view>(list)), -1);
    EXPECT_EQ(indexOfText("@", std::span<const std::string_view>(list)), 0);
    EXPECT_EQ(indexOfText("\xE4", std::span<const std::string_view>(list)), 2);
}

} // namespace
