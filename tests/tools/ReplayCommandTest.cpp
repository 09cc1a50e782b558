// The dorvane-replay command line: one JSON line per readable snapshot, the options, and
// the error exits (no snapshot, unknown option, unreadable snapshot or settings file).
#include "ReplayCommand.h"

#include "monitor/PlaySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the replay command in-process on recorded chat pages and checks its exit code, JSON output
// and error text. Each test goes through the fixture's run(), which builds an argument vector,
// captures both streams and parses the output line by line. Play settings are shared by the whole
// process, so the fixture saves them before each test and puts them back afterwards.
const std::filesystem::path kMansionData = std::filesystem::path(DORVANE_TEST_DATA) / "mansion";

struct CommandRun {
    int code;
    std::vector<nlohmann::json> lines;
    std::string out;
    std::string err;
};

class ReplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = currentPlaySettings(); }
    void TearDown() override { replacePlaySettings(m_saved); }

    // Takes the arguments by value because it puts the program name in front of them as argv[0];
    // the caller's list stays as it was, so tests can still name the option in args[0].
    static CommandRun run(std::vector<std::string> args) {
        args.insert(args.begin(), "dorvane-replay");
        std::vector<const char*> argv;
        // By reference, and only after the insert: argv holds pointers into these strings, so a
        // loop copy or a later change to args would leave them dangling.
        for (const auto& a : args) {
            argv.push_back(a.c_str());
        }
        std::ostringstream out;
        std::ostringstream err;
        const int code = runReplayCommand(static_cast<int>(argv.size()), argv.data(), out, err);
        CommandRun result{code, {}, out.str(), err.str()};
        std::istringstream lines(result.out);
        // Empty output gives no lines. Text that is not JSON makes parse throw, which fails the
        // test that called run().
        for (std::string line; std::getline(lines, line);) {
            result.lines.push_back(nlohmann::json::parse(line));
        }
        return result;
    }

    static std::string page(const std::string& session, const std::string& name) {
        return (kMansionData / session / name).string();
    }

    PlaySettings m_saved;
};

TEST_F(ReplayCommandTest, OneLinePerSnapshotInOrder) {
    const CommandRun r = run({"--nick", "bob", page("session2", "01.html"),
                              page("session2", "02.html"), page("session2", "03.html")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0]["hand"], "777002");
    EXPECT_EQ(r.lines[0]["phase"], "River");
    EXPECT_EQ(r.lines[1]["hand"], "777003");
    // Without hole cards there is no rating, and the key is still written, with null as its value.
    EXPECT_EQ(r.lines[1]["rank"], nullptr);
    EXPECT_EQ(r.lines[1]["keep"], nullptr);
    EXPECT_EQ(r.lines[2]["hole"], nlohmann::json::array({"9c", "5c"}));
    EXPECT_EQ(r.lines[2]["rank"], 88);
    EXPECT_EQ(r.lines[2]["keep"], false);
    // Exactly the eleven keys, in this order.
    EXPECT_EQ(r.lines[2].size(), 11u);
    // The order is checked on the raw text, because nlohmann::json sorts an object's keys when it
    // parses them.
    const std::string firstLine = r.out.substr(0, r.out.find('\n'));
    std::size_t previous = 0;
    for (const char* key : {"hand", "phase", "hole", "board", "inHand", "folded", "status", "rank",
                            "strength", "keep", "acts"}) {
        // The quotes and the colon make this match a whole key: "rank": is found, but not the same
        // word inside a value.
        const std::size_t at = firstLine.find('"' + std::string(key) + "\":");
        // Has to stop the test here: npos is the largest size_t, so a missing key would pass the
        // order check below.
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, previous) << key;
        previous = at;
    }
}

TEST_F(ReplayCommandTest, NoSnapshotShowsUsage) {
    // Both an empty command line and one with a valid option but no page count as having no
    // snapshot.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--nick", "bob"}}) {
        const CommandRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: dorvane-replay"), std::string::npos) << r.err;
    }
}

TEST_F(ReplayCommandTest, BadOptionsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--colour", page("session2", "01.html")},
        {"--nick"},
    };
    // An unknown option is refused even with a readable page after it, and an option without its
    // value is refused too; neither prints any JSON.
    for (const auto& args : cases) {
        const CommandRun r = run(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << r.err;
    }
}

TEST_F(ReplayCommandTest, NicknameIsTakenAsUtf8AndFoundInTheWindows1252Page) {
    // "DEALER: José folds" is on pass 3 of session 3, in the page's code page.
    for (const std::string nick : {"Jos\xC3\xA9", "JOS\xC3\x89", "jos\xC3\xA9"}) {
        // The three spellings differ only in letter case, also in the accented letter (C3 A9 and
        // C3 89 in UTF-8), so the match must fold case beyond ASCII. Both pages go through one
        // run: the fold line is on the second, so only the second result is folded.
        const CommandRun r =
            run({"--nick", nick, page("session3", "02.html"), page("session3", "03.html")});
        EXPECT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << nick;
        EXPECT_EQ(r.lines[0]["folded"], false) << nick;
        EXPECT_EQ(r.lines[1]["folded"], true) << nick;
        EXPECT_EQ(r.lines[1]["status"], "150/169 - 11.83% - Folded") << nick;
    }
}

TEST_F(ReplayCommandTest, NicknameOutsideTheCodePageIsRefused) {
    struct Case {
        std::string Nick;
        std::string Message;
    };
    // The first name is valid UTF-8, C5 81 being U+0141, but has no place in the code page. The
    // second is the Windows-1252 form: its fourth byte, E9, opens a multi-byte UTF-8 sequence that
    // never follows. Bytes are counted from 1.
    const Case cases[] = {
        {"\xC5\x81ukasz",
         "dorvane-replay: --nick: the nickname cannot be used: it holds "
         "\"\xC5\x81\" (U+0141), a character outside the Windows-1252 code page\n"},
        {"Jos\xE9", "dorvane-replay: --nick: the nickname cannot be used: it is not valid UTF-8 "
                    "text (byte 4)\n"},
    };
    for (const auto& c : cases) {
        const CommandRun r = run({"--nick", c.Nick, page("session3", "03.html")});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.Message);
    }
}

TEST_F(ReplayCommandTest, UnreadableSnapshotIsNamedAndSkipped) {
    const std::string missing = (kMansionData / "session2" / "missing.html").string();
    // A path that exists but is a directory must be reported just like one that does not exist.
    const std::string folder = (kMansionData / "session2").string();
    const CommandRun r = run({"--nick", "bob", page("session2", "01.html"), missing, folder,
                              page("session2", "02.html")});
    // The exit code reports the failure although there is output, unlike the option errors, which
    // print no results.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot read snapshot file " + missing), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot read snapshot file " + folder), std::string::npos) << r.err;
    // The readable ones still ran, as successive passes of the same table.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0]["hand"], "777002");
    EXPECT_EQ(r.lines[1]["hand"], "777003");
    EXPECT_EQ(r.lines[1]["status"], "Not In Hand");
}

TEST_F(ReplayCommandTest, AppDataFolderOption) {
    // The folder decides which pictures are read as cards. With another one the page still gives
    // its line, but with an empty hole array and the user not in the hand.
    const CommandRun elsewhere =
        run({"--appdata", R"(D:\Elsewhere\)", page("session2", "01.html")});
    EXPECT_EQ(elsewhere.code, 0);
    ASSERT_EQ(elsewhere.lines.size(), 1u);
    EXPECT_EQ(elsewhere.lines[0]["hole"], nlohmann::json::array());
    EXPECT_EQ(elsewhere.lines[0]["status"], "Not In Hand");

    // The page's own folder, given without the trailing backslash, must still match.
    const CommandRun given =
        run({"--appdata", R"(C:\Documents and Settings\All Users\Application Data)",
             page("session2", "01.html")});
    ASSERT_EQ(given.lines.size(), 1u);
    EXPECT_EQ(given.lines[0]["hole"], nlohmann::json::array({"qs", "qd"}));
}

TEST_F(ReplayCommandTest, SettingsFileOption) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "dorvane_replay_command";
    std::filesystem::create_directories(folder);
    const auto strict = folder / "strict.ini";
    const auto broken = folder / "broken.ini";
    {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before the command reads them. Binary mode keeps the \r\n exactly as written.
        std::ofstream(strict, std::ios::binary) << "[Settings]\r\nMHS=99\r\n";
        std::ofstream(broken, std::ios::binary) << "[Settings]\r\nDPR=fast\r\n";
    }
    // Ace-king suited (98.22) is no longer kept at 99.
    const CommandRun r =
        run({"--nick", "dorvy", "--settings", strict.string(), page("session1", "09.html")});
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["keep"], false);
    EXPECT_EQ(r.lines[0]["status"], "4/169 - 98.22% - I'll play...");

    // A settings file named on the command line must exist; the command does not fall back to the
    // defaults.
    const CommandRun missing =
        run({"--settings", (folder / "none.ini").string(), page("session1", "09.html")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("none.ini"), std::string::npos) << missing.err;

    // Here the file exists, but DPR holds a word where a number belongs, and that too ends the run
    // before any output.
    const CommandRun unreadable = run({"--settings", broken.string(), page("session1", "09.html")});
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_NE(unreadable.err.find("broken.ini"), std::string::npos) << unreadable.err;
    std::filesystem::remove_all(folder);
}

} // namespace
