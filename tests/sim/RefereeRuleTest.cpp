// The referee's own verdict on hole cards: its ranking as written out in the test data, and
// its rule against the ranges and cases the settings promise; then the assistant's rating
// and rule must agree with it on every two cards.
#include "sim/RefereeRule.h"

#include "monitor/HandSelection.h"
#include "monitor/RankTable.h"
#include "sim/Referee.h"

#include "SimTestCards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

PlaySettings minimum(int strength) {
    PlaySettings settings;
    settings.MinStrength = strength;
    settings.SuitedHighCard = settings.ConnectorHighCard = settings.PairsFrom = 15;
    settings.SuitedKicker = 14;
    return settings;
}

// Every one of the 1326 two-card combinations, in dealt order.
std::vector<std::array<Card, 2>> allHoleCards() {
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "cdhs";
    std::vector<std::string> deck;
    for (const char rank : ranks) {
        for (const char suit : suits) {
            deck.push_back(std::string{rank, suit});
        }
    }
    std::vector<std::array<Card, 2>> all;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        for (std::size_t j = i + 1; j < deck.size(); ++j) {
            all.push_back({C(deck[i]), C(deck[j])});
        }
    }
    return all;
}

TEST(RefereeRuleTest, TheRankingHoldsEveryClassOnceBestFirst) {
    std::set<std::string> classes;
    for (const auto& cards : allHoleCards()) {
        classes.insert(startingHandClass(cards));
    }
    ASSERT_EQ(classes.size(), 169u);
    std::set<int> ranks;
    for (const auto& handClass : classes) {
        const auto rank = refereeRank(handClass);
        ASSERT_TRUE(rank.has_value()) << handClass;
        ranks.insert(*rank);
    }
    EXPECT_EQ(ranks.size(), 169u);
    EXPECT_EQ(refereeRank("AA"), 1);
    EXPECT_EQ(refereeRank("AKs"), 4);
    EXPECT_EQ(refereeRank("AK"), 11);
    EXPECT_EQ(refereeRank("K6s"), 53);
    EXPECT_EQ(refereeRank("72"), 169);
    EXPECT_EQ(refereeRank("KA"), std::nullopt);
}

// The minimum strength keeps a block of the best ranks.
TEST(RefereeRuleTest, AMinimumStrengthKeepsTheBestRanks) {
    struct Case {
        int Minimum;
        int LastKeptRank;
    };
    for (const Case c : {Case{0, 169}, Case{1, 168}, Case{10, 153}, Case{25, 127}, Case{50, 85},
                         Case{69, 53}, Case{75, 43}, Case{90, 17}, Case{99, 2}, Case{100, 1}}) {
        for (const auto& cards : allHoleCards()) {
            const int rank = refereeRank(startingHandClass(cards)).value();
            EXPECT_EQ(refereeKeeps(cards, minimum(c.Minimum)), rank <= c.LastKeptRank)
                << c.Minimum << " " << startingHandClass(cards);
        }
    }
}

TEST(RefereeRuleTest, OverridesAddHands) {
    struct Case {
        const char* Name;
        PlaySettings Settings;
        const char* First;
        const char* Second;
        bool Kept;
    };
    PlaySettings suited = minimum(100);
    suited.SuitedOn = true;
    suited.SuitedHighCard = 11;
    PlaySettings kicker = suited;
    kicker.SuitedKickerOn = true;
    kicker.SuitedKicker = 8;
    PlaySettings kickerAlone = minimum(100);
    kickerAlone.SuitedKickerOn = true;
    kickerAlone.SuitedHighCard = 2;
    kickerAlone.SuitedKicker = 2;
    PlaySettings connectors = minimum(100);
    connectors.ConnectorsOn = true;
    connectors.ConnectorHighCard = 12;
    connectors.ConnectorMaxGap = 3;
    PlaySettings pairs = minimum(100);
    pairs.PairsOn = true;
    pairs.PairsFrom = 2;
    const std::vector<Case> cases = {
        {"suited J2s", suited, "Jh", "2h", true},
        {"suited J2", suited, "Jh", "2d", false},
        {"kicker J8s", kicker, "8c", "Jc", true},
        {"kicker J7s", kicker, "Jc", "7c", false},
        {"kicker alone", kickerAlone, "9s", "3s", false},
        {"connectors QJ", connectors, "Qh", "Jd", true},
        {"connectors Q8s", connectors, "Qh", "8h", true},
        {"connectors Q7", connectors, "Qh", "7d", false},
        {"connectors JT", connectors, "Jh", "Td", false},
        {"connectors QQ", connectors, "Qh", "Qd", true},
        {"pairs 22", pairs, "2h", "2d", true},
        {"pairs 32", pairs, "3h", "2d", false},
        {"defaults K6s", minimum(69), "Ks", "6s", true},
        {"defaults 97s", minimum(69), "9s", "7s", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refereeKeeps({C(c.First), C(c.Second)}, c.Settings), c.Kept) << c.Name;
    }
}

// The assistant's rank table, rating and rule against the referee's, on every two cards and
// a spread of settings: a fault in either shows here before it shows as a wrong click.
TEST(RefereeRuleTest, TheAssistantsRuleAgreesWithTheReferee) {
    std::vector<PlaySettings> settings;
    for (const int strength : {0, 1, 10, 25, 50, 69, 75, 90, 99, 100}) {
        settings.push_back(minimum(strength));
    }
    PlaySettings everything = minimum(80);
    everything.SuitedOn = everything.SuitedKickerOn = true;
    everything.SuitedHighCard = 12;
    everything.SuitedKicker = 9;
    everything.ConnectorsOn = true;
    everything.ConnectorHighCard = 10;
    everything.ConnectorMaxGap = 1;
    everything.PairsOn = true;
    everything.PairsFrom = 5;
    settings.push_back(everything);

    ROddsCalculator odds;
    buildRankTable(odds.Ranks);
    for (const auto& rule : settings) {
        for (const auto& cards : allHoleCards()) {
            const CardSet hole = Referee::holeCardsForRule(cards);
            rateHand(odds, hole, NumberFormat{'.'});
            EXPECT_EQ(keepHand(odds, hole, rule), refereeKeeps(cards, rule))
                << rule.MinStrength << " " << startingHandClass(cards);
        }
    }
}

} // namespace
