// Windows-1252 texts: UTF-8 from the keyboard or the command line turned into the code page,
// with a clear refusal of what it cannot hold, the way back, and letter case.
#include "common/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiTextTest, Utf8CharactersTheCodePageHoldsBecomeItsBytes) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Ansi;
    };
    const Case cases[] = {
        {"ASCII", "poker king 99", "poker king 99"},
        {"empty", "", ""},
        {"acute accent (Latin-1 range)", "Jos\xC3\xA9", "Jos\xE9"},
        {"ring above", "H\xC3\xA5kan", "H\xE5kan"},
        {"capital with ring", "\xC3\x85SA", "\xC5SA"},
        {"last Latin-1 letter", "\xC3\xBF", "\xFF"},
        {"no-break space", "a\xC2\xA0z", "a\xA0z"},
        {"euro sign (0x80)", "\xE2\x82\xAC", "\x80"},
        {"S caron (0x8A), s caron (0x9A)", "\xC5\xA0\xC5\xA1", "\x8A\x9A"},
        {"Z caron (0x8E), Y diaeresis (0x9F)", "\xC5\xBD\xC5\xB8", "\x8E\x9F"},
        {"trade mark and dashes", "\xE2\x84\xA2\xE2\x80\x93\xE2\x80\x94", "\x99\x96\x97"},
        {"OE ligatures", "\xC5\x92\xC5\x93", "\x8C\x9C"},
    };
    for (const auto& c : cases) {
        const auto converted = utf8ToAnsi(c.Utf8);
        EXPECT_TRUE(converted.Ok) << c.Name << ": " << converted.Problem;
        EXPECT_EQ(converted.Text, c.Ansi) << c.Name;
        EXPECT_TRUE(converted.Problem.empty()) << c.Name;
    }
}

TEST(AnsiTextTest, ACharacterOutsideTheCodePageIsRefusedByName) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Text; // "?" for what could not be converted
        std::string Problem;
    };
    const Case cases[] = {
        {"L with stroke", "\xC5\x81ukasz", "?ukasz",
         "it holds \"\xC5\x81\" (U+0141), a character outside the Windows-1252 code page"},
        {"CJK", "ab\xE4\xB8\xAD", "ab?",
         "it holds \"\xE4\xB8\xAD\" (U+4E2D), a character outside the Windows-1252 code page"},
        {"four-byte emoji", "\xF0\x9F\x82\xA1x", "?x",
         "it holds \"\xF0\x9F\x82\xA1\" (U+1F0A1), a character outside the Windows-1252 code page"},
        // 0x81 is one of the five bytes the code page leaves undefined, so U+0081 has no byte.
        {"C1 control the code page leaves out", "\xC2\x81", "?",
         "it holds \"\xC2\x81\" (U+0081), a character outside the Windows-1252 code page"},
        {"first of two is named", "\xC5\x81\xE4\xB8\xAD", "??",
         "it holds \"\xC5\x81\" (U+0141), a character outside the Windows-1252 code page"},
    };
    for (const auto& c : cases) {
        const auto converted = utf8ToAnsi(c.Utf8);
        EXPECT_FALSE(converted.Ok) << c.Name;
        EXPECT_EQ(converted.Text, c.Text) << c.Name;
        EXPECT_EQ(converted.Problem, c.Problem) << c.Name;
    }
}

TEST(AnsiTextTest, MalformedUtf8IsRefused) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Problem;
    };
    const Case cases[] = {
        // Windows-1252 given where UTF-8 was expected.
        {"a Windows-1252 byte", "Jos\xE9", "it is not valid UTF-8 text (byte 4)"},
        {"lone continuation byte", "\x80", "it is not valid UTF-8 text (byte 1)"},
        {"sequence cut short", "ab\xC3", "it is not valid UTF-8 text (byte 3)"},
        {"overlong slash", "\xC0\xAF", "it is not valid UTF-8 text (byte 1)"},
        {"overlong three-byte form", "\xE0\x80\xAF", "it is not valid UTF-8 text (byte 1)"},
        {"surrogate", "\xED\xA0\x80", "it is not valid UTF-8 text (byte 1)"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "it is not valid UTF-8 text (byte 1)"},
        {"lead byte 0xF5", "\xF5\x80\x80\x80", "it is not valid UTF-8 text (byte 1)"},
        {"continuation missing", "\xE2\x82z", "it is not valid UTF-8 text (byte 1)"},
    };
    for (const auto& c : cases) {
        const auto converted = utf8ToAnsi(c.Utf8);
        EXPECT_FALSE(converted.Ok) << c.Name;
        EXPECT_EQ(converted.Problem, c.Problem) << c.Name;
    }
}

TEST(AnsiTextTest, EveryDefinedByteSurvivesTheWayToUtf8AndBack) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string ansi(1, static_cast<char>(byte));
        const std::string utf8 = ansiToUtf8(ansi);
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (undefined) {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD") << byte; // U+FFFD
            continue;
        }
        const auto back = utf8ToAnsi(utf8);
        EXPECT_TRUE(back.Ok) << byte << ": " << back.Problem;
        EXPECT_EQ(back.Text, ansi) << byte;
    }
    EXPECT_EQ(ansiToUtf8("Jos\xE9 \x80"), "Jos\xC3\xA9 \xE2\x82\xAC");
}

TEST(AnsiTextTest, LowerCaseFollowsTheCodePage) {
    EXPECT_EQ(lowerCaseAnsi("JOS\xC9 H\xC5KAN \x8A\x8C\x8E\x9F \xD7 \xDF 42"),
              "jos\xE9 h\xE5kan \x9A\x9C\x9E\xFF \xD7 \xDF 42");
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(lowerCaseAnsi(std::string(1, c)), std::string(1, lowerCaseAnsiChar(c))) << byte;
    }
}

} // namespace
