// Tests of decimal formatting and parsing with a chosen separator.
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>

namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

long double strengthOfRank(int rank) {
    return (170.0L - rank) / 169.0L * 100.0L;
}

struct FormatCase {
    long double value;
    NumberFormat format;
    const char* fixed2;
    const char* oneDecimal;
    const char* shortest;
};

TEST(NumberFormatTest, FormatsWithTheChosenSeparator) {
    const FormatCase cases[] = {
        {strengthOfRank(53), kPoint, "69.23", "69.2", "69.2307692307692"},
        {strengthOfRank(53), kComma, "69,23", "69,2", "69,2307692307692"},
        {strengthOfRank(169), kPoint, "0.59", "0.6", "0.591715976331361"},
        {strengthOfRank(2), kPoint, "99.41", "99.4", "99.4082840236686"},
        {100.0L, kPoint, "100.00", "100.0", "100"},
        {69.23L, kPoint, "69.23", "69.2", "69.23"},
        {0.59L, kComma, "0,59", "0,6", "0,59"},
        {0.8L, kPoint, "0.80", "0.8", "0.8"},
        {1.0L, kComma, "1,00", "1,0", "1"},
        {0.0L, kPoint, "0.00", "0.0", "0"},
        {-2.5L, kPoint, "-2.50", "-2.5", "-2.5"},
        // Rounds to zero: shown without a minus sign.
        {-0.001L, kPoint, "0.00", "0.0", "-0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed2);
        EXPECT_EQ(formatFixed2(c.value, c.format), c.fixed2);
        EXPECT_EQ(formatOneDecimal(c.value, c.format), c.oneDecimal);
        EXPECT_EQ(formatShortestNumber(c.value, c.format), c.shortest);
    }
}

TEST(NumberFormatTest, ParsesDecimalTexts) {
    struct Case {
        const char* text;
        NumberFormat format;
        long double expected;
    } const cases[] = {
        {"69.23", kPoint, 69.23L}, {"69,23", kComma, 69.23L}, {" 1.5\t", kPoint, 1.5L},
        {"-2", kPoint, -2.0L},     {"+3,0", kComma, 3.0L},    {".5", kPoint, 0.5L},
        {"5.", kPoint, 5.0L},      {"0008", kPoint, 8.0L},    {"0.59", kPoint, 0.59L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimal(c.text, c.format), c.expected);
    }
}

TEST(NumberFormatTest, FormattedStrengthReadsBackToTwoDecimals) {
    for (const NumberFormat format : {kPoint, kComma}) {
        EXPECT_EQ(parseDecimal(formatFixed2(strengthOfRank(53), format), format), 69.23L);
        EXPECT_EQ(parseDecimal(formatFixed2(strengthOfRank(168), format), format), 1.18L);
    }
}

TEST(NumberFormatTest, RejectsTextsThatAreNoDecimalNumber) {
    struct Case {
        const char* text;
        NumberFormat format;
    } const cases[] = {
        {"", kPoint},     {"   ", kPoint},   {"abc", kPoint}, {"1.5", kComma},
        {"1,5", kPoint},  {"1.2.3", kPoint}, {"1e5", kPoint}, {"inf", kPoint},
        {"nan", kPoint},  {"-", kPoint},     {".", kPoint},   {"1 000", kPoint},
        {"0x10", kPoint}, {"--1", kPoint},   {"+-1", kPoint}, {"1-", kPoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(parseDecimal(c.text, c.format), std::invalid_argument);
    }
}

TEST(NumberFormatTest, ParseErrorNamesTheText) {
    try {
        parseDecimal("1,5x", kComma);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "'1,5x' is not a valid floating point value");
    }
}

// A global locale with a comma must not leak into our texts.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberFormatTest, IgnoresTheGlobalLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaPunct));
    const std::string fixed = formatFixed2(1.5L, kPoint);
    const std::string shortest = formatShortestNumber(1.5L, kPoint);
    long double parsed = 0;
    EXPECT_NO_THROW(parsed = parseDecimal("1.5", kPoint));
    std::locale::global(previous);
    EXPECT_EQ(fixed, "1.50");
    EXPECT_EQ(shortest, "1.5");
    EXPECT_EQ(parsed, 1.5L);
}

} // namespace
