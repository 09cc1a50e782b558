// Tests of the keep chart: the grid's layout, each cell's reason under the overrides, and the
// kept share checked against every real two-card hand.
#include "monitor/KeepChart.h"

#include "cards/Card.h"
#include "support/DefaultPlaySettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default settings with another minimum strength: no override on.
PlaySettings strengthOnly(int minStrength) {
    return defaultPlaySettings(minStrength);
}

PlaySettings withSuited(PlaySettings settings, bool kicker) {
    settings.SuitedOn = true;
    settings.SuitedKickerOn = kicker;
    return settings;
}

PlaySettings withConnectors(PlaySettings settings) {
    settings.ConnectorsOn = true;
    return settings;
}

PlaySettings withPairs(PlaySettings settings, int from) {
    settings.PairsOn = true;
    settings.PairsFrom = from;
    return settings;
}

const KeepChartCell& cellLabelled(const KeepChart& chart, const std::string& label) {
    for (const KeepChartCell& cell : chart.Cells) {
        if (cell.Label == label) {
            return cell;
        }
    }
    throw std::invalid_argument("no cell " + label);
}

// Every one of the 1,326 two-card hands, rated and judged as a monitor would, higher card
// first: an independent count of what the chart's weighted share must equal.
int keptRealHands(const PlaySettings& settings) {
    int kept = 0;
    ROddsCalculator odds;
    for (std::uint32_t first = 0; first < 52; ++first) {
        for (std::uint32_t second = first + 1; second < 52; ++second) {
            Card a = makeCard(first % 13 + 1, first / 13);
            Card b = makeCard(second % 13 + 1, second / 13);
            if (CardValue(a) < CardValue(b)) {
                std::swap(a, b);
            }
            CardSet hand;
            cardSetAdd(hand, a);
            cardSetAdd(hand, b);
            rateHand(odds, hand, NumberFormat{'.'});
            kept += keepHand(odds, hand, settings) ? 1 : 0;
        }
    }
    return kept;
}

TEST(KeepChartTest, LaysOutPairsOnTheDiagonalSuitedAboveOffsuitBelow) {
    const KeepChart chart = buildKeepChart(strengthOnly(69));
    struct Case {
        int row, column;
        const char* label;
        int rank;
        int combinations;
    };
    for (const Case& c :
         {Case{0, 0, "AA", 1, 6}, Case{0, 1, "AKs", 4, 4}, Case{1, 0, "AKo", 11, 12},
          Case{12, 12, "22", 0, 6}, Case{12, 7, "72o", 169, 12}, Case{7, 12, "72s", 0, 4}}) {
        const KeepChartCell& cell = chart.At(c.row, c.column);
        EXPECT_EQ(cell.Label, c.label) << c.row << "," << c.column;
        if (c.rank != 0) {
            EXPECT_EQ(cell.Rank, c.rank) << c.label;
        }
        EXPECT_EQ(cell.Combinations, c.combinations) << c.label;
    }
    // Every rank appears once.
    std::array<int, 170> seen{};
    for (const KeepChartCell& cell : chart.Cells) {
        ASSERT_GE(cell.Rank, 1);
        ASSERT_LE(cell.Rank, 169);
        ++seen[static_cast<std::size_t>(cell.Rank)];
    }
    for (int rank = 1; rank <= 169; ++rank) {
        EXPECT_EQ(seen[static_cast<std::size_t>(rank)], 1) << rank;
    }
}

TEST(KeepChartTest, EachCellNamesTheRuleThatKeepsIt) {
    struct Case {
        const char* name;
        PlaySettings settings;
        const char* label;
        KeepReason reason;
    };
    const Case cases[] = {
        {"defaults keep king-six suited", strengthOnly(69), "K6s", KeepReason::Strength},
        {"defaults reject nine-seven suited", strengthOnly(69), "97s", KeepReason::Rejected},
        {"strength goes before the overrides", withSuited(strengthOnly(69), false), "AKs",
         KeepReason::Strength},
        {"suited override alone", withSuited(strengthOnly(100), false), "J2s", KeepReason::Suited},
        {"suited override leaves offsuit", withSuited(strengthOnly(100), false), "J2o",
         KeepReason::Rejected},
        {"suited kicker reached", withSuited(strengthOnly(100), true), "J8s", KeepReason::Suited},
        {"suited kicker missed", withSuited(strengthOnly(100), true), "J7s", KeepReason::Rejected},
        {"connector gap 3", withConnectors(strengthOnly(100)), "Q8o", KeepReason::Connectors},
        {"connector gap 4", withConnectors(strengthOnly(100)), "Q7o", KeepReason::Rejected},
        {"connector high card too low", withConnectors(strengthOnly(100)), "JTs",
         KeepReason::Rejected},
        {"a pair is connected", withConnectors(strengthOnly(100)), "QQ", KeepReason::Connectors},
        {"pairs from deuces", withPairs(strengthOnly(100), 2), "22", KeepReason::PocketPairs},
        {"pairs from sevens leave sixes", withPairs(strengthOnly(100), 7), "66",
         KeepReason::Rejected},
        {"slider at 100 keeps aces", strengthOnly(100), "AA", KeepReason::Strength},
        {"slider at 100 rejects kings", strengthOnly(100), "KK", KeepReason::Rejected},
        {"slider at 1 keeps seven-three", strengthOnly(1), "73o", KeepReason::Strength},
        {"slider at 1 rejects seven-deuce", strengthOnly(1), "72o", KeepReason::Rejected},
    };
    for (const Case& c : cases) {
        const KeepChart chart = buildKeepChart(c.settings);
        EXPECT_EQ(cellLabelled(chart, c.label).Reason, c.reason) << c.name;
    }
}

TEST(KeepChartTest, KeptShareCountsEveryRealHandTheRuleKeeps) {
    const PlaySettings cases[] = {
        strengthOnly(69),
        strengthOnly(100),
        strengthOnly(1),
        withSuited(strengthOnly(69), true),
        withConnectors(strengthOnly(50)),
        withPairs(withSuited(withConnectors(strengthOnly(90)), false), 5),
    };
    for (const PlaySettings& settings : cases) {
        const KeepChart chart = buildKeepChart(settings);
        EXPECT_EQ(chart.KeptCombinations, keptRealHands(settings)) << settings.MinStrength;
    }
    EXPECT_EQ(buildKeepChart(strengthOnly(100)).KeptCombinations, 6);
    EXPECT_EQ(buildKeepChart(strengthOnly(1)).KeptCombinations, kStartingHandCombinations - 12);
}

TEST(KeepChartTest, TextsUseTheUsersDecimalSeparator) {
    const KeepChart chart = buildKeepChart(strengthOnly(100));
    EXPECT_EQ(keepChartCellDescription(chart.At(0, 0), NumberFormat{','}),
              "AA  rank 1/169  strength 100,00  kept by strength");
    EXPECT_EQ(keepChartCellDescription(chart.At(12, 7), NumberFormat{'.'}),
              "72o  rank 169/169  strength 0.59  rejected");
    EXPECT_EQ(KeptShareText(chart, NumberFormat{','}), "Keeps 0,5% of starting hands");
}

} // namespace
