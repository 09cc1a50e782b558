// ASCII case and blanks: only A-Z and a-z have a case, and only the blanks asked for go.
#include "common/text/AsciiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AsciiTextTest, OnlyAsciiLettersHaveACase) {
    // Every byte: the 26 capitals turn into their small letters, the rest stay as they are
    // (the Windows-1252 capitals too, which are AnsiText's to lower).
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const char expected = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c;
        EXPECT_EQ(asciiLower(c), expected) << byte;
    }
    EXPECT_EQ(asciiLowerCase("DEALER: The Flop is 10\xC9"), "dealer: the flop is 10\xC9");
    EXPECT_EQ(asciiLowerCase(""), "");
}

TEST(AsciiTextTest, CaselessComparison) {
    const struct {
        const char* A;
        const char* B;
        bool Equal;
    } cases[] = {
        {"Program", "PROGRAM", true},
        {"Version", "version", true},
        {"", "", true},
        {"Ace", "Ice", false},  // not the same letters
        {"Ace", "Aces", false}, // a prefix is not equal
        {"Aces", "Ace", false},
        {"\xC9t\xE9", "\xE9T\xE9", false}, // Windows-1252 capitals keep their case here
        {"[x]", "[X]", true},
        {"@", "`", false}, // the bytes beside the letters have no case
        {"[", "{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equalsCaseless(c.A, c.B), c.Equal) << c.A << " / " << c.B;
        EXPECT_EQ(equalsCaseless(c.B, c.A), c.Equal) << c.B << " / " << c.A;
    }
}

TEST(AsciiTextTest, TrimsOnlyTheBlanksAskedFor) {
    const struct {
        const char* Text;
        const char* Blanks;
        const char* Trimmed;
        const char* TrailingTrimmed;
    } cases[] = {
        {" \tvalue \r", " \t\r", "value", " \tvalue"},
        {"a value with blanks  ", " \t\r", "a value with blanks", "a value with blanks"},
        {"\r\n", " \t\r", "\n", "\r\n"},
        {" \t\r", " \t\r", "", ""},
        {"", " \t\r", "", ""},
        {"x", " \t\r", "x", "x"},
        {"\rkey\r", " \t", "\rkey\r", "\rkey\r"},
        {"key\r\n", " \t\r\n", "key", "key"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimBlanks(c.Text, c.Blanks), c.Trimmed) << '"' << c.Text << '"';
        EXPECT_EQ(trimTrailingBlanks(c.Text, c.Blanks), c.TrailingTrimmed) << '"' << c.Text << '"';
    }
    // The ini file's blanks unless told otherwise.
    EXPECT_EQ(TrimBlanks("\t Mansion = x \r"), "Mansion = x");
    EXPECT_EQ(trimTrailingBlanks("\t x \r"), "\t x");
}

} // namespace
