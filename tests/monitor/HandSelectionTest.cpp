// Tests of the hand selection rule.
#include "monitor/HandSelection.h"

#include "support/CardTexts.h"
#include "support/DefaultPlaySettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

CardSet cards(std::string_view high, std::string_view low) {
    return cardtest::cardSet({high, low});
}

PlaySettings defaultSettings() {
    return defaultPlaySettings();
}

class HandSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { buildRankTable(m_odds.Ranks); }

    // Rates the cards first, as the monitor does, then asks the rule.
    bool keep(const CardSet& holeCards, const PlaySettings& settings) {
        rateHand(m_odds, holeCards, NumberFormat{'.'});
        return keepHand(m_odds, holeCards, settings);
    }

    ROddsCalculator m_odds;
};

TEST_F(HandSelectionTest, DefaultSettingsKeepRank53AndNotRank54) {
    EXPECT_TRUE(keep(cards("Kh", "6h"), defaultSettings()));  // rank 53, 69.23
    EXPECT_FALSE(keep(cards("9h", "7h"), defaultSettings())); // rank 54, 68.64
}

// With MinStrength m alone, exactly the ranks 1..limit are kept.
TEST_F(HandSelectionTest, MinStrengthKeepsExactlyTheRanksUpToItsLimit) {
    struct Case {
        int minStrength;
        int highestKeptRank;
    } const cases[] = {{1, 168}, {10, 153}, {25, 127}, {50, 85}, {69, 53},
                       {75, 43}, {90, 17},  {99, 2},   {100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minStrength);
        PlaySettings settings;
        settings.MinStrength = c.minStrength;
        int highestKept = 0;
        for (int i = 0; i < kRankClassCount; ++i) {
            const std::string row = getRankRow(m_odds, i);
            const CardSet holeCards =
                cards(std::string{row[0], 'h'}, std::string{row[2], row[4] == 's' ? 'h' : 'c'});
            const bool kept = keep(holeCards, settings);
            ASSERT_EQ(m_odds.HandRank, i + 1);
            if (kept) {
                EXPECT_EQ(highestKept, i) << "a gap in the kept ranks at rank " << i + 1;
                highestKept = i + 1;
            }
        }
        EXPECT_EQ(highestKept, c.highestKeptRank);
    }
}

struct OverrideCase {
    const char* name;
    std::function<void(PlaySettings&)> adjust;
    const char* high;
    const char* low;
    bool kept;
};

TEST_F(HandSelectionTest, OverridesOnlyAddHands) {
    // MinStrength 100 keeps only aces by strength, so any other kept hand comes from an
    // override.
    const auto strict = [](PlaySettings& s) { s.MinStrength = 100; };
    const auto suitedHigh = [strict](PlaySettings& s) {
        strict(s);
        s.SuitedOn = true;
        s.SuitedHighCard = 11;
    };
    const auto suitedKicker = [suitedHigh](PlaySettings& s) {
        suitedHigh(s);
        s.SuitedKickerOn = true;
        s.SuitedKicker = 8;
    };
    const auto kickerAlone = [strict](PlaySettings& s) {
        strict(s);
        s.SuitedKickerOn = true;
        s.SuitedHighCard = 2;
        s.SuitedKicker = 2;
    };
    const auto connectors = [strict](PlaySettings& s) {
        strict(s);
        s.ConnectorsOn = true;
        s.ConnectorHighCard = 12;
        s.ConnectorMaxGap = 3;
    };
    const auto pairs = [strict](PlaySettings& s) {
        strict(s);
        s.PairsOn = true;
        s.PairsFrom = 2;
    };
    const auto pairsFromTens = [strict](PlaySettings& s) {
        strict(s);
        s.PairsOn = true;
        s.PairsFrom = 10;
    };
    const auto noSelection = [strict](PlaySettings& s) {
        strict(s);
        s.SuitedOn = s.ConnectorsOn = s.PairsOn = true;
        s.SuitedHighCard = 15;
        s.ConnectorHighCard = 15;
        s.PairsFrom = 15;
    };
    const auto kickerNoSelection = [suitedKicker](PlaySettings& s) {
        suitedKicker(s);
        s.SuitedKicker = 14;
    };
    const auto gapNoSelection = [connectors](PlaySettings& s) {
        connectors(s);
        s.ConnectorMaxGap = 0;
    };
    const auto connectorsWithDefaults = [](PlaySettings& s) {
        s = defaultSettings();
        s.ConnectorsOn = true;
    };

    const OverrideCase cases[] = {
        {"strict keeps aces", strict, "Ah", "As", true},
        {"strict drops kings", strict, "Kh", "Ks", false},
        {"suited J2s kept", suitedHigh, "Jh", "2h", true},
        {"suited J2o not", suitedHigh, "Jh", "2c", false},
        {"suited T9s below high card", suitedHigh, "Th", "9h", false},
        {"suited A2s kept", suitedHigh, "Ah", "2h", true},
        {"kicker J8s kept", suitedKicker, "Jh", "8h", true},
        {"kicker J7s not", suitedKicker, "Jh", "7h", false},
        {"kicker Q8s kept", suitedKicker, "Qd", "8d", true},
        {"kicker T9s below high card", suitedKicker, "Th", "9h", false},
        {"kicker J8o not", suitedKicker, "Jh", "8c", false},
        {"kicker on, suited off", kickerAlone, "Ah", "Kh", false},
        {"connectors QJo", connectors, "Qh", "Jc", true},
        {"connectors QJs", connectors, "Qh", "Jh", true},
        {"connectors Q8o gap 3", connectors, "Qh", "8c", true},
        {"connectors Q7o gap 4", connectors, "Qh", "7c", false},
        {"connectors JTo high 11", connectors, "Jh", "Tc", false},
        {"connectors QQ", connectors, "Qh", "Qc", true},
        {"connectors JJ", connectors, "Jh", "Jc", false},
        {"connectors AK", connectors, "Ah", "Kc", true},
        {"pairs from 2: 22", pairs, "2h", "2c", true},
        {"pairs from 2: 77", pairs, "7h", "7c", true},
        {"pairs from 2: 32o", pairs, "3h", "2c", false},
        {"pairs from T: 99", pairsFromTens, "9h", "9c", false},
        {"pairs from T: TT", pairsFromTens, "Th", "Tc", true},
        {"no selection: AKs", noSelection, "Ah", "Kh", false},
        {"no selection: KK", noSelection, "Kh", "Kc", false},
        {"kicker no selection: AKs", kickerNoSelection, "Ah", "Kh", false},
        {"gap no selection: QJo", gapNoSelection, "Qh", "Jc", true},
        {"gap no selection: QTo", gapNoSelection, "Qh", "Tc", false},
        {"gap no selection: QQ", gapNoSelection, "Qh", "Qc", true},
        {"override never unkeeps AKo", connectorsWithDefaults, "Ah", "Kc", true},
        {"defaults + connectors keep Q8o", connectorsWithDefaults, "Qh", "8c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySettings settings;
        c.adjust(settings);
        EXPECT_EQ(keep(cards(c.high, c.low), settings), c.kept);
    }
}

TEST_F(HandSelectionTest, ZeroSettingsKeepEveryHand) {
    const PlaySettings zero;
    EXPECT_TRUE(keep(cards("7h", "2c"), zero));
    EXPECT_TRUE(keep(cards("Ah", "As"), zero));
}

// Puts the snapshot back after a test that replaces it.
class ScopedPlaySettings {
public:
    explicit ScopedPlaySettings(const PlaySettings& settings) : m_saved(currentPlaySettings()) {
        replacePlaySettings(settings);
    }
    ~ScopedPlaySettings() { replacePlaySettings(m_saved); }

private:
    PlaySettings m_saved;
};

TEST_F(HandSelectionTest, WithoutSettingsTheSnapshotInForceDecides) {
    const CardSet ak = cards("Ah", "Kh"); // rank 4, 98.22
    PlaySettings settings;
    settings.MinStrength = 99;
    {
        const ScopedPlaySettings scoped(settings);
        rateHand(m_odds, ak, NumberFormat{'.'});
        EXPECT_FALSE(keepHand(m_odds, ak));
    }
    settings.MinStrength = 98;
    {
        const ScopedPlaySettings scoped(settings);
        EXPECT_TRUE(keepHand(m_odds, ak));
    }
}

} // namespace
