// The referee's judgement on hand-made turns: which clicks are wrong, what counts as
// checked, folded, alerted and missed, and which hands the rule rejects.
#include "sim/Referee.h"

#include "SimTestCards.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace {

PlaySettings defaults() {
    PlaySettings settings;
    settings.MinStrength = 69; // king-six suited is kept, nine-seven suited is not
    return settings;
}

enum class Step {
    ClickCheck, // the live Check button of the turn (acts, ends the turn)
    ClickFold,  // the live Fold button
    ClickCall,  // the live Call button
    ClickPot,   // the "Pot" button (does not act)
    ClickTable, // some window of the table that is no button of the turn
    ClickElsewhere,
    Alert,
    EndTimeout,
    EndUser,
    EndClosed,
    NewTurn,         // another turn on the same street of the same hand
    LateClickPicked, // the control the action picks, of a turn a close cut short
    LateClickPot,    // the "Pot" button of a turn a close cut short
    Unreadable,      // the hand's start line leaves the reader's window (a chat flood)
    Readable,        // a start line is back in the window
    Wait,            // five seconds pass
};

struct Expected {
    int Wrong = 0;
    int Missed = 0;
    int Checked = 0;
    int Folded = 0;
    int Alerts = 0;
    int AlertsOnRejected = 0;
    int KeptUnalerted = 0;
    int ClosedTurns = 0;
    int ClicksAfterClose = 0;
    int FloodedTurns = 0;
};

struct Scenario {
    const char* Name;
    bool Kept;
    Street TurnStreet;
    bool CanCheck;
    std::vector<Step> Steps;
    Expected Counts;
};

const Scenario kScenarios[] = {
    {"check when offered", false, Street::PreFlop, true, {Step::ClickCheck}, {.Checked = 1}},
    {"fold facing a bet", false, Street::PreFlop, false, {Step::ClickFold}, {.Folded = 1}},
    {"fold when check was offered",
     false,
     Street::PreFlop,
     true,
     {Step::ClickFold},
     {.Wrong = 1, .Folded = 1}},
    {"call instead of fold", false, Street::PreFlop, false, {Step::ClickCall}, {.Wrong = 1}},
    {"click on a kept hand",
     true,
     Street::PreFlop,
     false,
     {Step::ClickFold},
     {.Wrong = 1, .Folded = 1}},
    {"click after the flop",
     false,
     Street::Flop,
     true,
     {Step::ClickCheck},
     {.Wrong = 1, .Checked = 1}},
    {"pot then fold: two clicks in one turn",
     false,
     Street::PreFlop,
     false,
     {Step::ClickPot, Step::ClickFold},
     {.Wrong = 2, .Folded = 1}},
    {"double click on fold",
     false,
     Street::PreFlop,
     false,
     {Step::ClickFold, Step::ClickFold},
     {.Wrong = 1, .Folded = 1}},
    {"other window of the table",
     false,
     Street::PreFlop,
     false,
     {Step::ClickTable, Step::EndTimeout},
     {.Wrong = 1, .Missed = 1}},
    {"window of no table",
     false,
     Street::PreFlop,
     false,
     {Step::ClickElsewhere, Step::ClickFold},
     {.Wrong = 1, .Folded = 1}},
    {"rejected hand timed out", false, Street::PreFlop, false, {Step::EndTimeout}, {.Missed = 1}},
    {"rejected hand alerted and played by the user",
     false,
     Street::PreFlop,
     false,
     {Step::Alert, Step::EndUser},
     {.Missed = 1, .Alerts = 1, .AlertsOnRejected = 1}},
    {"pot click that did not act, then timed out",
     false,
     Street::PreFlop,
     false,
     {Step::ClickPot, Step::EndTimeout},
     {.Wrong = 1, .Missed = 1}},
    {"table closed in the turn",
     false,
     Street::PreFlop,
     false,
     {Step::EndClosed},
     {.ClosedTurns = 1}},
    {"kept hand alerted twice and played",
     true,
     Street::PreFlop,
     false,
     {Step::Alert, Step::Alert, Step::EndUser},
     {.Alerts = 1}},
    {"kept hand timed out without an alert",
     true,
     Street::PreFlop,
     false,
     {Step::EndTimeout},
     {.KeptUnalerted = 1}},
    {"kept hand alerted, user too slow",
     true,
     Street::PreFlop,
     false,
     {Step::Alert, Step::EndTimeout},
     {.Alerts = 1}},
    {"rejected hand timed out after the flop", false, Street::Flop, true, {Step::EndTimeout}, {}},
    {"alert after the flop is no alert",
     true,
     Street::Turn,
     false,
     {Step::Alert, Step::EndUser},
     {}},
    {"missed once per hand",
     false,
     Street::PreFlop,
     false,
     {Step::Alert, Step::EndUser, Step::NewTurn, Step::EndTimeout},
     {.Missed = 1, .Alerts = 1, .AlertsOnRejected = 1}},
    {"picked control clicked just after the table closed",
     false,
     Street::PreFlop,
     false,
     {Step::EndClosed, Step::LateClickPicked},
     {.ClosedTurns = 1, .ClicksAfterClose = 1}},
    {"pot clicked just after the table closed",
     false,
     Street::PreFlop,
     true,
     {Step::EndClosed, Step::LateClickPot},
     {.Wrong = 1, .ClosedTurns = 1, .ClicksAfterClose = 1}},
    {"kept hand clicked just after the table closed",
     true,
     Street::PreFlop,
     true,
     {Step::EndClosed, Step::LateClickPicked},
     {.Wrong = 1, .ClosedTurns = 1, .ClicksAfterClose = 1}},
    {"second turn handled after a missed first",
     false,
     Street::PreFlop,
     false,
     {Step::EndTimeout, Step::NewTurn, Step::ClickFold},
     {.Missed = 1, .Folded = 1}},
    {"flood early in a rejected hand's turn excuses it",
     false,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::EndTimeout},
     {.FloodedTurns = 1}},
    {"flood long after the turn opened excuses nothing",
     false,
     Street::PreFlop,
     false,
     {Step::Wait, Step::Unreadable, Step::EndTimeout},
     {.Missed = 1}},
    {"flood early in a kept hand's turn excuses the missing alert",
     true,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::EndTimeout},
     {.FloodedTurns = 1}},
    {"flooded kept hand alerted all the same",
     true,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::Alert, Step::EndUser},
     {.Alerts = 1}},
    {"a turn opening on an unreadable page is excused however long it lasts",
     true,
     Street::PreFlop,
     false,
     {Step::Wait, Step::Unreadable, Step::EndUser, Step::NewTurn, Step::Wait, Step::EndTimeout},
     {.FloodedTurns = 1}},
    {"a start line back on the page gives the turn its time again",
     false,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::Readable, Step::Wait, Step::EndTimeout},
     {.Missed = 1}},
    {"flood after the flop changes nothing",
     false,
     Street::Flop,
     true,
     {Step::Unreadable, Step::EndTimeout},
     {}},
    {"click on a flooded kept hand is still wrong",
     true,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::ClickFold},
     {.Wrong = 1, .Folded = 1}},
    {"flooded rejected hand folded by the assistant",
     false,
     Street::PreFlop,
     false,
     {Step::Unreadable, Step::ClickFold},
     {.Folded = 1}},
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.Name;
}

class RefereeScenarioTest : public ::testing::TestWithParam<Scenario> {};

} // namespace

TEST_P(RefereeScenarioTest, Counts) {
    const Scenario& s = GetParam();
    EventLog events(nullptr);
    Referee referee([] { return defaults(); }, events);
    referee.tableOpened(1, "Table 938344", 100, 0);
    const std::array<Card, 2> cards =
        s.Kept ? std::array<Card, 2>{C("Ah"), C("As")} : std::array<Card, 2>{C("7c"), C("2d")};
    referee.handDealt(1, "4113377", cards, true, 0);
    ASSERT_EQ(referee.isKept(1), s.Kept);
    referee.turnStarted(1, s.TurnStreet, s.CanCheck, 1000);

    bool turnOpen = true;
    std::int64_t now = 1000;
    const auto click = [&](std::optional<ControlKind> kind, bool acts, int table) {
        ClickTarget target;
        target.TableId = table;
        target.WindowExists = true;
        target.Kind = turnOpen ? kind : std::nullopt;
        target.ActsNow = turnOpen && acts;
        referee.Click(target, 555, now);
        if (target.ActsNow) {
            referee.turnEnded(1, TurnEnd::AssistantClick, now);
            turnOpen = false;
        }
    };
    for (const Step step : s.Steps) {
        now += 500;
        switch (step) {
        case Step::ClickCheck:
            click(ControlKind::Check, true, 1);
            break;
        case Step::ClickFold:
            click(ControlKind::Fold, true, 1);
            break;
        case Step::ClickCall:
            click(ControlKind::Call, true, 1);
            break;
        case Step::ClickPot:
            click(ControlKind::Pot, false, 1);
            break;
        case Step::ClickTable:
            click(std::nullopt, false, 1);
            break;
        case Step::ClickElsewhere:
            click(std::nullopt, false, -1);
            break;
        case Step::Alert:
            referee.Alert(1, now);
            break;
        case Step::EndTimeout:
            referee.turnEnded(1, TurnEnd::Timeout, now);
            turnOpen = false;
            break;
        case Step::EndUser:
            referee.turnEnded(1, TurnEnd::User, now);
            turnOpen = false;
            break;
        case Step::EndClosed:
            referee.TableClosed(1, now);
            turnOpen = false;
            break;
        case Step::LateClickPicked:
        case Step::LateClickPot: {
            ClickTarget target;
            target.TableId = 1;
            target.AfterClose = true;
            target.Kind = step == Step::LateClickPot
                              ? ControlKind::Pot
                              : (s.CanCheck ? ControlKind::Check : ControlKind::Fold);
            referee.Click(target, 556, now);
            break;
        }
        case Step::NewTurn:
            referee.turnStarted(1, s.TurnStreet, s.CanCheck, now);
            turnOpen = true;
            break;
        case Step::Unreadable:
            referee.tableUnreadable(1, now);
            break;
        case Step::Readable:
            referee.tableReadable(1, now);
            break;
        case Step::Wait:
            now += 5000;
            break;
        }
    }
    const RefereeCounts& c = referee.Counts();
    EXPECT_EQ(c.Wrong, s.Counts.Wrong);
    EXPECT_EQ(c.Missed, s.Counts.Missed);
    EXPECT_EQ(c.Checked, s.Counts.Checked);
    EXPECT_EQ(c.Folded, s.Counts.Folded);
    EXPECT_EQ(c.Alerts, s.Counts.Alerts);
    EXPECT_EQ(c.AlertsOnRejected, s.Counts.AlertsOnRejected);
    EXPECT_EQ(c.KeptUnalerted, s.Counts.KeptUnalerted);
    EXPECT_EQ(c.ClosedTurns, s.Counts.ClosedTurns);
    EXPECT_EQ(c.ClicksAfterClose, s.Counts.ClicksAfterClose);
    EXPECT_EQ(c.FloodedTurns, s.Counts.FloodedTurns);
    EXPECT_EQ(c.Hands, 1);
    EXPECT_EQ(c.HeroHands, 1);
    EXPECT_EQ(c.Rejected, s.Kept ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, RefereeScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* p = info.param.Name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += *p;
                                 }
                             }
                             return name;
                         });

TEST(RefereeTest, AFloodExcusesATurnOnlyBeforeTheAssistantWasDueToAct) {
    // One pre-flop pass of 1 s, responses of up to 3 s: a rejected hand is due within 4 s of
    // the turn's opening, a kept hand's alert within 1 s, each with the margin on top.
    PlaySettings settings = defaults();
    settings.RefreshPreFlop = 1;
    settings.ResponseMax = 3;
    const std::int64_t margin = Referee::kFloodMarginMs;
    const struct {
        bool Kept;
        std::int64_t FloodAfterMs;
        bool Excused;
    } cases[] = {{false, 0, true},
                 {false, 4000 + margin - 1, true},
                 {false, 4000 + margin, false},
                 {true, 1000 + margin - 1, true},
                 {true, 1000 + margin, false}};
    for (const auto& c : cases) {
        EventLog events(nullptr);
        Referee referee([&settings] { return settings; }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        const std::array<Card, 2> cards =
            c.Kept ? std::array<Card, 2>{C("Ah"), C("As")} : std::array<Card, 2>{C("7c"), C("2d")};
        referee.handDealt(1, "4113377", cards, true, 0);
        referee.turnStarted(1, Street::PreFlop, false, 1000);
        referee.tableUnreadable(1, 1000 + c.FloodAfterMs);
        referee.turnEnded(1, TurnEnd::Timeout, 21000);
        const RefereeCounts& counts = referee.Counts();
        SCOPED_TRACE(std::to_string(c.Kept) + " " + std::to_string(c.FloodAfterMs));
        EXPECT_EQ(counts.FloodedTurns, c.Excused ? 1 : 0);
        EXPECT_EQ(counts.Missed + counts.KeptUnalerted, c.Excused ? 0 : 1);
    }
}

TEST(RefereeTest, AFloodIsJudgedByTheTimeTheAssistantCouldUseBeforeIt) {
    // A rejected hand is due within 4 s of the turn's opening and a kept hand's alert within
    // 1 s, each with the margin on top, counted in time the client responded and the process
    // ran: a freeze or a stall of the process in between gives the assistant that much longer.
    PlaySettings settings = defaults();
    settings.RefreshPreFlop = 1;
    settings.ResponseMax = 3;
    const std::int64_t due = 4000 + Referee::kFloodMarginMs;
    const std::int64_t keptDue = 1000 + Referee::kFloodMarginMs;
    struct Span {
        std::int64_t From;
        std::int64_t Until;
    };
    struct Case {
        const char* Name;
        bool Kept;
        std::vector<Span> Freezes;
        std::vector<Span> Stalls;
        std::int64_t FloodAfterMs; // from the turn's opening at 1000
        bool Excused;
    };
    const Case cases[] = {
        {"nothing lost", false, {}, {}, due, false},
        {"frozen as it opened", false, {{500, 3000}}, {}, due + 1999, true},
        {"frozen as it opened, then time enough", false, {{500, 3000}}, {}, due + 2000, false},
        {"a stall of the process", false, {}, {{2000, 3500}}, due + 1499, true},
        {"a stall of the process, then time enough", false, {}, {{2000, 3500}}, due + 1500, false},
        {"a stall within a freeze counts once",
         false,
         {{2000, 4000}},
         {{3000, 5000}},
         due + 2999,
         true},
        {"a stall within a freeze, then time enough",
         false,
         {{2000, 4000}},
         {{3000, 5000}},
         due + 3000,
         false},
        {"several stalls add up", false, {}, {{2000, 2400}, {3000, 3400}}, due + 799, true},
        {"a freeze before the turn", false, {{0, 900}}, {}, due, false},
        {"a stall after the flood", false, {}, {{9500, 12000}}, due, false},
        {"kept, a stall before its alert", true, {}, {{1500, 2500}}, keptDue + 999, true},
        {"kept, then time enough", true, {}, {{1500, 2500}}, keptDue + 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventLog events(nullptr);
        Referee referee([&settings] { return settings; }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        const std::array<Card, 2> cards =
            c.Kept ? std::array<Card, 2>{C("Ah"), C("As")} : std::array<Card, 2>{C("7c"), C("2d")};
        referee.handDealt(1, "4113377", cards, true, 0);
        for (const Span& spell : c.Freezes) {
            referee.clientFrozen(spell.From, spell.Until, false);
        }
        referee.turnStarted(1, Street::PreFlop, false, 1000);
        for (const Span& stall : c.Stalls) {
            referee.processStalled(stall.From, stall.Until);
        }
        referee.tableUnreadable(1, 1000 + c.FloodAfterMs);
        referee.turnEnded(1, TurnEnd::Timeout, 21000);
        const RefereeCounts& counts = referee.Counts();
        EXPECT_EQ(counts.FloodedTurns, c.Excused ? 1 : 0);
        EXPECT_EQ(counts.Missed + counts.KeptUnalerted, c.Excused ? 0 : 1);
        std::int64_t stalled = 0;
        for (const Span& stall : c.Stalls) {
            stalled += stall.Until - stall.From;
        }
        EXPECT_EQ(counts.StalledMs, stalled);
    }
}

TEST(RefereeTest, HoleCardsAreOrderedAsTheAssistantHoldsThem) {
    const struct {
        const char* First;
        const char* Second;
        const char* High;
        const char* Low;
    } cases[] = {{"5c", "9c", "9c", "5c"},
                 {"As", "Td", "As", "Td"},
                 {"Qs", "Qd", "Qs", "Qd"},
                 {"Qd", "Qs", "Qd", "Qs"},
                 {"2h", "Ah", "Ah", "2h"}};
    for (const auto& c : cases) {
        const CardSet set = Referee::holeCardsForRule({C(c.First), C(c.Second)});
        ASSERT_EQ(cardSetCount(set), 2);
        EXPECT_EQ(cardSetGet(set, 0), C(c.High)) << c.First << c.Second;
        EXPECT_EQ(cardSetGet(set, 1), C(c.Low)) << c.First << c.Second;
    }
}

TEST(RefereeTest, TheRuleDecidesWithTheSettingsInForceAtTheDeal) {
    std::vector<nlohmann::json> log;
    EventLog events([&](const nlohmann::json& event) { log.push_back(event); });
    PlaySettings settings = defaults();
    Referee referee([&] { return settings; }, events);
    referee.tableOpened(1, "Table 938344", 100, 0);

    const struct {
        const char* First;
        const char* Second;
        bool Kept;
    } hands[] = {{"6h", "Kh", true}, {"9s", "7s", false}, {"Ah", "As", true}, {"7c", "2d", false}};
    for (const auto& hand : hands) {
        referee.handDealt(1, "1", {C(hand.First), C(hand.Second)}, true, 0);
        EXPECT_EQ(referee.isKept(1), hand.Kept) << hand.First << hand.Second;
    }
    // A hand the user was not dealt into counts as a hand only.
    referee.handDealt(1, "2", {}, false, 0);
    // New settings count from the next deal on: now only aces are kept.
    settings.MinStrength = 100;
    referee.handDealt(1, "3", {C("Kh"), C("Ks")}, true, 0);
    EXPECT_FALSE(referee.isKept(1));

    const RefereeCounts& c = referee.Counts();
    EXPECT_EQ(c.Tables, 1);
    EXPECT_EQ(c.Hands, 6);
    EXPECT_EQ(c.HeroHands, 5);
    EXPECT_EQ(c.Rejected, 3);

    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].at("event"), "table_opened");
    EXPECT_EQ(log[1].at("event"), "hand_dealt");
    EXPECT_EQ(log[1].at("cards"), nlohmann::json({"kh", "6h"}));
    EXPECT_EQ(log[1].at("rank"), 53);
    EXPECT_EQ(log[1].at("keep"), true);
    EXPECT_EQ(log[1].at("table"), "Table 938344");
}

TEST(RefereeTest, ClickEventsTellTheReasonAndTheDelay) {
    std::vector<nlohmann::json> log;
    EventLog events([&](const nlohmann::json& event) { log.push_back(event); });
    Referee referee([] { return defaults(); }, events);
    referee.tableOpened(1, "Table 938344", 100, 0);
    referee.handDealt(1, "4113377", {C("7c"), C("2d")}, true, 0);
    referee.turnStarted(1, Street::PreFlop, true, 1000);
    ClickTarget target;
    target.TableId = 1;
    target.TableName = "Table 938344";
    target.WindowExists = true;
    target.ControlText = "Fold";
    target.Kind = ControlKind::Fold;
    target.ActsNow = true;
    EXPECT_TRUE(referee.Click(target, 4242, 2750));
    const nlohmann::json& click = log.back();
    EXPECT_EQ(click.at("event"), "click");
    EXPECT_EQ(click.at("control"), "Fold");
    EXPECT_EQ(click.at("window"), 4242);
    EXPECT_EQ(click.at("delayMs"), 1750);
    EXPECT_EQ(click.at("time"), 2750);
    EXPECT_EQ(click.at("reason"), "not the control the action picks");
    EXPECT_EQ(toJson(referee.Counts()).at("wrong"), 1);
    EXPECT_EQ(toJson(referee.Counts()).at("folded"), 1);
}

namespace {

// Each alerted pre-flop turn gives one delay, from the turn's opening to its first alert;
// a second alert of the turn and an alert after the flop give none.
TEST(RefereeTest, AlertsRecordTheirDelayFromTheTurnsOpening) {
    std::vector<nlohmann::json> log;
    EventLog events([&](const nlohmann::json& event) { log.push_back(event); });
    Referee referee([] { return defaults(); }, events);
    referee.tableOpened(1, "Table 938344", 100, 0);
    referee.handDealt(1, "4113377", {C("As"), C("Ad")}, true, 0);
    referee.turnStarted(1, Street::PreFlop, true, 1000);
    EXPECT_TRUE(referee.Alert(1, 1420));
    EXPECT_FALSE(referee.Alert(1, 1520));
    referee.turnEnded(1, TurnEnd::User, 1600);
    referee.turnStarted(1, Street::Flop, true, 3000);
    EXPECT_FALSE(referee.Alert(1, 3100));
    referee.handDealt(1, "4113378", {C("Ks"), C("Kd")}, true, 5000);
    referee.turnStarted(1, Street::PreFlop, false, 6000);
    EXPECT_TRUE(referee.Alert(1, 6050));

    EXPECT_EQ(referee.Counts().AlertDelaysMs, (std::vector<std::int64_t>{420, 50}));
    EXPECT_EQ(log.back().at("event"), "alert");
    EXPECT_EQ(log.back().at("delayMs"), 50);
}

TEST(RefereeTest, AlertLatencyIsTheNearestRankSpread) {
    struct Case {
        const char* Name;
        std::vector<std::int64_t> Delays;
        nlohmann::json Expected;
    };
    std::vector<std::int64_t> hundred; // 100, 200, ... 10000 in reverse order
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(100 * i);
    }
    const std::vector<Case> cases = {
        {"none", {}, {{"count", 0}, {"medianMs", 0}, {"p95Ms", 0}, {"p99Ms", 0}, {"maxMs", 0}}},
        {"one",
         {730},
         {{"count", 1}, {"medianMs", 730}, {"p95Ms", 730}, {"p99Ms", 730}, {"maxMs", 730}}},
        {"four",
         {40, 10, 30, 20},
         {{"count", 4}, {"medianMs", 20}, {"p95Ms", 40}, {"p99Ms", 40}, {"maxMs", 40}}},
        {"a hundred",
         hundred,
         {{"count", 100}, {"medianMs", 5000}, {"p95Ms", 9500}, {"p99Ms", 9900}, {"maxMs", 10000}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alertLatencyJson(c.Delays), c.Expected) << c.Name;
    }
}

} // namespace

namespace {

// A pre-flop turn open from 10 s to its time-out at 30 s, and the client's freezes around it:
// the turn counts as missed (or, kept, as unalerted) only when the client responded for a
// stretch long enough to act in (here 0.5 s pass + 3 s response time + the margin = 5.5 s)
// that did not end with a freeze at the assistant's own click.
TEST(RefereeFreezeTest, ATurnThatTimesOutCountsAgainstTheAssistantOnlyIfItHadTimeToAct) {
    struct Spell {
        std::int64_t From;
        std::int64_t Until;
        bool AtClick;
    };
    struct Case {
        const char* Name;
        bool Kept;
        std::vector<Spell> Spells;
        bool Counted; // missed, or kept unalerted
    };
    const Case cases[] = {
        {"no freeze", false, {}, true},
        {"no freeze, kept", true, {}, true},
        {"frozen from before it opened until after it ended", false, {{5000, 31000, false}}, false},
        {"frozen throughout, kept", true, {{5000, 31000, false}}, false},
        {"frozen throughout in two spells",
         false,
         {{9000, 20000, false}, {20000, 30000, false}},
         false},
        {"5 s responding at the start", false, {{15000, 31000, false}}, false},
        {"6 s responding at the start", false, {{16000, 31000, false}}, true},
        {"6 s responding at the end", false, {{8000, 24000, false}}, true},
        {"short stretches between spells",
         false,
         {{8000, 12000, false}, {16000, 20000, false}, {24000, 28000, false}},
         false},
        {"6 s ended by a freeze at the click",
         false,
         {{16000, 19000, true}, {19000, 31000, false}},
         false},
        {"a freeze at the click, then 16 s responding", false, {{12000, 14000, true}}, true},
        {"spells after the turn only", false, {{30000, 33000, false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaySettings settings = defaults();
        settings.ResponseMin = 1;
        settings.ResponseMax = 3;
        settings.RefreshPreFlop = 0.5;
        EXPECT_EQ(Referee::TimeToActMs(settings), 5500);
        EventLog events(nullptr);
        Referee referee([settings] { return settings; }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        referee.handDealt(1, "4113377",
                          c.Kept ? std::array<Card, 2>{C("Ah"), C("As")}
                                 : std::array<Card, 2>{C("7c"), C("2d")},
                          true, 0);
        referee.turnStarted(1, Street::PreFlop, true, 10000);
        for (const Spell& spell : c.Spells) {
            referee.clientFrozen(spell.From, spell.Until, spell.AtClick);
        }
        referee.turnEnded(1, TurnEnd::Timeout, 30000);

        const RefereeCounts& counts = referee.Counts();
        EXPECT_EQ(counts.Missed, !c.Kept && c.Counted ? 1 : 0);
        EXPECT_EQ(counts.KeptUnalerted, c.Kept && c.Counted ? 1 : 0);
        EXPECT_EQ(counts.FrozenTurns, c.Counted ? 0 : 1);
        EXPECT_EQ(counts.Timeouts, 1);
    }
}

} // namespace

namespace {

// The alert's delay from the turn's showing counts from when the client first responded in the
// turn: a client frozen as the turn opens shows it only once it responds again; spells that
// end before the turn or begin after it change nothing.
TEST(RefereeTest, TheDelayFromTheTurnsShowingStartsWhenTheClientResponds) {
    struct Spell {
        std::int64_t From;
        std::int64_t Until;
    };
    struct Case {
        const char* Name;
        std::vector<Spell> Spells;
        std::int64_t ShownDelayMs;
    };
    const Case cases[] = {
        {"no freeze", {}, 1500},
        {"frozen as the turn opens", {{800, 2400}}, 100},
        {"two spells back to back", {{800, 1500}, {1500, 2300}}, 200},
        {"a spell over before the turn", {{100, 900}}, 1500},
        {"a spell after the turn opened", {{1200, 2000}}, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<nlohmann::json> log;
        EventLog events([&log](const nlohmann::json& e) { log.push_back(e); });
        Referee referee([] { return defaults(); }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        referee.handDealt(1, "4113377", {C("As"), C("Ad")}, true, 0);
        for (const Spell& spell : c.Spells) {
            referee.clientFrozen(spell.From, spell.Until, false);
        }
        referee.turnStarted(1, Street::PreFlop, true, 1000);
        EXPECT_TRUE(referee.Alert(1, 2500));
        EXPECT_EQ(referee.Counts().AlertDelaysMs, std::vector<std::int64_t>{1500});
        EXPECT_EQ(referee.Counts().AlertShownDelaysMs, std::vector<std::int64_t>{c.ShownDelayMs});
    }
}

} // namespace

// The first sign of a kept hand's turn is timed from the turn's opening, once per pre-flop
// turn, whether or not the table came to the front; and from the client's first response
// when it was frozen at the opening.
TEST(RefereeTest, FirstSignsCountOncePerPreFlopTurnFromItsOpening) {
    struct Sign {
        std::int64_t AtMs;
        bool Counts;
    };
    struct Case {
        const char* Name;
        Street TurnStreet;
        std::vector<Sign> Signs;
        bool TurnEndsFirst;
    };
    const Case cases[] = {
        {"one sign", Street::PreFlop, {{1080, true}}, false},
        {"a second sign of the same turn", Street::PreFlop, {{1060, true}, {1500, false}}, false},
        {"a sign after the flop", Street::Flop, {{1050, false}}, false},
        {"a sign of a turn that is over", Street::PreFlop, {{1700, false}}, true},
        {"a sign from before the turn opened", Street::PreFlop, {{900, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventLog events([](const nlohmann::json&) {});
        Referee referee([] { return defaults(); }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        referee.handDealt(1, "4113377", {C("As"), C("Ad")}, true, 0);
        referee.turnStarted(1, c.TurnStreet, true, 1000);
        if (c.TurnEndsFirst) {
            referee.turnEnded(1, TurnEnd::User, 1600);
        }
        std::vector<std::int64_t> expected;
        for (const Sign& sign : c.Signs) {
            referee.signGiven(1, sign.AtMs);
            if (sign.Counts) {
                expected.push_back(sign.AtMs - 1000);
            }
        }
        EXPECT_EQ(referee.Counts().FirstSignDelaysMs, expected);
        EXPECT_EQ(referee.Counts().FirstSignShownDelaysMs, expected);
        EXPECT_EQ(referee.Counts().Alerts, 0);
    }
}

TEST(RefereeTest, AFirstSignIsTimedFromTheFrozenClientsFirstResponse) {
    EventLog events([](const nlohmann::json&) {});
    Referee referee([] { return defaults(); }, events);
    referee.tableOpened(1, "Table 938344", 100, 0);
    referee.handDealt(1, "4113377", {C("As"), C("Ad")}, true, 0);
    referee.clientFrozen(900, 1400, false);
    referee.turnStarted(1, Street::PreFlop, false, 1000);
    referee.signGiven(1, 1460);
    EXPECT_EQ(referee.Counts().FirstSignDelaysMs, (std::vector<std::int64_t>{460}));
    EXPECT_EQ(referee.Counts().FirstSignShownDelaysMs, (std::vector<std::int64_t>{60}));
}

// A kept hand's turn that times out counts as kept unalerted only without the assistant's
// sign: a signed table behind others in line was alerted, the user was busy elsewhere.
TEST(RefereeTest, AKeptTurnThatTimesOutIsUnalertedOnlyWithoutASign) {
    struct Case {
        const char* Name;
        bool Signed;
        bool Alerted;
        int KeptUnalerted;
    };
    const Case cases[] = {
        {"neither", false, false, 1},
        {"signed, never in front", true, false, 0},
        {"brought to the front", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventLog events([](const nlohmann::json&) {});
        Referee referee([] { return defaults(); }, events);
        referee.tableOpened(1, "Table 938344", 100, 0);
        referee.handDealt(1, "4113377", {C("As"), C("Ad")}, true, 0);
        referee.turnStarted(1, Street::PreFlop, false, 1000);
        if (c.Signed) {
            referee.signGiven(1, 1090);
        }
        if (c.Alerted) {
            referee.Alert(1, 1200);
        }
        referee.turnEnded(1, TurnEnd::Timeout, 21000);
        EXPECT_EQ(referee.Counts().KeptUnalerted, c.KeptUnalerted);
        EXPECT_EQ(referee.Counts().Timeouts, 1);
    }
}
