// Tests of what the settings dialog's slider and number fields say about what they did.
#include "presenters/ControlFeedback.h"

#include <gtest/gtest.h>

namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

TEST(ControlFeedbackTest, TheWeakestRankKeptFollowsTheStrengthRule) {
    // The limits the hand selection rule lists, ends included.
    const struct {
        int minimum;
        int weakest;
    } cases[] = {{1, 168}, {10, 153}, {25, 127}, {50, 85}, {69, 53},
                 {75, 43}, {90, 17},  {99, 2},   {100, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(weakestRankKept(c.minimum), c.weakest) << c.minimum;
    }
}

TEST(ControlFeedbackTest, TheSliderCaptionShowsValueAndRank) {
    EXPECT_EQ(minHandStrengthCaption(69), "69 % \x97 rank 53/169");
    EXPECT_EQ(minHandStrengthCaption(100), "100 % \x97 rank 1/169");
    EXPECT_EQ(minHandStrengthCaption(1), "1 % \x97 rank 168/169");
}

struct SettleCase {
    const char* typed;
    NumberFormat format;
    NumberFieldBounds bounds;
    NumberFieldOutcome expected;
};

TEST(ControlFeedbackTest, AChangedTextSaysTheValueInForceAndWhy) {
    const long double inForce = 0.8L;
    // clang-format off
    const SettleCase cases[] = {
        {"2.5", kPoint, kResponseMinBounds, {"2.5", "", ""}},
        {"2", kPoint, kResponseMinBounds, {"2.0", "", ""}},
        {"2,50", kComma, kResponseMinBounds, {"2,5", "", ""}},
        {"12", kPoint, kResponseMinBounds,
         {"10.0", "10.0 s in force: 12 is above the highest value", ""}},
        {"0.1", kPoint, kRefreshDelayBounds,
         {"0.2", "0.2 s in force: 0.1 is below the lowest value", ""}},
        {"-3", kPoint, kResponseMaxBounds,
         {"1.0", "1.0 s in force: -3 is below the lowest value", ""}},
        {"1,5", kPoint, kResponseMinBounds,
         {"1.5", "1.5 s in force: \",\" read as the decimal separator \".\"", ""}},
        {"1.5", kComma, kResponseMinBounds,
         {"1,5", "1,5 s in force: \".\" read as the decimal separator \",\"", ""}},
        {"9,0", kPoint, kRefreshDelayBounds,
         {"5.0", "5.0 s in force: \",\" read as the decimal separator \".\"; 9 is above the "
                 "highest value", ""}},
        {"7,27 sec", kComma, kResponseMinBounds,
         {"7,3", "7,3 s in force: \" sec\" dropped: not part of a number; 7,27 rounded to one "
                 "decimal", ""}},
        {"", kPoint, kResponseMinBounds,
         {"", "0.8 s stays in force: the field is empty", "0.8"}},
        {"", kComma, kResponseMinBounds,
         {"", "0,8 s stays in force: the field is empty", "0,8"}},
        {"abc", kPoint, kResponseMinBounds,
         {"", "0.8 s stays in force: \"abc\" dropped: not part of a number; nothing of it is a "
              "number", "0.8"}},
        {"1.2.3", kPoint, kResponseMinBounds,
         {"1.2.3", "0.8 s stays in force: \"1.2.3\" is no number", ""}},
    };
    // clang-format on
    for (const SettleCase& c : cases) {
        const NumberFieldOutcome outcome = settleNumberField(c.typed, c.bounds, c.format, inForce);
        EXPECT_EQ(outcome, c.expected) << c.typed << " -> " << outcome.Text << " | " << outcome.Note
                                       << " | " << outcome.Placeholder;
        // The note only explains: the text is the field rules' own.
        EXPECT_EQ(outcome.Text, numberFieldText(c.typed, c.bounds, c.format)) << c.typed;
    }
}

TEST(ControlFeedbackTest, EveryNumberFieldHasACaption) {
    for (const char* control : {"respmin", "respmax", "DelayPreFlop", "DelayPostFlop"}) {
        EXPECT_FALSE(numberFieldCaption(control).empty()) << control;
    }
    EXPECT_TRUE(numberFieldCaption("TrackBar1").empty());
}

} // namespace
