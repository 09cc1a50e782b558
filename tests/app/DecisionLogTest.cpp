// Tests of the decision log and the session statistics kept from the same decisions.
#include "app/DecisionLog.h"
#include "app/SessionReport.h"
#include "app/SessionStatistics.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 15 December 2026, 09:41:07.250 UTC.
const auto kWhen = std::chrono::system_clock::time_point{1797327667250ms};

// Builds the one sample decision that the tests vary. The cards, rank and strength are fixed, so
// the expected texts further down ("9s 5d", "120/169", "1.40 s") all follow from the values set
// here.
Decision decision(const std::string& table, DecisionAction action, KeepReason reason,
                  std::int64_t latency = 0, const std::string& hand = "41") {
    Decision d;
    d.Table = table;
    d.HandNumber = hand;
    d.HoleCards = "9s 5d";
    d.Rank = 120;
    d.Strength = 29.59L;
    d.Reason = reason;
    d.Action = action;
    // An alert gets a delay of 0 and every other action 1400 ms, None included. The last decisions
    // table is expected to show these as an empty cell and as "1.40 s".
    d.ResponseDelayMs = action == DecisionAction::Alert ? 0 : 1400;
    d.LatencyMs = latency;
    // Only a decision without an action carries a reason text. It comes back as "none: cancelled"
    // in the table, and a test that needs another reason overwrites it.
    if (action == DecisionAction::None) {
        d.NoActionReason = "cancelled";
    }
    return d;
}

// Reads a file as lines without their newline, so a line's size here is one byte less than it
// takes on disk. A file that cannot be opened gives an empty vector, not an error.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each line is parsed back and checked key by key, so the order of the keys and the spacing don't
// matter.
TEST(DecisionLogTest, EachDecisionIsOneJsonLine) {
    struct Case {
        DecisionAction Action;
        KeepReason Reason;
        const char* Verdict;
        const char* Rule;
        const char* ActionName;
    };
    // The five keep reasons and the four actions each appear at least once. Rejected is expected
    // to give the rule "none", whatever the action was.
    const Case cases[] = {
        {DecisionAction::Check, KeepReason::Rejected, "rejected", "none", "check"},
        {DecisionAction::Fold, KeepReason::Rejected, "rejected", "none", "fold"},
        {DecisionAction::Alert, KeepReason::Strength, "kept", "strength", "alert"},
        {DecisionAction::Alert, KeepReason::Suited, "kept", "suited", "alert"},
        {DecisionAction::Alert, KeepReason::Connectors, "kept", "connectors", "alert"},
        {DecisionAction::Alert, KeepReason::PocketPairs, "kept", "pocket pairs", "alert"},
        {DecisionAction::None, KeepReason::Rejected, "rejected", "none", "none"},
    };
    for (const Case& c : cases) {
        // The quotes in the table title must be escaped in the line. Unescaped, they would end the
        // string early and the parse would throw.
        const auto line = nlohmann::json::parse(
            decisionLogLine(decision("T \"1\"", c.Action, c.Reason, 900), kWhen));
        EXPECT_EQ(line["time"], "2026-12-15T09:41:07.250Z");
        EXPECT_EQ(line["table"], "T \"1\"");
        EXPECT_EQ(line["hand"], "41");
        EXPECT_EQ(line["cards"], "9s 5d");
        EXPECT_EQ(line["rank"], 120);
        // Strength is set as a long double while JSON is read back as a double, so the comparison
        // allows for rounding.
        EXPECT_DOUBLE_EQ(line["strength"].get<double>(), 29.59);
        EXPECT_EQ(line["verdict"], c.Verdict) << c.ActionName;
        EXPECT_EQ(line["rule"], c.Rule) << c.ActionName;
        EXPECT_EQ(line["action"], c.ActionName);
        // The key "why" has to be missing, not just empty, for a decision that did act.
        EXPECT_EQ(line.contains("why"), c.Action == DecisionAction::None);
        EXPECT_EQ(line["latencyMs"], 900);
    }
    // A title that is not UTF-8 still gives a line.
    EXPECT_NO_THROW(nlohmann::json::parse(
        decisionLogLine(decision("\xff\xfe", DecisionAction::Fold, KeepReason::Rejected), kWhen)));
}

// Ten lines at about three a file make files 1 to 4 holding 3, 3, 3 and 1 lines. With three files
// kept, both older sessions' files and this session's file 1 must be gone, which leaves files 2, 3
// and 4.
TEST(DecisionLogTest, WritesTheSessionsLinesAndStartsANewFileAtTheCap) {
    TemporaryFolder folder;
    const fs::path logs = folder.Path() / "logs";
    // An older session's files, the oldest of which the cap removes.
    fs::create_directories(logs);
    for (const char* old :
         {"decisions-20261101-080000-1.jsonl", "decisions-20261201-080000-1.jsonl"}) {
        std::ofstream(logs / old) << "{}\n";
    }
    // This name doesn't have the form of a log file, so it must outlive the cap and must not count
    // towards the three.
    std::ofstream(logs / "notes.txt") << "mine\n";
    std::vector<std::string> failures;
    {
        // The callback holds a reference to the failures list, so the list is declared first and
        // outlives the log. The inner block ends the log before the folder is listed.
        DecisionLog log(
            logs, kWhen, [&](const std::string& m) { failures.push_back(m); },
            DecisionLogLimits{600, 3, 1000});
        for (int i = 0; i < 10; ++i) {
            log.Record(
                decision("Table " + std::to_string(i), DecisionAction::Fold, KeepReason::Rejected));
            // Flushing after every Record means no more than one line is waiting when the size
            // limit is applied.
            log.Flush();
        }
    }
    EXPECT_TRUE(failures.empty());
    std::vector<std::string> files;
    int lines = 0;
    for (const auto& entry : fs::directory_iterator(logs)) {
        files.push_back(entry.path().filename().string());
        // Calling rfind with position 0 tests for a prefix. It picks out this session's files by
        // their date and passes over the older ones.
        if (entry.path().extension() == ".jsonl" &&
            entry.path().filename().string().rfind("decisions-20261215", 0) == 0) {
            EXPECT_LE(fs::file_size(entry.path()), 600u) << entry.path();
            for (const std::string& line : linesOf(entry.path())) {
                EXPECT_EQ(nlohmann::json::parse(line)["action"], "fold");
                ++lines;
            }
        }
    }
    // A directory iterator gives no set order. Sorted by name, the session's files differ only in
    // the final digit and so stand in number order, with "notes.txt" after them because "d" comes
    // before "n".
    std::sort(files.begin(), files.end());
    // About 200 bytes a line: three lines a file; the cap keeps the three newest files and
    // leaves what is not a log alone. The session's files share one random part.
    ASSERT_EQ(files.size(), 4u);
    // Group 1 is the random part and group 2 the file number. The class [234] already rules out
    // file 1, which the cap should have removed.
    const std::regex name("decisions-20261215-094107-([0-9a-f]{16})-([234])\\.jsonl");
    std::smatch first;
    // The first file's random part becomes the reference that the loop compares with every other
    // file.
    ASSERT_TRUE(std::regex_match(files[0], first, name)) << files[0];
    for (int i = 0; i < 3; ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(files[i], match, name)) << files[i];
        EXPECT_EQ(match[1], first[1]);
        // Index 0 is file 2, index 1 is file 3 and index 2 is file 4.
        EXPECT_EQ(match[2], std::to_string(i + 2));
    }
    EXPECT_EQ(files[3], "notes.txt");
    // Three files of 3, 3 and 1 lines would give seven. The bound is kept loose so that a somewhat
    // longer or shorter line doesn't break the test.
    EXPECT_GE(lines, 3);
}

// The limits are worked out from the real length of a line, so the test keeps hitting the exact
// boundary when the line format changes.
TEST(DecisionLogTest, AFileHoldsLinesUpToItsSizeExactlyAndNotAByteMore) {
    // Every line of the same decision has one length (the time is written at a fixed width).
    const Decision same = decision("Table 1", DecisionAction::Fold, KeepReason::Rejected);
    // The added 1 is the newline, which counts towards the file's size but is not part of the
    // returned text.
    const std::uintmax_t lineBytes = decisionLogLine(same, kWhen).size() + 1;
    // LinesPerFile lists the expected line counts in order of file number, so {2, 2} means files 1
    // and 2 with two lines each.
    const struct {
        std::uintmax_t MaxFileBytes;
        std::vector<int> LinesPerFile;
    } cases[] = {
        {2 * lineBytes - 1, {1, 1, 1, 1}},
        {2 * lineBytes, {2, 2}}, // two lines fill the file to its size exactly
        {2 * lineBytes + 1, {2, 2}},
        {lineBytes - 1, {1, 1, 1, 1}}, // a line longer than the size still gets a file
    };
    // With lines of 200 bytes, a limit of 399 would leave each of the four lines alone, since a
    // second would reach 400. Limits of 400 and 401 both let two lines in.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.MaxFileBytes) + " bytes a file");
        TemporaryFolder folder;
        const fs::path logs = folder.Path() / "logs";
        {
            // Ten files may be kept and at most four are made, so no file is removed before its
            // lines are counted.
            DecisionLog log(
                logs, kWhen, [](const std::string&) {}, DecisionLogLimits{c.MaxFileBytes, 10, 100});
            for (int i = 0; i < 4; ++i) {
                log.Record(same);
                log.Flush();
            }
        }
        // Keyed by the number itself, the map puts the files in numeric order, whatever order the
        // directory listing has.
        std::map<int, int> linesByNumber;
        // The greedy ".*" runs to the last hyphen, so the group holds only the file number and not
        // the time or the random part.
        const std::regex name("decisions-.*-([0-9]+)\\.jsonl");
        for (const auto& entry : fs::directory_iterator(logs)) {
            const std::string file = entry.path().filename().string();
            std::smatch match;
            ASSERT_TRUE(std::regex_match(file, match, name)) << file;
            linesByNumber[std::stoi(match[1])] = static_cast<int>(linesOf(entry.path()).size());
        }
        std::vector<int> linesPerFile;
        for (const auto& [number, count] : linesByNumber) {
            linesPerFile.push_back(count);
        }
        // Comparing whole vectors checks the number of files and how full each one is in a single
        // step.
        EXPECT_EQ(linesPerFile, c.LinesPerFile);
    }
}

// Modes are compared exactly, so one extra bit for the group or for others fails the test. The
// folders must come out as 0700 and the files as 0600.
TEST(DecisionLogTest, TheFolderAndItsFilesAreTheUsersAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no owner/other mode bits";
#else
    TemporaryFolder folder;
    // Neither "data" nor "logs" exists yet, so the log has to create two levels, and the mode of
    // both is checked.
    const fs::path logs = folder.Path() / "data" / "logs";
    {
        DecisionLog log(
            logs, kWhen, [](const std::string&) {}, DecisionLogLimits{300, 5, 100});
        // Two lines of about 200 bytes: the second starts the session's next file.
        for (int i = 0; i < 2; ++i) {
            log.Record(decision("T", DecisionAction::Fold, KeepReason::Rejected));
            log.Flush();
        }
    }
    // The mask keeps the permission bits together with set-id and sticky, so a stray one of those
    // would show up too.
    const auto mode = [](const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    };
    EXPECT_EQ(mode(folder.Path() / "data"), fs::perms::owner_all);
    EXPECT_EQ(mode(logs), fs::perms::owner_all);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(logs)) {
        EXPECT_EQ(mode(entry.path()), fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
        ++files;
    }
    // Two files prove that the mode was also checked on one opened later in the session, not just
    // on the first.
    EXPECT_EQ(files, 2);
#endif
}

// Five decisions are recorded but one message is expected, so the first failure has to switch the
// log off for good instead of being reported again for each line.
TEST(DecisionLogTest, AnUnwritableFolderSwitchesTheLogOffWithOneMessage) {
    TemporaryFolder folder;
    const fs::path blocked = folder.Path() / "logs";
    // A regular file takes the folder's name, so the folder can't be created. This works even for
    // root, whom permission bits would not stop.
    std::ofstream(blocked) << "a file where the folder should be";
    std::vector<std::string> failures;
    DecisionLog log(blocked, kWhen, [&](const std::string& m) { failures.push_back(m); });
    for (int i = 0; i < 5; ++i) {
        log.Record(decision("T", DecisionAction::Check, KeepReason::Rejected));
        log.Flush();
    }
    // This one is an ASSERT because the next line reads element 0, which an empty list doesn't
    // have.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("The decision log is off: unable to write to "), std::string::npos);
    EXPECT_FALSE(log.Enabled());
}

// Two sessions started in the same second get names nobody could have planted beforehand.
TEST(DecisionLogTest, NamesHoldAPartNobodyCanGuess) {
    TemporaryFolder folder;
    // Both logs get the same folder and the same start time, so the random part is all that can
    // make their names differ. The name can be asked for before anything has been recorded.
    DecisionLog first(folder.Path() / "logs", kWhen, [](const std::string&) {});
    DecisionLog second(folder.Path() / "logs", kWhen, [](const std::string&) {});
    EXPECT_NE(first.currentFile(), second.currentFile());
    EXPECT_EQ(first.currentFile().filename().string().rfind("decisions-20261215-094107-", 0), 0u);
}

#ifndef _WIN32
// A link planted under the file's name is refused, not written through: the cards never
// reach the file it points to, and the log goes off with one message.
TEST(DecisionLogTest, ALinkPlantedAtTheFilesNameIsNotFollowed) {
    TemporaryFolder folder;
    const fs::path logs = folder.Path() / "logs";
    fs::create_directories(logs);
    // The mode is set explicitly so that the folder itself passes the log's checks whatever the
    // umask is. Otherwise the message might be about the folder and the link would go untested.
    fs::permissions(logs, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path target = folder.Path() / "attackers-file";
    std::ofstream(target) << "before\n";
    std::vector<std::string> failures;
    // The log has to exist before the link does, because the random part of the file's name is
    // known only from currentFile(). The link is in place before the first Record.
    DecisionLog log(logs, kWhen, [&](const std::string& m) { failures.push_back(m); });
    fs::create_symlink(target, log.currentFile());
    for (int i = 0; i < 3; ++i) {
        log.Record(decision("T", DecisionAction::Fold, KeepReason::Rejected));
        log.Flush();
    }
    EXPECT_EQ(linesOf(target), std::vector<std::string>{"before"});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("unable to write to"), std::string::npos);
    EXPECT_FALSE(log.Enabled());
}

// A logs folder that could lead the files elsewhere or let others at them is not used: one
// message, nothing written there, and Record keeps returning at once for the monitors.
TEST(DecisionLogTest, AFolderThatIsALinkOrNotTheUsersOwnIsRefused) {
    // Giving a folder to another user takes privileges, so this decides whether the last case can
    // run.
    const bool root = ::geteuid() == 0;
    // Said is the end of the expected message, after the folder's path. Make puts the folder into
    // the state to be refused, and only the link case uses its second argument.
    const struct {
        const char* Name;
        const char* Said;
        std::function<void(const fs::path& logs, const fs::path& elsewhere)> Make;
    } cases[] = {
        {"a link to another folder", "is a link",
         [](const fs::path& logs, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere, logs);
         }},
        {"writable by everyone", "can be written by other users",
         [](const fs::path& logs, const fs::path&) {
             fs::create_directory(logs);
             // Creating a folder is subject to the umask, so the wide mode is set afterwards with
             // replace to be sure it takes effect.
             fs::permissions(logs, fs::perms::all, fs::perm_options::replace);
         }},
        {"another user's", "belongs to another user",
         [](const fs::path& logs, const fs::path&) {
             fs::create_directory(logs);
             // The mode is made private so that ownership is the only ground left for refusing the
             // folder.
             fs::permissions(logs, fs::perms::owner_all, fs::perm_options::replace);
             // A failed ASSERT leaves only this lambda, not the test around it. It can stand here
             // because the lambda returns void.
             ASSERT_EQ(::chown(logs.c_str(), 65534, 65534), 0);
         }},
    };
    for (const auto& c : cases) {
        if (std::string(c.Said) == "belongs to another user" && !root) {
            continue; // only a privileged runner can give a folder to another user
        }
        TemporaryFolder folder;
        const fs::path logs = folder.Path() / "logs";
        const fs::path elsewhere = folder.Path() / "shared";
        fs::create_directories(elsewhere);
        c.Make(logs, elsewhere);
        std::vector<std::string> failures;
        {
            DecisionLog log(logs, kWhen, [&](const std::string& m) { failures.push_back(m); });
            for (int i = 0; i < 3; ++i) {
                log.Record(decision("T", DecisionAction::Fold, KeepReason::Rejected));
                log.Flush();
            }
            EXPECT_FALSE(log.Enabled()) << c.Name;
        }
        ASSERT_EQ(failures.size(), 1u) << c.Name;
        EXPECT_EQ(failures[0], "The decision log is off: " + logs.string() + " " + c.Said)
            << c.Name;
        std::error_code error;
        // In the link case this is where the files would land if the link were followed.
        EXPECT_TRUE(fs::is_empty(elsewhere)) << c.Name;
        // For a link, is_empty would look at the folder it points to, which has just been checked.
        // The overload with an error code returns false on failure, so an unreadable folder fails
        // the check instead of throwing.
        if (!fs::is_symlink(logs)) {
            EXPECT_TRUE(fs::is_empty(logs, error)) << c.Name;
        }
    }
}
#endif

// Hands seen come from handDealt and the other counts from Record. SignMs is not set here, so the
// alert figures come from LatencyMs: 300 for A, 100 and 500 for B, and all three in the total.
TEST(SessionStatisticsTest, CountsPerTableAndInTotalWithAlertLatencies) {
    SessionStatistics statistics;
    for (int i = 0; i < 4; ++i) {
        statistics.handDealt("A");
    }
    statistics.handDealt("B");
    statistics.Record(decision("A", DecisionAction::Check, KeepReason::Rejected, 0, "41"));
    statistics.Record(decision("A", DecisionAction::Fold, KeepReason::Rejected, 0, "42"));
    // A decision without an action still counts as a rejected hand but as neither a check nor a
    // fold, which is why A shows 3 rejected with 1 checked and 1 folded.
    statistics.Record(decision("A", DecisionAction::None, KeepReason::Rejected, 0, "43"));
    statistics.Record(decision("A", DecisionAction::Alert, KeepReason::Strength, 300, "44"));
    // Hand 41 was also played at table A. It has to count separately here, or the total of kept
    // hands would not reach 3.
    statistics.Record(decision("B", DecisionAction::Alert, KeepReason::PocketPairs, 100, "41"));
    statistics.Record(decision("B", DecisionAction::Alert, KeepReason::Suited, 500, "42"));

    const SessionSnapshot snapshot = statistics.Snapshot();
    ASSERT_EQ(snapshot.Tables.size(), 2u);
    const TableStatistics& a = snapshot.Tables[0];
    EXPECT_EQ(a.Table, "A");
    EXPECT_EQ(a.HandsSeen, 4);
    EXPECT_EQ(a.Rejected, 3);
    EXPECT_EQ(a.AutoChecked, 1);
    EXPECT_EQ(a.AutoFolded, 1);
    EXPECT_EQ(a.Kept, 1);
    EXPECT_EQ(a.Alerts, 1);
    EXPECT_EQ(a.AlertLatencyMedianMs, 300);
    // By nearest rank, the median of 100 and 500 is the first value, as 50% of 2 is 1. The 95th
    // percentile rounds 1.9 up to 2 and gives 500.
    EXPECT_EQ(snapshot.Tables[1].AlertLatencyMedianMs, 100);
    EXPECT_EQ(snapshot.Tables[1].AlertLatencyP95Ms, 500);
    EXPECT_EQ(snapshot.Total.HandsSeen, 5);
    EXPECT_EQ(snapshot.Total.Kept, 3);
    EXPECT_EQ(snapshot.Total.Alerts, 3);
    EXPECT_EQ(snapshot.Total.AlertLatencyMedianMs, 300);
    EXPECT_EQ(snapshot.Total.AlertLatencyP95Ms, 500);
    ASSERT_EQ(snapshot.LastDecisions.size(), 6u);
    EXPECT_EQ(snapshot.LastDecisions.front().LatencyMs, 500); // newest first
}

// Hands 0 to 24 are recorded, so 0 to 4 drop out, 24 comes first and 5 last.
TEST(SessionStatisticsTest, KeepsTheLastTwentyDecisions) {
    SessionStatistics statistics;
    for (int i = 0; i < 25; ++i) {
        Decision d = decision("A", DecisionAction::Fold, KeepReason::Rejected);
        d.HandNumber = std::to_string(i);
        statistics.Record(d);
    }
    const auto last = statistics.Snapshot().LastDecisions;
    ASSERT_EQ(last.size(), 20u);
    EXPECT_EQ(last.front().HandNumber, "24");
    EXPECT_EQ(last.back().HandNumber, "5");
}

// A click the client did not take leaves the turn open, and a later pass decides on the same
// hand again: the hand counts once, the click that was taken once, and every decision is
// among the last ones.
TEST(SessionStatisticsTest, AHandDecidedAgainAfterAClickNotTakenCountsOnce) {
    struct Case {
        const char* Name;
        std::vector<DecisionAction> Actions; // the decisions on hand 41, in order
        int Checked;
    };
    // In the longest case hand 41 goes none, none, check, and hand 42 is then folded. That gives 2
    // rejected, 1 checked and 1 folded, but 4 entries among the last decisions.
    const Case cases[] = {
        {"taken at the second try", {DecisionAction::None, DecisionAction::Check}, 1},
        {"taken at the third try",
         {DecisionAction::None, DecisionAction::None, DecisionAction::Check},
         1},
        {"never taken", {DecisionAction::None, DecisionAction::None}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SessionStatistics statistics;
        statistics.handDealt("A");
        statistics.handDealt("A");
        for (const DecisionAction action : c.Actions) {
            Decision d = decision("A", action, KeepReason::Rejected);
            // The helper's "cancelled" is replaced by the reason this test is about, a client that
            // didn't respond to the click.
            if (action == DecisionAction::None) {
                d.NoActionReason = kNoActionClientNotResponding;
            }
            statistics.Record(d);
        }
        // A second hand shows that counting goes on after the repeats, and it matches the second
        // of the two hands dealt above.
        statistics.Record(decision("A", DecisionAction::Fold, KeepReason::Rejected, 0, "42"));

        const SessionSnapshot snapshot = statistics.Snapshot();
        const TableStatistics& a = snapshot.Tables.at(0);
        EXPECT_EQ(a.HandsSeen, 2);
        EXPECT_EQ(a.Rejected, 2);
        EXPECT_EQ(a.AutoChecked, c.Checked);
        EXPECT_EQ(a.AutoFolded, 1);
        EXPECT_EQ(snapshot.Total.Rejected, 2);
        EXPECT_EQ(snapshot.LastDecisions.size(), c.Actions.size() + 1);
    }
}

// The rank is the percentage of the count, rounded up, and the value at that rank is taken without
// averaging. For 20 values, 95% gives rank 19, hence 190; for four values, 3.8 becomes 4. An empty
// list gives -1, and {3, 1, 2} shows that the input need not be sorted.
TEST(SessionStatisticsTest, NearestRankPercentiles) {
    struct Case {
        std::vector<std::int64_t> values;
        double Percent;
        std::int64_t Expected;
    };
    const Case cases[] = {
        {{}, 50, -1},
        {{7}, 95, 7},
        {{3, 1, 2}, 50, 2},
        {{1, 2, 3, 4}, 50, 2},
        {{1, 2, 3, 4}, 95, 4},
        {{10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
          110, 120, 130, 140, 150, 160, 170, 180, 190, 200},
         95,
         190},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestRankPercentile(c.values, c.Percent), c.Expected) << c.Percent;
    }
}

// An alert tells apart the time to its first sign and the time until its table came to the
// front; a table whose turn ended while others were in front never came there.
TEST(DecisionLogTest, AnAlertLineHasItsSignAndItsFrontApart) {
    // Front is a JSON value and not a number, so that one comparison covers both a time and null.
    struct Case {
        std::int64_t FrontMs;
        int Ahead;
        nlohmann::json Front;
    };
    // A FrontMs of -1 stands for a table that never came to the front. Its key is still written,
    // with null as the value.
    for (const Case& c : {Case{120, 0, 120}, Case{4300, 2, 4300}, Case{-1, 1, nullptr}}) {
        // Latency 160 and sign 110 differ on purpose, so a line that mixed up the two would fail.
        Decision d = decision("T", DecisionAction::Alert, KeepReason::Strength, 160);
        d.SignMs = 110;
        d.FrontMs = c.FrontMs;
        d.TablesAhead = c.Ahead;
        const auto line = nlohmann::json::parse(decisionLogLine(d, kWhen));
        EXPECT_EQ(line["latencyMs"], 160);
        EXPECT_EQ(line["signMs"], 110);
        EXPECT_EQ(line["frontMs"], c.Front) << c.FrontMs;
        EXPECT_EQ(line["ahead"], c.Ahead);
    }
    // A click's line is as it was.
    const auto fold = nlohmann::json::parse(
        decisionLogLine(decision("T", DecisionAction::Fold, KeepReason::Rejected, 900), kWhen));
    // On a line that is not an alert the keys are absent altogether, unlike the null of an alert
    // that never reached the front.
    EXPECT_FALSE(fold.contains("signMs"));
    EXPECT_FALSE(fold.contains("frontMs"));
}

// The figures' alert latency is to the first sign; the time to the front is counted apart, of
// the alerts whose table came to the front.
TEST(SessionReportTest, TheFiguresTellTheSignAndTheFrontApart) {
    // The signs 100, 120 and 140 have the median 120. Of the fronts only 100 and 2500 count, which
    // gives a median of 100 and a 95th percentile of 2500; counting the -1 as well would shift the
    // median.
    SessionStatistics statistics;
    for (const auto& [sign, front] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{100, 100}, {120, 2500}, {140, -1}}) {
        // The latency is set 40 ms above the sign, so a figure taken from the wrong field would
        // read 160 instead of 120.
        Decision d = decision("A", DecisionAction::Alert, KeepReason::Strength, sign + 40);
        d.SignMs = sign;
        d.FrontMs = front;
        statistics.Record(d);
    }
    const SessionSnapshot snapshot = statistics.Snapshot();
    EXPECT_EQ(snapshot.Total.AlertLatencyMedianMs, 120);
    EXPECT_EQ(snapshot.Total.FrontLatencyMedianMs, 100);
    EXPECT_EQ(snapshot.Total.FrontLatencyP95Ms, 2500);
    const TextTable figures = sessionFiguresTable(snapshot, NumberFormat{'.'});
    ASSERT_EQ(figures.Headers.size(), 11u);
    EXPECT_EQ(figures.Headers[9], "Front median");
    EXPECT_EQ(figures.Rows[0][7], "0.12 s");
    EXPECT_EQ(figures.Rows[0][9], "0.10 s");
    EXPECT_EQ(figures.Rows[0][10], "2.50 s");
    const TextTable last = lastDecisionsTable(snapshot, NumberFormat{'.'});
    // Rows run newest first, so row 0 is the alert with sign 140 and no front, and row 1 the one
    // with front 2500. The cell shows the sign's 0.14 s, not the latency of 180 ms.
    EXPECT_EQ(last.Rows[0][7], "0.14 s");
    EXPECT_EQ(last.Rows[0][8], "");
    EXPECT_EQ(last.Rows[1][8], "2.50 s");
}

} // namespace

namespace {

TEST(SessionReportTest, TablesShowTheFiguresAndTheLastDecisionsAsText) {
    SessionStatistics statistics;
    statistics.handDealt("A");
    statistics.handDealt("A");
    // This latency of 1450 ms belongs to a fold and must stay out of the alert figures, where the
    // median and the 95th percentile both come from the single alert's 320 ms.
    statistics.Record(decision("A", DecisionAction::Fold, KeepReason::Rejected, 1450, "41"));
    statistics.Record(decision("A", DecisionAction::Alert, KeepReason::Connectors, 320, "42"));
    statistics.Record(decision("A", DecisionAction::None, KeepReason::Rejected, 0, "43"));
    const SessionSnapshot snapshot = statistics.Snapshot();

    // The same snapshot is shown here with a comma and further down with a point, so the separator
    // must come from the format passed in.
    const TextTable figures = sessionFiguresTable(snapshot, NumberFormat{','});
    ASSERT_EQ(figures.Rows.size(), 2u);
    const std::vector<std::string> a = {"A", "2",      "2",      "0", "1", "1",
                                        "1", "0,32 s", "0,32 s", "",  ""};
    EXPECT_EQ(figures.Rows[0], a);
    EXPECT_EQ(figures.Rows[1].front(), "Total");
    // The total row must have a cell for every header, even where a figure is empty.
    EXPECT_EQ(figures.Rows[1].size(), figures.Headers.size());

    const TextTable last = lastDecisionsTable(snapshot, NumberFormat{'.'});
    ASSERT_EQ(last.Rows.size(), 3u);
    // A latency of 0 is shown as an empty cell, while the delay of 1400 ms still appears although
    // nothing was done. For the alert below it is the delay of 0 that stays empty.
    const std::vector<std::string> none = {
        "A", "43", "9s 5d", "120/169", "rejected", "none: cancelled", "1.40 s", "", ""};
    const std::vector<std::string> alert = {"A",     "42", "9s 5d",  "120/169", "kept (connectors)",
                                            "alert", "",   "0.32 s", ""};
    const std::vector<std::string> fold = {"A",    "41",     "9s 5d",  "120/169", "rejected",
                                           "fold", "1.40 s", "1.45 s", ""};
    EXPECT_EQ(last.Rows[0], none);
    EXPECT_EQ(last.Rows[1], alert);
    EXPECT_EQ(last.Rows[2], fold);
}

} // namespace
