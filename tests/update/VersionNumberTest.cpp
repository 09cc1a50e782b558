// Version numbers and the download gauge: the numbers the update dialog compares and shows.
#include "update/VersionNumber.h"
#include "update/DownloadGauge.h"

#include <gtest/gtest.h>

namespace {

// The whole text must be a number, with at most one sign, or the result is 0, so "6a", "6 " and
// "1.5" give 0 rather than the digits read so far. A caller cannot tell "0" from unreadable text.
// Decimal stops at the range of int, while hexadecimal may fill all 32 bits: 0xFFFFFFFF comes out
// as -1 and 0x100000000 as 0.
TEST(VersionNumberTest, DecimalOrHexadecimalElseZero) {
    const struct {
        const char* Text;
        int Value;
    } cases[] = {
        {"6", 6},          {"0", 0},           {"-3", -3}, {"+7", 7},  {"0x10", 16},
        {"0XfF", 255},     {"0xFFFFFFFF", -1}, {"007", 7}, {"", 0},    {"six", 0},
        {"6a", 0},         {"0x", 0},          {"0xG", 0}, {"6 ", 0},  {"1.5", 0},
        {"2147483648", 0}, {"0x100000000", 0}, {"--1", 0}, {"+-1", 0}, {"$10", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseVersionNumber(c.Text), c.Value) << '"' << c.Text << '"';
    }
}

// Halves round up: 1 of 200 is 0.5 percent and shows 1, 1 of 201 is just below and shows 0. A
// maximum of 0 gives 0 instead of a division. 21474836 times 100 still fits a signed 32-bit number
// and 21474837 times 100 does not.
TEST(DownloadGaugeTest, PercentRoundedAndClamped) {
    const struct {
        std::int64_t Progress;
        std::int64_t Maximum;
        int Gauge;
    } cases[] = {
        {0, 100, 0},
        {1, 3, 33},
        {2, 3, 67},
        {1, 200, 1},
        {1, 201, 0},
        {100, 100, 100},
        {150, 100, 100},
        {5, 0, 0},
        {0, 0, 0},
        {-5, 100, 0},
        // Large downloads: a product that would wrap in 32 bits still gives the right share.
        {21474836, 30000000, 72},
        {21474837, 30000000, 72},
        {3000000000, 4000000000, 75},
        {4000000000, 4000000000, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(downloadGauge(c.Progress, c.Maximum), c.Gauge)
            << c.Progress << " of " << c.Maximum;
    }
}

// The first [Program] section and the first Version in it decide; an empty first section gives 0
// even if a second one has the key.
TEST(ReadProgramVersionTest, ReadsVersionOfProgramAsAProfileStringWould) {
    const struct {
        const char* Text;
        int Version;
    } cases[] = {
        {"[Program]\nVersion=7\n", 7},
        {"[Program]\r\nVersion=7\r\n", 7},
        // A line that begins with a carriage return, as the settings file reader reads it.
        {"\r[Program]\n\rVersion=7\n", 7},
        {"[program]\nversion = 0x1A \n", 26},
        {" [ Program ] \n\tVersion\t=\t8\n", 8},
        {"[Other]\nVersion=9\n[Program]\nVersion=7\n", 7},
        {"[Program]\nName=x\n[Other]\nVersion=9\n", 0},
        {"[Program]\nVersion=7\nVersion=8\n", 7},
        {"[Program]\nVersion=7\n[Program]\nVersion=8\n", 7},
        {"[Program]\n[Program]\nVersion=8\n", 0},
        {"Version=7\n[Program]\n", 0},
        {"[Program]\nVersion=seven\n", 0},
        {"[Program]\nVersions=7\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readProgramVersion(c.Text), c.Version) << c.Text;
    }
}

} // namespace
