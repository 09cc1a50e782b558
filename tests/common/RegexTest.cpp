// The PCRE2 wrapper: compile errors, options, groups (set, empty and unset), searching on
// after a match, the replace-all template rules and regexEscape.
#include "common/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr RegexOption kNone = RegexOption::None;
constexpr RegexOption kCaseless = RegexOption::Caseless;
constexpr RegexOption kDotAll = RegexOption::DotAll;

TEST(RegexTest, BadPatternThrowsWithPositionAndMessage) {
    struct Case {
        std::string pattern;
        std::size_t offset;
    };
    const std::vector<Case> cases = {
        {"(abc", 4},  // missing ) noticed at the end
        {"ab[cd", 5}, // missing ]
        {"a)b", 1},   // unmatched )
        {"*a", 0},    // nothing to repeat
    };
    for (const auto& c : cases) {
        try {
            Regex bad(c.pattern);
            ADD_FAILURE() << "no error for " << c.pattern;
        } catch (const RegexError& error) {
            EXPECT_EQ(error.Offset(), c.offset) << c.pattern;
            const std::string message = error.what();
            EXPECT_NE(message.find("position " + std::to_string(c.offset)), std::string::npos)
                << message;
            EXPECT_GT(message.size(), std::string("position ").size() + 4) << message;
        }
    }
}

TEST(RegexTest, OptionsChangeWhatMatches) {
    struct Case {
        std::string pattern;
        RegexOption options;
        std::string subject;
        bool found;
    };
    const std::vector<Case> cases = {
        {"dealer", kNone, "DEALER: x", false},
        {"dealer", kCaseless, "DEALER: x", true},
        {"a.b", kNone, "a\nb", false},
        {"a.b", kDotAll, "a\nb", true},
        {"a.b", kCaseless, "A\nB", false},
        {"a.b", kCaseless | kDotAll, "A\nB", true},
        // Bytes above 127 are matched as they are; caseless changes only ASCII letters.
        {"x\xB4y", kCaseless, "X\xB4Y", true},
        {"[\xB4]", kNone, "ab\xB4", true},
        {"\xC1", kCaseless, "\xE1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regex(c.pattern, c.options).Search(c.subject).has_value(), c.found)
            << c.pattern << " in " << c.subject;
    }
}

TEST(RegexTest, SearchGivesOffsetsAndGroups) {
    const Regex pattern(R"(####([AKQJ0-9]+)([shdc])####)");
    const std::string subject = "are ####10h#### ####As####";
    const auto first = pattern.Search(subject);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Offset(), 4u);
    EXPECT_EQ(first->Length(), 11u);
    EXPECT_EQ(first->groupCount(), 3u);
    EXPECT_EQ(first->groupText(subject, 1), "10");
    EXPECT_EQ(first->groupText(subject, 2), "h");
    EXPECT_EQ(first->Group(1)->Offset, 8u);

    const auto second = pattern.Search(subject, first->End());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Offset(), 16u);
    EXPECT_EQ(second->groupText(subject, 1), "A");

    EXPECT_FALSE(pattern.Search(subject, second->Offset() + 1));
    EXPECT_FALSE(pattern.Search(subject, subject.size() + 1));
}

TEST(RegexTest, UnsetGroupsAreAbsentAndEmptyGroupsAreSet) {
    const std::string subject = "y";
    const auto optional = Regex("(x)?y").Search(subject);
    ASSERT_TRUE(optional);
    EXPECT_FALSE(optional->Group(1).has_value());
    EXPECT_FALSE(optional->Group(7).has_value()); // past the pattern's groups

    const auto empty = Regex("(x*)y").Search(subject);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->Group(1).has_value());
    EXPECT_EQ(empty->Group(1)->Length, 0u);

    // A group in the middle unset, a later one set.
    const auto alternative = Regex("(a)|(b)").Search("b");
    ASSERT_TRUE(alternative);
    EXPECT_FALSE(alternative->Group(1).has_value());
    ASSERT_TRUE(alternative->Group(2).has_value());
    EXPECT_EQ(alternative->Group(2)->Offset, 0u);
}

TEST(RegexTest, SubjectMayHoldZeroBytes) {
    const std::string subject("a\0b\0c", 5);
    const auto found = Regex("b.c", kDotAll).Search(subject);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Offset(), 2u);
    EXPECT_EQ(found->Length(), 3u);
}

std::vector<std::size_t> allOffsets(const Regex& pattern, const std::string& subject) {
    std::vector<std::size_t> offsets;
    for (auto m = pattern.Search(subject); m; m = pattern.searchNext(subject, *m)) {
        offsets.push_back(m->Offset());
        if (offsets.size() > 100) {
            break; // a loop that does not end is the fault under test
        }
    }
    return offsets;
}

TEST(RegexTest, SearchNextWalksAllMatchesAndEndsAfterEmptyOnes) {
    struct Case {
        std::string pattern;
        std::string subject;
        std::vector<std::size_t> offsets;
    };
    const std::vector<Case> cases = {
        {"b", "abcbb", {1, 3, 4}},    {"x*", "abc", {0, 1, 2, 3}}, {"x*", "", {0}},
        {"x*", "axxb", {0, 1, 3, 4}}, {"a|", "ab", {0, 1, 2}},     {"z", "abc", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allOffsets(Regex(c.pattern), c.subject), c.offsets)
            << c.pattern << " in \"" << c.subject << '"';
    }
}

TEST(RegexTest, ReplaceAllFollowsTheTemplateRules) {
    struct Case {
        std::string pattern;
        RegexOption options;
        std::string subject;
        std::string replacement;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"b", kNone, "abcb", R"([\0])", "a[b]c[b]"},
        {"(b)(c)", kNone, "abcd", R"(\2\1)", "acbd"},
        {"B", kCaseless, "abB", R"(<\0>)", "a<b><B>"},
        {"z", kNone, "abc", "-", "abc"},
        {"z", kNone, "", "-", ""},
        // Two backslashes insert one; a backslash before a digit takes the group.
        {"b", kNone, "abc", R"(\\)", R"(a\c)"},
        {"b", kNone, "abc", R"(\\0)", R"(a\0c)"},
        {"b", kNone, "abc", R"(\\\0)", R"(a\bc)"},
        // Every other character is copied, a lone backslash included.
        {"b", kNone, "abc", R"(\q\)", R"(a\q\c)"},
        {"b", kNone, "abc", "$0&", "a$0&c"},
        // One digit per reference: \12 is group 1 and then "2".
        {"(b)", kNone, "abc", R"(\12)", "ab2c"},
        // An unset group and a group the pattern does not have insert nothing.
        {"(a)|(b)", kNone, "ab", R"(<\1\2>)", "<a><b>"},
        {"(b)", kNone, "abc", R"(<\5>)", "a<>c"},
        // The search goes on in the subject after the match: inserted text and text that
        // the replacement brings together are not searched again.
        {"a", kNone, "aa", "aa", "aaaa"},
        {"ab", kNone, "aabb", "", "ab"},
        // Empty matches: one at every position, the end included, and no endless loop.
        {"x*", kNone, "abc", "-", "-a-b-c-"},
        {"x*", kNone, "", "-", "-"},
        {"x*", kNone, "axxb", "-", "-a--b-"},
        // The dealer's card-list templates.
        {R"(are ####([AKQJ0-9]+)([shdc])#### ####([AKQJ0-9]+)([shdc])####)", kNone, "are ####A####",
         R"(\1+\2|\3+\4)", "are ####A####"},
        {R"(are ####([AKQJ0-9]+)([shdc])#### ####([AKQJ0-9]+)([shdc])####)", kNone,
         "are ####As#### ####10d####", R"(\1+\2|\3+\4)", "A+s|10+d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regex(c.pattern, c.options).replaceAll(c.subject, c.replacement), c.expected)
            << c.pattern << " in \"" << c.subject << "\" by " << c.replacement;
    }
}

TEST(RegexTest, ASearchThatWouldBacktrackWithoutEndGivesUpEarly) {
    // Nested repeats on a subject that cannot match: millions of steps, well under PCRE2's
    // default limit, so the engine would run on for a noticeable time.
    const Regex nested("(a+)+b");
    EXPECT_THROW(nested.Search(std::string(20, 'a') + "cb"), RegexError);
    // Sound searches on the longest texts the program reads stay well inside the limit.
    const std::string path = std::string(30000, 'x') + R"(\MANSION\Villa\Mansion.exe)";
    const Regex processPath(R"((.*?)mansion\\villa\\mansion\.exe)", RegexOption::Caseless);
    ASSERT_TRUE(processPath.Search(path).has_value());
    EXPECT_EQ(processPath.Search(path)->Offset(), 0u);
    EXPECT_FALSE(processPath.Search(std::string(30000, 'x') + R"(illa\)").has_value());
}

// Compiled to machine code or interpreted, a pattern gives the same groups, and a match at
// one place (which the machine code serves from an anchored copy) still sees the text before
// it for a look-behind and still begins exactly there.
TEST(RegexTest, MachineCodeAndInterpreterFindTheSameMatches) {
    struct Case {
        std::string pattern;
        RegexOption options;
        std::string subject;
    };
    const std::vector<Case> cases = {
        {R"((?<![AKQJ\d])([AKQJ\d]++)<img)", kCaseless, "x10<img a<img 7<IMG"},
        {"DEALER: ([a-z]+) (folds|wins)", kCaseless, "<b>dealer: eve wins</b> DEALER: bob folds"},
        {"(a)|(b)", kNone, "cab"},
        {"x*", kNone, "axxb"},
        {"a.c", kDotAll, "a\nc abc"},
        {R"(hand #(\d+)(?=\s*(?:<|\z)))", kNone, "hand #12 x hand #345 <"},
        // The machine code of PCRE2 10.42 keeps group 2 from the failed start at "b" here.
        {"(a)|(b)*+0", kDotAll, "ba bac"},
        {"(a)|(b){1,2}+0", kNone, "bba"},
        {"(a)|(?>(b)*)0", kNone, "ba"},
    };
    for (const auto& c : cases) {
        const Regex compiled(c.pattern, c.options);
        const Regex interpreted(c.pattern, c.options | RegexOption::Interpreted);
        for (std::size_t at = 0; at <= c.subject.size(); ++at) {
            for (const bool anchored : {false, true}) {
                const auto expected = anchored ? interpreted.matchAt(c.subject, at)
                                               : interpreted.Search(c.subject, at);
                const auto found =
                    anchored ? compiled.matchAt(c.subject, at) : compiled.Search(c.subject, at);
                ASSERT_EQ(found.has_value(), expected.has_value())
                    << c.pattern << " at " << at << (anchored ? " anchored" : "");
                if (!found) {
                    continue;
                }
                ASSERT_EQ(found->groupCount(), expected->groupCount());
                if (anchored) {
                    EXPECT_EQ(found->Offset(), at) << c.pattern;
                }
                for (std::size_t n = 0; n < found->groupCount(); ++n) {
                    EXPECT_EQ(found->groupText(c.subject, n), expected->groupText(c.subject, n))
                        << c.pattern << " at " << at << " group " << n;
                    EXPECT_EQ(found->Group(n).has_value(), expected->Group(n).has_value());
                }
            }
        }
    }
}

TEST(RegexTest, RegexEscapeEscapesExactlyElevenCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.b(c)[d]", R"(a\.b\(c\)\[d\])"},
        {"x^y$|z", "x^y$|z"},
        {"][{}()*+?.\\", R"(\]\[\{\}\(\)\*\+\?\.\\)"},
        {"", ""},
        {"plain text", "plain text"},
        {"C:/Documents%20and%20Settings/", "C:/Documents%20and%20Settings/"},
        {"line\n.", "line\n\\."},
        {"-#&'\"<>:=!@~", "-#&'\"<>:=!@~"},
        {"\xB4.", "\xB4\\."},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(regexEscape(text), escaped) << text;
    }
}

TEST(RegexTest, EscapedTextMatchesItselfLiterally) {
    const std::vector<std::string> texts = {
        "DEALER: b.b folds", "C:/Program Files (x86)/", "a+b*c?", "{1,2}", "back\\slash", "[x]"};
    for (const auto& text : texts) {
        const Regex pattern(regexEscape(text));
        const auto found = pattern.Search("<" + text + ">");
        ASSERT_TRUE(found) << text;
        EXPECT_EQ(found->Offset(), 1u) << text;
        EXPECT_EQ(found->Length(), text.size()) << text;
    }
    // With the dot escaped, a dot no longer stands for any character.
    EXPECT_FALSE(Regex(regexEscape("b.b")).Search("bxb"));
}

} // namespace
