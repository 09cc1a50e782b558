// Tests of the main window's panel order and the kind shown beside a panel's title.
#include "presenters/PanelOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PanelOrderTest, TheKindComesFromThePanelAndTheWindowTitle) {
    const struct {
        const char* panelTitle;
        const char* windowTitle;
        TableKind kind;
    } cases[] = {
        {"Table 938344", "Table 938344 - $0.10/$0.25 NL Hold'em", TableKind::Cash},
        {"Tournament 5123", "Tournament 5123 - $5 Sit & Go NL Hold'em", TableKind::Tournament},
        {"Tournament 5123", "", TableKind::Tournament},
        {"5123", "Tournament 5123 - $5 Sit & Go NL Hold'em", TableKind::Tournament},
        {"none", "CDPoker - Rio", TableKind::WatchOnly},
        // A cash table whose name holds the word keeps its kind.
        {"Table 4411", "Table 4411 - Tournament Practice - $1/$2 NL Hold'em", TableKind::Cash},
        {"none", "", TableKind::WatchOnly},
        {"77", "", TableKind::Cash},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfTable(c.panelTitle, c.windowTitle), c.kind) << c.windowTitle;
    }
    EXPECT_EQ(TableKindLabel(TableKind::Cash), "cash");
    EXPECT_EQ(TableKindLabel(TableKind::Tournament), "tournament");
    EXPECT_EQ(TableKindLabel(TableKind::WatchOnly), "watch only");
}

TEST(PanelOrderTest, TheKindShowsWhereTheTitleDoesNotSayIt) {
    EXPECT_EQ(KindBesideTitle(TableKind::Cash, "Table 938344"), "cash");
    EXPECT_EQ(KindBesideTitle(TableKind::Tournament, "Tournament 5123"), "");
    EXPECT_EQ(KindBesideTitle(TableKind::Tournament, "5123"), "tournament");
    EXPECT_EQ(KindBesideTitle(TableKind::WatchOnly, "none"), "watch only");
}

std::vector<std::string> titlesAfterArrivals(const std::vector<PanelKey>& arrivals) {
    std::vector<PanelKey> shown;
    for (const PanelKey& key : arrivals) {
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(PanelInsertIndex(shown, key)),
                     key);
    }
    std::vector<std::string> titles;
    for (const PanelKey& key : shown) {
        titles.push_back(key.Title);
    }
    return titles;
}

TEST(PanelOrderTest, PanelsStandByKindThenNumberWhateverOrderTheyArriveIn) {
    const PanelKey cash938{TableKind::Cash, "938344"};
    const PanelKey cash99{TableKind::Cash, "99"};
    const PanelKey cash100{TableKind::Cash, "100"};
    const PanelKey tournament{TableKind::Tournament, "5123"};
    const PanelKey watchA{TableKind::WatchOnly, "none"};
    const std::vector<std::string> expected = {"99", "100", "938344", "5123", "none"};
    const std::vector<std::vector<PanelKey>> arrivals = {
        {cash938, cash99, cash100, tournament, watchA},
        {watchA, tournament, cash938, cash100, cash99},
        {tournament, watchA, cash100, cash99, cash938},
    };
    for (const auto& order : arrivals) {
        EXPECT_EQ(titlesAfterArrivals(order), expected);
    }
}

TEST(PanelOrderTest, NumbersInTitlesCompareAsNumbers) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"Table 99", "Table 100"}, {"Table 7", "Table 007 b"},       {"Table 12", "Table 12 b"},
        {"Alpha", "Table 1"},      {"Table 938344", "Table 938345"}, {"Table 5", "Tables 1"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(PanelGoesBefore({TableKind::Cash, c.before}, {TableKind::Cash, c.after}))
            << c.before << " / " << c.after;
        EXPECT_FALSE(PanelGoesBefore({TableKind::Cash, c.after}, {TableKind::Cash, c.before}))
            << c.after << " / " << c.before;
    }
    // The kind comes first.
    EXPECT_TRUE(PanelGoesBefore({TableKind::Cash, "Table 900"}, {TableKind::Tournament, "1"}));
}

TEST(PanelOrderTest, PanelsOfOneTitleKeepTheOrderTheyCameIn) {
    // Two watch-only tables share the title "none": the later one goes after.
    std::vector<PanelKey> shown = {
        {TableKind::Cash, "12"}, {TableKind::WatchOnly, "none"}, {TableKind::WatchOnly, "none"}};
    EXPECT_EQ(PanelInsertIndex(shown, {TableKind::WatchOnly, "none"}), 3u);
    EXPECT_EQ(PanelInsertIndex(shown, {TableKind::Tournament, "1"}), 1u);
    EXPECT_EQ(PanelInsertIndex(shown, {TableKind::Cash, "12"}), 1u);
    EXPECT_EQ(PanelInsertIndex({}, {TableKind::Cash, "12"}), 0u);
}

} // namespace
