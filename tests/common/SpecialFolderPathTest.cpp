// Shell folder paths always end in a backslash, except the empty answer of a failed lookup.
#include "common/SpecialFolderPath.h"

#include "support/FakeShell.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpecialFolderPathTest, AppendsOneBackslashUnlessThereIsOne) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {R"(C:\)", R"(C:\)"},
        {R"(C:\ProgramData)", R"(C:\ProgramData\)"},
        {R"(C:\Documents and Settings\All Users\Application Data)",
         R"(C:\Documents and Settings\All Users\Application Data\)"},
        {R"(C:\Program Files\)", R"(C:\Program Files\)"},
        {"", ""},
        // The shell's buffer ends at the first NUL.
        {"C:\\Temp\0garbage"s, R"(C:\Temp\)"},
        {"\0C:\\Temp"s, ""},
    };
    for (const auto& [answer, expected] : cases) {
        FakeShell shell;
        shell.setFolder(kFolderCommonAppData, answer);
        EXPECT_EQ(specialFolderPath(shell, kFolderCommonAppData), expected) << answer;
    }
}

TEST(SpecialFolderPathTest, UnknownFolderGivesTheEmptyText) {
    FakeShell shell;
    shell.setFolder(kFolderProgramFiles, R"(C:\Program Files)");
    EXPECT_EQ(specialFolderPath(shell, kFolderInternetCache), "");
    EXPECT_EQ(specialFolderPath(shell, kFolderProgramFiles), R"(C:\Program Files\)");
}

} // namespace
