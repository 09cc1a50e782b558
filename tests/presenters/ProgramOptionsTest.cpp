// The two desktop programs' command lines: what each option gives, the defaults, and every
// kind of bad command line turned into the usage text with exit code 2.
#include "presenters/ProgramOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs parseProgramOptions on argument lists written as plain strings and checks which alternative
// of the returned variant comes back: the options, or a UsageError with its message, help flag and
// exit code. The tests share one helper that builds the argument array, so a case lists just what
// would be typed after the program's name. No state passes between the tests. The program kind
// goes in with the arguments and decides which options are accepted and how high a number may go.
std::variant<ProgramOptions, UsageError> parse(ProgramKind kind,
                                               std::vector<std::string> arguments) {
    // Element 0 is the program's name, as in main, so an empty list still gives a count of 1. The
    // list is a copy, so the caller's case stays without the name for its failure text.
    arguments.insert(arguments.begin(), "dorvane");
    std::vector<const char*> argv;
    // The pointers lead into the strings of the vector, so they are gathered after the insertion,
    // which may move those strings. They hold until the parse returns because the vector is not
    // changed again.
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return parseProgramOptions(kind, static_cast<int>(argv.size()), argv.data());
}

// Failure text that tells which row of a table broke: {"--tables", "0"} gives "--tables 0 ", with
// a space after the last argument too.
std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += argument + " ";
    }
    return text;
}

TEST(ProgramOptionsTest, DefaultsOfEachProgram) {
    for (const ProgramKind kind : {ProgramKind::LinuxDesktop, ProgramKind::WindowsDesktop}) {
        const auto parsed = parse(kind, {});
        // ASSERT ends the test here; going on would make std::get throw std::bad_variant_access on
        // a UsageError.
        ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
        const auto& options = std::get<ProgramOptions>(parsed);
        EXPECT_FALSE(options.DataFolder);
        // The Linux program always runs on the simulated room; dorvane.exe on the real one.
        EXPECT_EQ(options.Simulated, kind == ProgramKind::LinuxDesktop);
        EXPECT_EQ(options.Speed, 1.0);
        // Zero means no seed was chosen: runSeed answers it with a fresh number at each call, but
        // passes a given 7 through.
        EXPECT_EQ(options.Seed, 0u);
        EXPECT_EQ(options.Tables, 3);
        EXPECT_FALSE(options.NoClient);
        EXPECT_FALSE(options.Script);
        EXPECT_EQ(options.Hands, 10);
        EXPECT_FALSE(options.ScreenshotFolder);
    }
}

TEST(ProgramOptionsTest, EveryOptionReachesItsField) {
    // The closing file.txt belongs to no option and must not make the parse fail. 24 is the
    // highest table count taken here, as 25 is refused below, and --hands is accepted because
    // --script stands beside it.
    const auto onLinux = parse(ProgramKind::LinuxDesktop,
                               {"--data", "/tmp/d", "--speed", "2.5", "--seed", "42", "--tables",
                                "24", "--no-client", "--script", "--hands", "7", "file.txt"});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(onLinux));
    const auto& options = std::get<ProgramOptions>(onLinux);
    EXPECT_EQ(options.DataFolder, std::filesystem::path("/tmp/d"));
    // Exact equality is sound for this double, since 2.5 has an exact binary form.
    EXPECT_EQ(options.Speed, 2.5);
    EXPECT_EQ(options.Seed, 42u);
    EXPECT_EQ(options.Tables, 24);
    EXPECT_TRUE(options.NoClient);
    EXPECT_TRUE(options.Script);
    EXPECT_EQ(options.Hands, 7);

    // --simulated has to be present, because --tables and --screenshots are refused without it on
    // this program. 16 is the last count accepted; 17 is a refused case below.
    const auto onWindows = parse(ProgramKind::WindowsDesktop,
                                 {"--simulated", "--tables", "16", "--screenshots", "shots"});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(onWindows));
    EXPECT_TRUE(std::get<ProgramOptions>(onWindows).Simulated);
    EXPECT_EQ(std::get<ProgramOptions>(onWindows).Tables, 16);
    EXPECT_EQ(std::get<ProgramOptions>(onWindows).ScreenshotFolder, std::filesystem::path("shots"));
}

TEST(ProgramOptionsTest, BadCommandLinesGiveTheUsageAndCodeTwo) {
    struct Case {
        ProgramKind Kind;
        std::vector<std::string> Arguments;
        // Matched as a substring, so the rest of the wording is free to change.
        std::string Says; // part of what was wrong
    };
    // The rows with a bad number on Windows carry --simulated, so that the number is the one thing
    // wrong with them. Likewise --hands 0 comes with --script, while --hands 5 without it is
    // refused for the missing option.
    const std::vector<Case> cases = {
        {ProgramKind::LinuxDesktop, {"--no-such-option"}, "--no-such-option"},
        {ProgramKind::LinuxDesktop, {"--tables", "0"}, "--tables"},
        {ProgramKind::LinuxDesktop, {"--tables", "25"}, "--tables"},
        {ProgramKind::LinuxDesktop, {"--speed", "0.05"}, "--speed"},
        {ProgramKind::LinuxDesktop, {"--speed", "fast"}, "--speed"},
        // Every comparison with NaN is false: a plain range check lets it through.
        {ProgramKind::LinuxDesktop, {"--speed", "nan"}, "--speed"},
        {ProgramKind::LinuxDesktop, {"--speed", "-nan"}, "--speed"},
        {ProgramKind::LinuxDesktop, {"--speed", "inf"}, "--speed"},
        {ProgramKind::WindowsDesktop, {"--simulated", "--speed", "NaN"}, "--speed"},
        {ProgramKind::LinuxDesktop, {"--hands", "5"}, "--script"},
        {ProgramKind::LinuxDesktop, {"--script", "--hands", "0"}, "--hands"},
        {ProgramKind::LinuxDesktop, {"--data"}, "--data"},
        {ProgramKind::LinuxDesktop, {"--script", "--screenshots", "d"}, "cannot be combined"},
        {ProgramKind::LinuxDesktop, {"--simulated"}, "--simulated"},
        {ProgramKind::WindowsDesktop, {"--no-client"}, "--no-client"},
        {ProgramKind::WindowsDesktop, {"--simulated", "--tables", "17"}, "--tables"},
        // The simulated room's options mean nothing on the real desktop.
        {ProgramKind::WindowsDesktop, {"--script"}, "--simulated"},
        {ProgramKind::WindowsDesktop, {"--tables", "2"}, "--simulated"},
        {ProgramKind::WindowsDesktop, {"--screenshots", "d"}, "--simulated"},
        {ProgramKind::WindowsDesktop, {"--seed", "1"}, "--simulated"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.Kind, c.Arguments);
        // A row that parses after all ends the whole loop, so the rows after it are not tried in
        // that run.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << joined(c.Arguments);
        const auto& usage = std::get<UsageError>(parsed);
        // A refusal and a request for help come back as the same type; this flag and the exit
        // code, 2 against 0, tell them apart.
        EXPECT_FALSE(usage.Help);
        EXPECT_EQ(usageExitCode(usage), 2);
        EXPECT_THAT(usage.Message, HasSubstr(c.Says)) << joined(c.Arguments);
        // The usage follows what was wrong.
        EXPECT_THAT(usage.Message, HasSubstr("Usage: dorvane")) << joined(c.Arguments);
    }
}

// Help must list what the program's own parser accepts: --simulated is refused on Linux and
// --no-client on Windows, so each is absent from that program's text.
TEST(ProgramOptionsTest, HelpIsTheUsageWithCodeZeroAndEachProgramsOwnOptions) {
    const auto onLinux = parse(ProgramKind::LinuxDesktop, {"--help"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(onLinux));
    EXPECT_TRUE(std::get<UsageError>(onLinux).Help);
    EXPECT_EQ(usageExitCode(std::get<UsageError>(onLinux)), 0);
    EXPECT_THAT(std::get<UsageError>(onLinux).Message, HasSubstr("--no-client"));
    EXPECT_THAT(std::get<UsageError>(onLinux).Message, Not(HasSubstr("--simulated")));

    const auto onWindows = parse(ProgramKind::WindowsDesktop, {"--help"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(onWindows));
    EXPECT_EQ(usageExitCode(std::get<UsageError>(onWindows)), 0);
    EXPECT_THAT(std::get<UsageError>(onWindows).Message, HasSubstr("--simulated"));
    EXPECT_THAT(std::get<UsageError>(onWindows).Message, Not(HasSubstr("--no-client")));
}

} // namespace
