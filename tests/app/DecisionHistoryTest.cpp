// Tests of the history over the decision logs: reading the lines back (versions, damage),
// the filters and their totals, the CSV and "what would my settings do now".
#include "app/DecisionHistory.h"
#include "app/DecisionLog.h"
#include "app/HistoryCsv.h"
#include "app/HistoryQuery.h"
#include "app/HistoryReport.h"
#include "app/HistoryWhatIf.h"

#include "support/DefaultPlaySettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 15 December 2026, 09:41:07.250 UTC.
const auto kWhen = std::chrono::system_clock::time_point{1797327667250ms};

Decision decision(const std::string& table, const std::string& hand, const std::string& cards,
                  KeepReason reason, DecisionAction action) {
    Decision d;
    d.Table = table;
    d.HandNumber = hand;
    d.HoleCards = cards;
    d.Rank = 53;
    d.Strength = 69.23L;
    d.Reason = reason;
    d.Action = action;
    d.ResponseDelayMs = action == DecisionAction::Alert ? 0 : 1400;
    d.LatencyMs = 900;
    if (action == DecisionAction::Alert) {
        d.SignMs = 120;
        d.FrontMs = 300;
    }
    if (action == DecisionAction::None) {
        d.NoActionReason = "turn ended";
    }
    return d;
}

// A log line as the log writes it, on the given day of December 2026.
std::string line(int day, const Decision& d) {
    return decisionLogLine(d, kWhen + std::chrono::hours(24) * (day - 15));
}

TEST(DecisionHistoryTest, ReadsBackEveryFieldTheLogWrites) {
    Decision alert =
        decision("Table \"7\", NL", "41", "ks 6s", KeepReason::Strength, DecisionAction::Alert);
    alert.FrontMs = -1; // never came to the front: written as null
    Decision none = decision("Table 8", "42", "7h 2c", KeepReason::Rejected, DecisionAction::None);
    DecisionHistory history;
    readHistoryText(line(15, alert) + "\n" + line(16, none) + "\n", history);

    ASSERT_EQ(history.Decisions.size(), 2u);
    EXPECT_EQ(history.UnreadableLines + history.UnknownFormatLines, 0u);
    const HistoryDecision& a = history.Decisions[0];
    EXPECT_EQ(historyTimeText(a.TimeMs), "2026-12-15T09:41:07.250Z");
    EXPECT_EQ(history.TableName(a), "Table \"7\", NL");
    EXPECT_EQ(a.Hand, "41");
    EXPECT_EQ(a.Cards, "ks 6s");
    EXPECT_EQ(a.Rank, 53);
    EXPECT_DOUBLE_EQ(a.Strength, 69.23);
    EXPECT_TRUE(a.Kept);
    EXPECT_EQ(a.Rule, KeepReason::Strength);
    EXPECT_EQ(a.Action, DecisionAction::Alert);
    EXPECT_EQ(a.SignMs, 120);
    EXPECT_EQ(a.FrontMs, -1);
    EXPECT_EQ(a.LatencyMs, 900);
    const HistoryDecision& n = history.Decisions[1];
    EXPECT_EQ(historyTimeText(n.TimeMs), "2026-12-16T09:41:07.250Z");
    EXPECT_FALSE(n.Kept);
    EXPECT_EQ(n.Action, DecisionAction::None);
    EXPECT_EQ(n.Why, "turn ended");
    EXPECT_EQ(n.DelayMs, 1400);
}

TEST(DecisionHistoryTest, NewLinesCarryTheirFormat) {
    const std::string written =
        line(15, decision("T", "1", "as ad", KeepReason::Strength, DecisionAction::Alert));
    EXPECT_EQ(written.rfind("{\"v\":1,", 0), 0u) << written;
}

TEST(DecisionHistoryTest, SkipsAndCountsWhatItCannotRead) {
    const std::string v1 =
        R"({"time":"2026-12-15T09:41:07.250Z","table":"T","hand":"1","cards":"9s 5d","rank":120,)"
        R"("strength":29.59,"verdict":"rejected","rule":"none","action":"fold","delayMs":1400,)"
        R"("latencyMs":900})";
    struct Case {
        std::string Line;
        HistoryLine Expected;
    };
    const Case cases[] = {
        {v1, HistoryLine::Read}, // the first logs had no "v": format 1
        {"{\"v\":1," + v1.substr(1), HistoryLine::Read},
        {"{\"v\":1,\"extra\":\"later field\"," + v1.substr(1), HistoryLine::Read},
        {"{\"v\":2," + v1.substr(1), HistoryLine::UnknownFormat},
        {R"({"v":2,"whatever":[1,2]})", HistoryLine::UnknownFormat},
        {R"({"v":"1",)" + v1.substr(1), HistoryLine::UnknownFormat},
        {"{\"v\":1.5," + v1.substr(1), HistoryLine::UnknownFormat},
        {v1.substr(0, v1.size() - 10), HistoryLine::Unreadable}, // cut short by a crash
        {v1 + "x", HistoryLine::Unreadable},
        {"not json", HistoryLine::Unreadable},
        {"[1,2]", HistoryLine::Unreadable},
        {"{}", HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find("fold"), 4, "raise"), HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find("rejected"), 8, "kept"), HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find("120"), 3, "\"x\""), HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find("09:41"), 5, "29:41"), HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find("2026-12-15"), 10, "2026-02-30"), HistoryLine::Unreadable},
        {std::string(v1).replace(v1.find(R"("table":"T")"), 11, R"("table":"\q")"),
         HistoryLine::Unreadable},
        {"   \r", HistoryLine::Blank},
    };
    for (const Case& c : cases) {
        DecisionHistory history;
        EXPECT_EQ(readHistoryLine(c.Line, history), c.Expected) << c.Line;
        EXPECT_EQ(history.Decisions.size(), c.Expected == HistoryLine::Read ? 1u : 0u);
        EXPECT_EQ(history.UnknownFormatLines, c.Expected == HistoryLine::UnknownFormat ? 1u : 0u);
        EXPECT_EQ(history.UnreadableLines, c.Expected == HistoryLine::Unreadable ? 1u : 0u);
    }
}

TEST(DecisionHistoryTest, UndoesTheEscapesOfJsonStrings) {
    const std::string text =
        R"({"time":"2026-12-15T09:41:07.250Z","table":"a\"b\\c\/d\u00e9\ud83c\udca1\n",)"
        R"("cards":"9s 5d","verdict":"rejected","rule":"none","action":"check"})";
    DecisionHistory history;
    ASSERT_EQ(readHistoryLine(text, history), HistoryLine::Read);
    EXPECT_EQ(history.Tables[0], "a\"b\\c/d\xC3\xA9\xF0\x9F\x82\xA1\n");
}

TEST(DecisionHistoryTest, ReadsTheFolderInSessionOrderWithProgress) {
    const fs::path folder = fs::path(testing::TempDir()) / "history-folder";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    };
    write("decisions-20261216-000000-b-1.jsonl",
          line(16, decision("T", "3", "as ad", KeepReason::Strength, DecisionAction::Alert)) +
              "\r\n");
    write("decisions-20261215-000000-a-1.jsonl",
          line(15, decision("T", "1", "9s 5d", KeepReason::Rejected, DecisionAction::Fold)) +
              "\ngarbage\n" +
              line(15, decision("T", "2", "9s 5d", KeepReason::Rejected, DecisionAction::Check)));
    write("notes.txt", "not a log\n");

    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> steps;
    const DecisionHistory history = readDecisionHistory(folder, [&](auto done, auto total) {
        steps.emplace_back(done, total);
        return true;
    });
    EXPECT_EQ(history.Files, 2u);
    ASSERT_EQ(history.Decisions.size(), 3u);
    EXPECT_EQ(history.Decisions[0].Hand, "1");
    EXPECT_EQ(history.Decisions[2].Hand, "3");
    EXPECT_EQ(history.UnreadableLines, 1u);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().first, 0u);
    EXPECT_EQ(steps.back().first, steps.back().second);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i - 1].first, steps[i].first);
    }

    // Stopped at once: nothing read.
    EXPECT_TRUE(readDecisionHistory(folder, [](auto, auto) { return false; }).Decisions.empty());
    EXPECT_TRUE(readDecisionHistory(folder / "missing").Decisions.empty());
    fs::remove_all(folder);
}

HistoryFilter where(void (*set)(HistoryFilter&)) {
    HistoryFilter filter;
    set(filter);
    return filter;
}

// Eight decisions over three days and two tables.
DecisionHistory sampleHistory() {
    DecisionHistory history;
    std::string text;
    const auto add = [&](int day, const char* table, const char* hand, const char* cards,
                         KeepReason reason, DecisionAction action, std::int64_t sign = 120) {
        Decision d = decision(table, hand, cards, reason, action);
        d.SignMs = action == DecisionAction::Alert ? sign : -1;
        text += line(day, d) + "\n";
    };
    add(14, "A", "1", "9s 5d", KeepReason::Rejected, DecisionAction::Fold);
    add(14, "A", "2", "kh 3h", KeepReason::Rejected, DecisionAction::Check);
    add(15, "B", "1", "as ad", KeepReason::Strength, DecisionAction::Alert, 100);
    add(15, "B", "2", "7h 2c", KeepReason::Rejected, DecisionAction::None);
    add(15, "B", "2", "7h 2c", KeepReason::Rejected, DecisionAction::Fold); // same hand again
    add(16, "A", "3", "ks 6s", KeepReason::Strength, DecisionAction::Alert, 300);
    add(16, "A", "4", "jh 4h", KeepReason::Suited, DecisionAction::Alert, 200);
    add(16, "B", "3", "qd 7d", KeepReason::Rejected, DecisionAction::Check);
    readHistoryText(text, history);
    return history;
}

TEST(HistoryQueryTest, FiltersAndTotals) {
    const DecisionHistory history = sampleHistory();
    ASSERT_EQ(history.Decisions.size(), 8u);
    struct Case {
        const char* Name;
        HistoryFilter Filter;
        std::size_t Decisions, Hands, Kept, Rejected, Checked, Folded, Alerts;
        std::int64_t Median, P95;
    };
    const Case cases[] = {
        {"everything", HistoryFilter{}, 8, 7, 3, 5, 2, 2, 3, 200, 300},
        {"one day", where([](HistoryFilter& f) {
             f.From = "2026-12-15";
             f.To = "2026-12-15";
         }),
         3, 2, 1, 2, 0, 1, 1, 100, 100},
        {"from a day on", where([](HistoryFilter& f) { f.From = "2026-12-16"; }), 3, 3, 2, 1, 1, 0,
         2, 200, 300},
        {"until a day", where([](HistoryFilter& f) { f.To = "2026-12-14"; }), 2, 2, 0, 2, 1, 1, 0,
         -1, -1},
        {"no day in range", where([](HistoryFilter& f) {
             f.From = "2026-12-17";
             f.To = "2026-12-20";
         }),
         0, 0, 0, 0, 0, 0, 0, -1, -1},
        {"table", where([](HistoryFilter& f) { f.Table = "A"; }), 4, 4, 2, 2, 1, 1, 2, 200, 300},
        {"unknown table", where([](HistoryFilter& f) { f.Table = "Z"; }), 0, 0, 0, 0, 0, 0, 0, -1,
         -1},
        {"kept", where([](HistoryFilter& f) { f.Kept = true; }), 3, 3, 3, 0, 0, 0, 3, 200, 300},
        {"rejected", where([](HistoryFilter& f) { f.Kept = false; }), 5, 4, 0, 5, 2, 2, 0, -1, -1},
        {"rule", where([](HistoryFilter& f) { f.Rule = KeepReason::Suited; }), 1, 1, 1, 0, 0, 0, 1,
         200, 200},
        {"action", where([](HistoryFilter& f) { f.Action = DecisionAction::Check; }), 2, 2, 0, 2, 2,
         0, 0, -1, -1},
        {"table and action", where([](HistoryFilter& f) {
             f.Table = "B";
             f.Action = DecisionAction::Fold;
         }),
         1, 1, 0, 1, 0, 1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        const HistoryTotals t = totalHistory(history, filterHistory(history, c.Filter));
        EXPECT_EQ(t.Decisions, c.Decisions) << c.Name;
        EXPECT_EQ(t.Hands, c.Hands) << c.Name;
        EXPECT_EQ(t.Kept, c.Kept) << c.Name;
        EXPECT_EQ(t.Rejected, c.Rejected) << c.Name;
        EXPECT_EQ(t.Checked, c.Checked) << c.Name;
        EXPECT_EQ(t.Folded, c.Folded) << c.Name;
        EXPECT_EQ(t.Alerts, c.Alerts) << c.Name;
        EXPECT_EQ(t.AlertMedianMs, c.Median) << c.Name;
        EXPECT_EQ(t.AlertP95Ms, c.P95) << c.Name;
    }
}

TEST(HistoryQueryTest, ABoundThatIsNoDateIsRefused) {
    const DecisionHistory history = sampleHistory();
    for (const char* bad : {"15.12.2026", "2026-13-01", "2026-02-29", "2026-1-5", "yesterday"}) {
        HistoryFilter from;
        from.From = bad;
        EXPECT_THROW(filterHistory(history, from), std::invalid_argument) << bad;
        HistoryFilter to;
        to.To = bad;
        EXPECT_THROW(filterHistory(history, to), std::invalid_argument) << bad;
    }
    EXPECT_EQ(filterHistory(history, where([](HistoryFilter& f) { f.From = "2024-02-29"; })).size(),
              8u);
}

TEST(HistoryQueryTest, TheFilterChoicesSetTheFilter) {
    HistoryFilter filter;
    for (const std::string& choice : historyRuleChoices()) {
        ASSERT_TRUE(setHistoryRule(filter, choice)) << choice;
        EXPECT_EQ(filter.Rule.has_value(), !choice.empty());
        if (filter.Rule) {
            EXPECT_EQ(keepReasonName(*filter.Rule), choice);
        }
    }
    for (const std::string& choice : historyActionChoices()) {
        ASSERT_TRUE(setHistoryAction(filter, choice)) << choice;
        if (filter.Action) {
            EXPECT_EQ(decisionActionName(*filter.Action), choice);
        }
    }
    EXPECT_FALSE(setHistoryRule(filter, "luck"));
    EXPECT_FALSE(setHistoryAction(filter, "raise"));
}

TEST(HistoryCsvTest, QuotesFieldsAsRfc4180Says) {
    struct Case {
        const char* Text;
        const char* Field;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" spaced ", " spaced "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.Text), c.Field) << c.Text;
    }
}

TEST(HistoryCsvTest, ExportsTheFilteredRowsAtOnce) {
    DecisionHistory history;
    Decision alert =
        decision("Table \"7\", NL", "41", "ks 6s", KeepReason::Strength, DecisionAction::Alert);
    Decision fold = decision("T", "42", "7h 2c", KeepReason::Rejected, DecisionAction::Fold);
    readHistoryText(line(15, alert) + "\n" + line(15, fold) + "\n", history);
    const fs::path file = fs::path(testing::TempDir()) / "history-export.csv";
    std::ofstream(file) << "an older export";

    ASSERT_EQ(exportHistoryCsv(file, history, filterHistory(history, where([](HistoryFilter& f) {
                                                                f.Kept = true;
                                                            }))),
              "");
    std::stringstream written;
    {
        std::ifstream in(file, std::ios::binary);
        written << in.rdbuf();
    } // closed: Windows removes no open file
    EXPECT_EQ(written.str(),
              "time,table,hand,cards,rank,strength,verdict,rule,action,why,delay ms,latency ms,"
              "sign ms,front ms\r\n"
              "2026-12-15T09:41:07.250Z,\"Table \"\"7\"\", NL\",41,ks 6s,53,69.23,kept,strength,"
              "alert,,0,900,120,300\r\n");
    fs::remove(file);

    const fs::path nowhere = fs::path(testing::TempDir()) / "no-such-folder" / "out.csv";
    EXPECT_EQ(exportHistoryCsv(nowhere, history, {0}), "Unable to write to " + nowhere.string());
}

TEST(HistoryWhatIfTest, ReadsHoleCardsHigherFirst) {
    struct Case {
        const char* Text;
        bool Read;
        int High, Low;
    };
    const Case cases[] = {
        {"ks 6s", true, 13, 6}, {"6s ks", true, 13, 6}, {"TD 9c", true, 10, 9},
        {"ah ah", false, 0, 0}, {"ah", false, 0, 0},    {"ah kd qc", false, 0, 0},
        {"", false, 0, 0},      {"xx 2c", false, 0, 0},
    };
    for (const Case& c : cases) {
        CardSet cards;
        EXPECT_EQ(holeCardsFromText(c.Text, cards), c.Read) << c.Text;
        if (c.Read) {
            EXPECT_EQ(CardValue(cardSetGet(cards, 0)), c.High) << c.Text;
            EXPECT_EQ(CardValue(cardSetGet(cards, 1)), c.Low) << c.Text;
        }
    }
}

TEST(HistoryWhatIfTest, CountsTheVerdictsThatWouldChange) {
    // Recorded with MHS 69 and suited hands from a jack on: rejected 9s 5d (29.59), kh 3h
    // (65.09), 7h 2c twice (0.59), qd 7d (64.50); kept as ad (100), ks 6s (69.23), jh 4h
    // (49.70, suited).
    const DecisionHistory history = sampleHistory();
    const auto all = filterHistory(history, {});
    struct Case {
        const char* Name;
        PlaySettings Settings;
        std::size_t RejectedNowKept, KeptNowRejected;
    };
    PlaySettings suited = defaultPlaySettings(69);
    suited.SuitedOn = true;
    suited.SuitedHighCard = 11;
    PlaySettings suitedKicker = suited;
    suitedKicker.SuitedKickerOn = true;
    suitedKicker.SuitedKicker = 8;
    PlaySettings connectors = defaultPlaySettings(69);
    connectors.ConnectorsOn = true;
    connectors.ConnectorHighCard = 9;
    connectors.ConnectorMaxGap = 3;
    const Case cases[] = {
        {"MHS 69, no pairs", defaultPlaySettings(69), 0, 1},
        {"MHS 60", defaultPlaySettings(60), 2, 1},
        {"MHS 65", defaultPlaySettings(65), 1, 1},
        {"MHS 70", defaultPlaySettings(70), 0, 2},
        {"MHS 1: 7-2 offsuit stays below", defaultPlaySettings(1), 3, 0},
        {"MHS 100", defaultPlaySettings(100), 0, 2},
        {"suited from a jack", suited, 2, 0},
        {"suited from a jack, kicker 8", suitedKicker, 0, 1},
        {"connectors from a nine, gap 3", connectors, 1, 1},
    };
    for (const Case& c : cases) {
        const WhatIfResult result = WhatIf(history, all, c.Settings);
        EXPECT_EQ(result.Rejected, 5u) << c.Name;
        EXPECT_EQ(result.Kept, 3u) << c.Name;
        EXPECT_EQ(result.RejectedNowKept, c.RejectedNowKept) << c.Name;
        EXPECT_EQ(result.KeptNowRejected, c.KeptNowRejected) << c.Name;
        EXPECT_EQ(result.Unrated, 0u) << c.Name;
    }
}

TEST(HistoryWhatIfTest, CardsThatNameNoHandAreLeftOut) {
    DecisionHistory history;
    readHistoryText(
        line(15, decision("T", "1", "zz 2c", KeepReason::Rejected, DecisionAction::Fold)) + "\n" +
            line(15, decision("T", "2", "as ad", KeepReason::Rejected, DecisionAction::Fold)),
        history);
    const WhatIfResult result = WhatIf(history, {0, 1}, defaultPlaySettings(60));
    EXPECT_EQ(result.Unrated, 1u);
    EXPECT_EQ(result.Rejected, 1u);
    EXPECT_EQ(result.RejectedNowKept, 1u);
}

TEST(HistoryWhatIfTest, SaysWhatWouldChange) {
    WhatIfResult result;
    result.Rejected = 1840;
    result.RejectedNowKept = 212;
    result.Kept = 1234567;
    result.KeptNowRejected = 0;
    EXPECT_EQ(whatIfText(result, defaultPlaySettings(60), 69),
              "With MHS 60 instead of 69: 212 of 1,840 rejected hands would have been kept, 0 of "
              "1,234,567 kept hands would have been rejected.");
    EXPECT_EQ(whatIfText(result, defaultPlaySettings(69), 69).rfind("With MHS 69: ", 0), 0u);
    EXPECT_EQ(whatIfText(result, defaultPlaySettings(60), 0).rfind("With MHS 60: ", 0), 0u);
}

TEST(HistoryWhatIfTest, TellsTheMinimumStrengthTheDecisionsWereMadeWith) {
    const DecisionHistory history = sampleHistory();
    // Rejected up to 65.09, kept for strength from 69.23: only 66..69 fit, not one value.
    EXPECT_EQ(recordedMinStrength(history, filterHistory(history, {})), 0);
    DecisionHistory close;
    Decision kept = decision("T", "1", "ks 6s", KeepReason::Strength, DecisionAction::Alert);
    Decision rejected = decision("T", "2", "k5s", KeepReason::Rejected, DecisionAction::Fold);
    rejected.Strength = 68.64L; // rank 54
    readHistoryText(line(15, kept) + "\n" + line(15, rejected), close);
    EXPECT_EQ(recordedMinStrength(close, {0, 1}), 69);
    EXPECT_EQ(recordedMinStrength(close, {0}), 0); // no rejected hand to bound it
}

TEST(HistoryReportTest, TotalsRowsAndSummaryAsText) {
    const DecisionHistory history = sampleHistory();
    const auto all = filterHistory(history, {});
    const TextTable totals = historyTotalsTable(totalHistory(history, all), NumberFormat{','});
    ASSERT_EQ(totals.Rows.size(), 1u);
    EXPECT_EQ(totals.Rows[0][0], "8");
    EXPECT_EQ(totals.Rows[0][7], "0,20 s");
    EXPECT_EQ(totals.Rows[0][8], "0,30 s");

    const TextTable rows = historyRowsTable(history, all, 3, NumberFormat{'.'});
    ASSERT_EQ(rows.Rows.size(), 3u);
    EXPECT_EQ(rows.Rows[0][0], "2026-12-16 09:41:07"); // newest first
    EXPECT_EQ(rows.Rows[0][3], "qd 7d");
    EXPECT_EQ(rows.Rows[1][6], "kept (suited)");
    EXPECT_EQ(rows.Rows[1][8], "0.20 s");

    DecisionHistory damaged = history;
    damaged.Files = 1;
    damaged.UnknownFormatLines = 2;
    damaged.UnreadableLines = 1;
    EXPECT_EQ(historyReadSummary(damaged),
              "8 decisions in 1 file; skipped: 2 lines of an unknown format, 1 unreadable line");
}

} // namespace
