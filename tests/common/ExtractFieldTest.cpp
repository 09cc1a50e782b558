#include "common/ExtractField.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char* text;
    char delimiter;
    int n;
    const char* expected;
};

class ExtractFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ExtractFieldTest, GivesTheNthField) {
    const auto& c = GetParam();
    EXPECT_EQ(extractField(c.text, c.delimiter, c.n), c.expected)
        << "text '" << c.text << "' field " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractFieldTest,
    testing::Values(FieldCase{"a|b|c", '|', 1, "a"}, FieldCase{"a|b|c", '|', 3, "c"},
                    FieldCase{"a||b", '|', 2, ""}, FieldCase{"a||b", '|', 3, "b"},
                    FieldCase{"a||b", '|', 4, ""}, FieldCase{"", '|', 1, ""},
                    FieldCase{"abc", '|', 0, ""}, FieldCase{"abc", '|', -1, ""},
                    FieldCase{"abc", '|', 1, "abc"}, FieldCase{"|x", '|', 1, ""},
                    FieldCase{"x|", '|', 2, ""}, FieldCase{"x|", '|', 3, ""},
                    FieldCase{" 12| a |b", '|', 2, " a "}, FieldCase{"A+s|10+d", '+', 2, "s|10"},
                    FieldCase{"10+d", '+', 1, "10"}));

} // namespace
