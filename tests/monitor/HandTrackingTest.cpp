// Following the hand from the chat: passes of a Mansion monitor driven without its thread,
// with the chat page set as the room writes it. Hand-offs run inline.
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"

#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MansionTableFixture.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using HandTrackingTest = MansionTableFixture;

TEST_F(HandTrackingTest, AfterAResetWithoutHoleCardsTheFirstPassShowsNotInHand) {
    pass(MansionChatPage().gameStart(41).Says("alice", "hi all"));
    EXPECT_EQ(phaseName(table.Info.Phase), "");
    EXPECT_FALSE(table.Info.InHand);
    EXPECT_EQ(table.Info.HandNumber, "41");
    EXPECT_EQ(panel->statusLines(), std::vector<std::string>{"Not In Hand"});
}

struct StatusCase {
    const char* Name;
    MansionChatPage Page;
    const char* Phase;
    const char* Line;
};

std::vector<StatusCase> statusCases() {
    return {
        {"kept hand", MansionChatPage().gameStart(41).HoleCards("Ks", "6s"), "PreFlop",
         "53/169 - 69.23% - Take over!"},
        {"rejected hand", MansionChatPage().gameStart(41).HoleCards("9s", "5d"), "PreFlop",
         "150/169 - 11.83% - I'll play..."},
        {"rejected hand, lower card first", MansionChatPage().gameStart(41).HoleCards("5d", "9s"),
         "PreFlop", "150/169 - 11.83% - I'll play..."},
        {"user folded", MansionChatPage().gameStart(41).HoleCards("9s", "5d").folds("bob"),
         "PreFlop", "150/169 - 11.83% - Folded"},
        {"fold line in another letter case",
         MansionChatPage().gameStart(41).HoleCards("Ks", "6s").folds("Bob"), "PreFlop",
         "53/169 - 69.23% - Folded"},
        {"another player folds",
         MansionChatPage().gameStart(41).HoleCards("9s", "5d").folds("bobby"), "PreFlop",
         "150/169 - 11.83% - I'll play..."},
        {"pocket aces", MansionChatPage().gameStart(41).HoleCards("Ad", "As"), "PreFlop",
         "1/169 - 100% - Take over!"},
        {"flop", MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Flop("Kd", "7c", "2h"),
         "Flop", "Pair of Kings"},
        {"turn",
         MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Flop("Kd", "7c", "2h").Turn("6d"),
         "Turn", "Two Pairs: Kings and Sixes"},
        {"river",
         MansionChatPage()
             .gameStart(41)
             .HoleCards("Ks", "6s")
             .Flop("Kd", "7c", "2h")
             .Turn("6d")
             .River("Kc"),
         "River", "Full House: Kings over Sixes"},
        {"folded before the flop still names the hand",
         MansionChatPage().gameStart(41).HoleCards("9s", "5d").folds("bob").Flop("9d", "9h", "2c"),
         "Flop", "Three Nines"},
        {"board without the user's cards", MansionChatPage().gameStart(41).Flop("9d", "9h", "2c"),
         "Flop", "Not In Hand"},
        // A page naming one card twice is misread: no rating of a hand that cannot be dealt.
        {"the same hole card twice", MansionChatPage().gameStart(41).HoleCards("Qs", "Qs"), "",
         "Not In Hand"},
        {"a flop card that is a hole card",
         MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Flop("Ks", "7c", "2h"), "Flop", ""},
    };
}

TEST_F(HandTrackingTest, StatusLineShowsRatingAndWordBeforeTheFlopAndTheHandNameAfter) {
    for (const auto& c : statusCases()) {
        MansionSite fresh(env.Env);
        fresh.TableWindow = window.Table;
        fresh.Info.NickName = "bob";
        const auto record = env.prepareForDirectUse(fresh);
        fresh.Info.DocumentText = c.Page.Html();
        fresh.processChat();
        EXPECT_EQ(phaseName(fresh.Info.Phase), c.Phase) << c.Name;
        EXPECT_EQ(fresh.Info.StatusLine, c.Line) << c.Name;
        EXPECT_EQ(record->statusLines(), std::vector<std::string>{c.Line}) << c.Name;
    }
}

TEST_F(HandTrackingTest, ANewHandAsLongAsTheOldOneIsProcessed) {
    // Between two passes one hand ends and the next deals its cards: equally long hand
    // numbers and picture names give a text of the same length.
    const auto kept = MansionChatPage().gameStart(41).HoleCards("Ks", "6s");
    const auto rejected = MansionChatPage().gameStart(42).HoleCards("9s", "5s");
    ASSERT_EQ(kept.Html().size(), rejected.Html().size());

    pass(kept);
    ASSERT_EQ(table.Info.StatusLine, "53/169 - 69.23% - Take over!");
    pass(rejected);
    EXPECT_EQ(table.Info.HandNumber, "42");
    EXPECT_EQ(table.Info.TrackedHandNumber, "42");
    EXPECT_EQ(cardSetText(table.HoleCards), "9s 5s");
    EXPECT_EQ(table.Info.StatusWord, "I'll play...");
    EXPECT_NE(table.Info.StatusLine, "53/169 - 69.23% - Take over!");
    EXPECT_EQ(table.Info.LastGameTextLength,
              static_cast<std::int32_t>(table.Info.CurrentGameText.size()));
}

TEST_F(HandTrackingTest, AnUnchangedTextIsNotProcessedAgain) {
    auto page = MansionChatPage().gameStart(41).HoleCards("Ks", "6s");
    pass(page);
    const auto length = table.Info.LastGameTextLength;
    ASSERT_EQ(length, static_cast<std::int32_t>(table.Info.CurrentGameText.size()));
    // Processing sets the refresh delay; a pass that does not process leaves it alone.
    table.RefreshDelay = 1;
    panel->forgetCalls();
    pass(page);
    EXPECT_EQ(table.RefreshDelay, 1);
    EXPECT_EQ(table.Info.LastGameTextLength, length);
    EXPECT_TRUE(panel->Calls().empty());

    page.Says("alice", "gl");
    pass(page);
    EXPECT_NE(table.RefreshDelay, 1);
    EXPECT_GT(table.Info.LastGameTextLength, length);
}

// A board line whose suit pictures lie outside the room's image folder is on the page but
// cannot be read.
std::string unreadableCards(std::initializer_list<std::string_view> cards) {
    const MansionChatPage elsewhere("D:/Elsewhere/");
    std::string html;
    for (const auto card : cards) {
        if (!html.empty()) {
            html += ' ';
        }
        html += elsewhere.cardHtml(card);
    }
    return html;
}

TEST_F(HandTrackingTest, AnUnreadableBoardLineLeavesItsCardsMissingAndCountsNothingTwice) {
    struct Case {
        const char* Name;
        MansionChatPage Page;
        const char* Phase;
        const char* Board;
        const char* Line;
    };
    const auto hand = [] { return MansionChatPage().gameStart(41).HoleCards("Ks", "6s"); };
    const auto badFlop = "DEALER: The flop is " + unreadableCards({"Kd", "7c", "2h"});
    const auto badTurn = "DEALER: The turn is " + unreadableCards({"6d"});
    const auto badRiver = "DEALER: The river is " + unreadableCards({"Kc"});
    const Case cases[] = {
        {"all readable", hand().Flop("Kd", "7c", "2h").Turn("6d").River("Kc"), "River",
         "kd 7c 2h 6d kc", "Full House: Kings over Sixes"},
        // No cards were read after the hole cards, so no hand is named.
        {"flop unreadable", hand().Line(badFlop), "Flop", "", ""},
        {"flop unreadable, turn and river readable", hand().Line(badFlop).Turn("6d").River("Kc"),
         "River", "", ""},
        {"turn unreadable", hand().Flop("Kd", "7c", "2h").Line(badTurn), "Turn", "kd 7c 2h",
         "Pair of Kings"},
        {"turn unreadable, river readable", hand().Flop("Kd", "7c", "2h").Line(badTurn).River("Kc"),
         "River", "kd 7c 2h", "Pair of Kings"},
        {"river unreadable", hand().Flop("Kd", "7c", "2h").Turn("6d").Line(badRiver), "River",
         "kd 7c 2h 6d", "Two Pairs: Kings and Sixes"},
    };
    for (const auto& c : cases) {
        MansionSite fresh(env.Env);
        fresh.TableWindow = window.Table;
        env.prepareForDirectUse(fresh);
        auto page = c.Page;
        // The page keeps growing after the board: every pass processes it again.
        for (int passes = 0; passes < 3; ++passes) {
            fresh.Info.DocumentText = page.Html();
            fresh.processChat();
            EXPECT_EQ(phaseName(fresh.Info.Phase), c.Phase) << c.Name << ", pass " << passes;
            EXPECT_EQ(cardSetText(fresh.BoardCards), c.Board) << c.Name << ", pass " << passes;
            EXPECT_EQ(fresh.Info.StatusLine, c.Line) << c.Name << ", pass " << passes;
            page.Says("alice", "nh");
        }
    }
}

TEST_F(HandTrackingTest, NoPreFlopActionOnceTheFlopIsDealtEvenUnread) {
    addActionButtons(env.Desktop, window.Table, true);
    auto page = MansionChatPage().gameStart(41).HoleCards("9s", "5d");
    page.Line("DEALER: The flop is " + unreadableCards({"Kd", "7c", "2h"}));
    pass(page);
    EXPECT_EQ(phaseName(table.Info.Phase), "Flop");
    EXPECT_TRUE(table.Info.InHand);
    EXPECT_EQ(cardSetCount(table.BoardCards), 0);
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    EXPECT_TRUE(env.Desktop.fronts().empty());
    EXPECT_EQ(env.Sound.playCount(), 0u);
}

TEST_F(HandTrackingTest, NewHandNumberResetsEverythingInTheMiddleOfAHand) {
    auto page = MansionChatPage().gameStart(41).HoleCards("Ks", "6s").Flop("Kd", "7c", "2h");
    pass(page);
    ASSERT_EQ(phaseName(table.Info.Phase), "Flop");
    panel->forgetCalls();

    page.Says("alice", "nh").gameStart(42);
    pass(page);
    EXPECT_EQ(table.Info.TrackedHandNumber, "42");
    EXPECT_EQ(phaseName(table.Info.Phase), "");
    EXPECT_FALSE(table.Info.InHand);
    EXPECT_EQ(cardSetCount(table.HoleCards), 0);
    EXPECT_EQ(cardSetCount(table.BoardCards), 0);
    EXPECT_EQ(panel->Calls(),
              (std::vector<std::string>{"ClearHoleCards", "ClearStatus", "ShowHoleCards []",
                                        "ShowBoard  []", "ShowStatus Not In Hand"}));

    // The deck was reset with the hand: the same cards can be dealt again.
    page.HoleCards("Ks", "6s");
    pass(page);
    EXPECT_EQ(phaseName(table.Info.Phase), "PreFlop");
    EXPECT_EQ(cardSetText(table.HoleCards), "ks 6s");
    EXPECT_EQ(table.Info.StatusLine, "53/169 - 69.23% - Take over!");
}

TEST_F(HandTrackingTest, LateStartGoesStraightToTheRiverAndTakesNoAction) {
    addActionButtons(env.Desktop, window.Table, true);
    panel->forgetCalls();
    pass(MansionChatPage()
             .gameStart(41)
             .HoleCards("9s", "5d")
             .Flop("Kd", "7c", "2h")
             .Turn("6d")
             .River("8c"));
    EXPECT_EQ(phaseName(table.Info.Phase), "River");
    EXPECT_TRUE(table.Info.InHand);
    EXPECT_FALSE(table.Info.NeedsRating);
    EXPECT_EQ(table.Odds.HandRank, 150);
    EXPECT_EQ(cardSetCount(table.BoardCards), 5);
    EXPECT_EQ(table.Info.StatusLine, "Nine High Straight");
    // The new hand number resets first, then the cards of all four phases are drawn once.
    EXPECT_EQ(panel->Calls(),
              (std::vector<std::string>{"ClearHoleCards", "ClearStatus", "ShowHoleCards [9s 5d]",
                                        "ShowBoard River [kd 7c 2h 6d 8c]",
                                        "ShowStatus Nine High Straight"}));
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    EXPECT_TRUE(env.Desktop.fronts().empty());
    EXPECT_EQ(env.Sound.playCount(), 0u);
}

TEST_F(HandTrackingTest, HoleCardsHigherFirstAndAPairInTheOrderDealt) {
    struct Case {
        const char* First;
        const char* Second;
        const char* Stored;
        int Rank;
    };
    const Case cases[] = {
        {"Qs", "Qd", "qs qd", 3}, {"Qd", "Qs", "qd qs", 3},   {"10h", "As", "as th", 0},
        {"5c", "9c", "9c 5c", 0}, {"9s", "5d", "9s 5d", 150},
    };
    for (const auto& c : cases) {
        MansionSite fresh(env.Env);
        fresh.TableWindow = window.Table;
        env.prepareForDirectUse(fresh);
        fresh.Info.DocumentText =
            MansionChatPage().gameStart(3).HoleCards(c.First, c.Second).Html();
        fresh.processChat();
        EXPECT_EQ(cardSetText(fresh.HoleCards), c.Stored) << c.First << " " << c.Second;
        if (c.Rank != 0) {
            EXPECT_EQ(fresh.Odds.HandRank, c.Rank) << c.First << " " << c.Second;
        }
    }
}

TEST_F(HandTrackingTest, RefreshDelayFollowsThePhaseIncludingBetweenHands) {
    auto settings = currentPlaySettings();
    settings.RefreshPreFlop = 0.2L;
    settings.RefreshPostFlop = 5.0L;
    replacePlaySettings(settings);

    EXPECT_EQ(table.RefreshDelay, 800); // until the first processing
    auto page = MansionChatPage().gameStart(41);
    struct Step {
        std::function<void(MansionChatPage&)> Grow;
        const char* Phase;
        std::int32_t Delay;
    };
    const Step steps[] = {
        {[](MansionChatPage&) {}, "", 5000},
        {[](MansionChatPage& p) { p.HoleCards("Ks", "6s"); }, "PreFlop", 200},
        {[](MansionChatPage& p) { p.Says("alice", "raise!"); }, "PreFlop", 200},
        {[](MansionChatPage& p) { p.Flop("Kd", "7c", "2h"); }, "Flop", 5000},
        {[](MansionChatPage& p) { p.Turn("6d").River("Kc"); }, "River", 5000},
        {[](MansionChatPage& p) { p.gameStart(42); }, "", 5000},
        {[](MansionChatPage& p) { p.HoleCards("2c", "7d"); }, "PreFlop", 200},
    };
    for (const auto& step : steps) {
        step.Grow(page);
        pass(page);
        EXPECT_EQ(phaseName(table.Info.Phase), step.Phase);
        EXPECT_EQ(table.RefreshDelay, step.Delay) << "phase " << step.Phase;
    }
}

TEST_F(HandTrackingTest, PanelIsRedrawnOnlyWhenPhaseOrLineChanges) {
    auto page = MansionChatPage().gameStart(41).HoleCards("Ks", "6s");
    pass(page);
    EXPECT_EQ(panel->Calls(), (std::vector<std::string>{
                                  "ClearHoleCards", "ClearStatus", "ClearHoleCards", "ClearStatus",
                                  "ShowHoleCards [ks 6s]", "ShowBoard PreFlop []",
                                  "ShowStatus 53/169 - 69.23% - Take over!"}));
    panel->forgetCalls();

    page.Says("alice", "gl");
    pass(page); // processed (the text grew), but nothing to show anew
    pass(page); // not processed
    EXPECT_TRUE(panel->Calls().empty());

    page.Flop("Kd", "7c", "2h");
    pass(page);
    EXPECT_EQ(panel->Calls(),
              (std::vector<std::string>{"ShowHoleCards [ks 6s]", "ShowBoard Flop [kd 7c 2h]",
                                        "ShowStatus Pair of Kings"}));
    panel->forgetCalls();

    // After the flop the line is the hand's name, folded or not.
    page.folds("bob");
    pass(page);
    EXPECT_TRUE(table.Info.Folded);
    EXPECT_TRUE(panel->Calls().empty());
}

TEST_F(HandTrackingTest, FoldWordFollowsTheChatAtEveryPass) {
    auto page = MansionChatPage().gameStart(41).HoleCards("9s", "5d").folds("bob");
    pass(page);
    EXPECT_EQ(table.Info.StatusLine, "150/169 - 11.83% - Folded");
    page.gameStart(42).HoleCards("9s", "5d");
    pass(page);
    EXPECT_FALSE(table.Info.Folded);
    EXPECT_EQ(table.Info.StatusLine, "150/169 - 11.83% - I'll play...");
}

} // namespace
