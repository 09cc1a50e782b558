// Tests of the main window's panel order and the kind shown beside a panel's title.
#include "presenters/PanelOrder.h"

#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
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
        EXPECT_EQ(kindOfTable(c.panelTitle, c.windowTitle), c.kind) << c.windowTitle;
    }
    EXPECT_EQ(tableKindLabel(TableKind::Cash), "cash");
    EXPECT_EQ(tableKindLabel(TableKind::Tournament), "tournament");
    EXPECT_EQ(tableKindLabel(TableKind::WatchOnly), "watch only");
}

TEST(PanelOrderTest, TheKindShowsWhereTheTitleDoesNotSayIt) {
    EXPECT_EQ(kindBesideTitle(TableKind::Cash, "Table 938344"), "cash");
    EXPECT_EQ(kindBesideTitle(TableKind::Tournament, "Tournament 5123"), "");
    EXPECT_EQ(kindBesideTitle(TableKind::Tournament, "5123"), "tournament");
    EXPECT_EQ(kindBesideTitle(TableKind::WatchOnly, "none"), "watch only");
}

std::vector<std::string> titlesAfterArrivals(const std::vector<PanelKey>& arrivals) {
    std::vector<PanelKey> shown;
    for (const PanelKey& key : arrivals) {
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(panelInsertIndex(shown, key)),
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
        EXPECT_TRUE(panelGoesBefore({TableKind::Cash, c.before}, {TableKind::Cash, c.after}))
            << c.before << " / " << c.after;
        EXPECT_FALSE(panelGoesBefore({TableKind::Cash, c.after}, {TableKind::Cash, c.before}))
            << c.after << " / " << c.before;
    }
    // The kind comes first.
    EXPECT_TRUE(panelGoesBefore({TableKind::Cash, "Table 900"}, {TableKind::Tournament, "1"}));
}

TEST(PanelOrderTest, PanelsOfOneTitleKeepTheOrderTheyCameIn) {
    // Two watch-only tables share the title "none": the later one goes after.
    std::vector<PanelKey> shown = {
        {TableKind::Cash, "12"}, {TableKind::WatchOnly, "none"}, {TableKind::WatchOnly, "none"}};
    EXPECT_EQ(panelInsertIndex(shown, {TableKind::WatchOnly, "none"}), 3u);
    EXPECT_EQ(panelInsertIndex(shown, {TableKind::Tournament, "1"}), 1u);
    EXPECT_EQ(panelInsertIndex(shown, {TableKind::Cash, "12"}), 1u);
    EXPECT_EQ(panelInsertIndex({}, {TableKind::Cash, "12"}), 0u);
}

// A table's key from a short name: "w..." the watch-only room's, "t..." a tournament, else
// a cash table.
PanelKey keyOf(const std::string& name) {
    const TableKind kind = name[0] == 'w'   ? TableKind::WatchOnly
                           : name[0] == 't' ? TableKind::Tournament
                                            : TableKind::Cash;
    return {kind, name};
}

std::vector<PanelKey> keysOf(const std::vector<std::string>& names) {
    std::vector<PanelKey> keys;
    for (const std::string& name : names) {
        keys.push_back(keyOf(name));
    }
    return keys;
}

std::vector<std::string> titlesOf(std::span<const PanelKey> keys) {
    std::vector<std::string> titles;
    for (const PanelKey& key : keys) {
        titles.push_back(key.Title);
    }
    return titles;
}

std::string joined(const std::vector<std::string>& titles) {
    std::string text;
    for (const std::string& title : titles) {
        text += (text.empty() ? "" : " ") + title;
    }
    return text;
}

// The panels shown once the tables arrived in this order, each placed by the user's order.
std::vector<std::string> shownAfter(const std::vector<std::string>& arrivals,
                                    const std::vector<std::string>& remembered) {
    std::vector<PanelKey> shown;
    for (const std::string& name : arrivals) {
        const PanelKey key = keyOf(name);
        shown.insert(shown.begin() +
                         static_cast<std::ptrdiff_t>(panelInsertIndex(shown, key, remembered)),
                     key);
    }
    return titlesOf(shown);
}

TEST(PanelOrderTest, TheUsersOrderHoldsWhateverOrderTheTablesArriveIn) {
    const struct {
        const char* what;
        std::vector<std::string> remembered;
        std::vector<std::vector<std::string>> arrivals; // each gives the same panels
        std::vector<std::string> expected;
    } cases[] = {
        {"no order: by kind and number",
         {},
         {{"c2", "t1", "c1"}, {"t1", "c1", "c2"}},
         {"c1", "c2", "t1"}},
        {"the user's order, a tournament on top",
         {"t1", "c2", "c1"},
         {{"c1", "c2", "t1"}, {"t1", "c1", "c2"}, {"c2", "t1", "c1"}},
         {"t1", "c2", "c1"}},
        {"a table not remembered goes where the default puts it among the rest",
         {"c3", "c1"},
         {{"c5", "c3", "c1"}, {"c3", "c5", "c1"}, {"c1", "c5", "c3"}},
         {"c3", "c1", "c5"}},
        {"a new table that goes first by number",
         {"c5", "c3"},
         {{"c5", "c3", "c1"}},
         {"c1", "c5", "c3"}},
        {"a new table between arranged ones by number",
         {"c3", "c1"},
         {{"c3", "c1", "c2"}},
         {"c3", "c1", "c2"}},
        {"tables that are not open leave the others' order alone",
         {"c4", "c9", "c3", "c7", "c1"},
         {{"c1", "c3", "c4"}, {"c4", "c1", "c3"}},
         {"c4", "c3", "c1"}},
        {"the watch-only room's panels stay after the automated ones",
         {"w1", "c2", "w2", "c1"},
         {{"w2", "c1", "w1", "c2"}, {"c1", "c2", "w1", "w2"}, {"w1", "w2", "c2", "c1"}},
         {"c2", "c1", "w1", "w2"}},
        {"an order of unknown titles is the default",
         {"x", "y"},
         {{"t5", "w1", "c8"}},
         {"c8", "t5", "w1"}},
    };
    for (const auto& c : cases) {
        for (const auto& arrival : c.arrivals) {
            EXPECT_EQ(shownAfter(arrival, c.remembered), c.expected)
                << c.what << ", arriving as " << joined(arrival);
        }
    }
}

TEST(PanelOrderTest, APanelMovesOnePlaceWithinItsGroup) {
    const std::vector<PanelKey> shown = keysOf({"c1", "t2", "c3", "w1", "w2"});
    const struct {
        std::size_t index;
        int step;
        std::size_t expected;
    } cases[] = {
        {1, -1, 0}, {1, +1, 2}, {0, -1, 0}, // the top panel stays
        {2, +1, 2}, // the last automated one does not join the watch-only room's
        {3, -1, 3}, // nor the other way round
        {3, +1, 4}, {4, +1, 4}, {4, -1, 3}, {5, -1, 5}, // out of range
        {1, 0, 1},  {1, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panelMoveTarget(shown, c.index, c.step), c.expected)
            << "index " << c.index << " step " << c.step;
    }
}

TEST(PanelOrderTest, TheDefaultOrderSortsWhatTheUserArranged) {
    const std::vector<PanelKey> shown = keysOf({"t1", "c2", "w1", "c10", "c1"});
    EXPECT_EQ(defaultPanelOrder(shown), (std::vector<std::size_t>{4, 1, 3, 0, 2}));
    // Two watch-only panels share a title: they keep their order.
    const std::vector<PanelKey> twins = {{TableKind::WatchOnly, "none"},
                                         {TableKind::Cash, "Table 5"},
                                         {TableKind::WatchOnly, "none"}};
    EXPECT_EQ(defaultPanelOrder(twins), (std::vector<std::size_t>{1, 0, 2}));
}

TEST(PanelOrderTest, TheRememberedOrderKeepsTablesThatAreNotOpen) {
    const struct {
        std::vector<std::string> shown;
        std::vector<std::string> remembered;
        std::vector<std::string> expected;
    } cases[] = {
        {{"c2", "c1"}, {}, {"c2", "c1"}},
        // c3 was first, c5 after c1, c9 after c5.
        {{"c2", "c1"}, {"c3", "c1", "c5", "c9", "c2"}, {"c3", "c2", "c1", "c5", "c9"}},
        // c7 followed c2, which moved to the bottom: c7 follows it there.
        {{"c1", "c4", "c2"}, {"c2", "c7", "c1", "c4"}, {"c1", "c4", "c2", "c7"}},
        // Watch-only panels share "none": remembered once per panel shown.
        {{"c1", "none", "none"}, {"none", "c1"}, {"c1", "none", "none"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panelOrderToRemember(keysOf(c.shown), c.remembered), c.expected)
            << joined(c.shown) << " over " << joined(c.remembered);
    }
}

TEST(PanelOrderTest, TablesThatComeAndGoKeepTheirPlacesRelativeToEachOther) {
    // The host's part: panels arrive and leave, the user moves one and the order is remembered.
    std::vector<std::string> remembered;
    std::vector<PanelKey> shown;
    const auto arrive = [&](const std::string& name) {
        const PanelKey key = keyOf(name);
        shown.insert(shown.begin() +
                         static_cast<std::ptrdiff_t>(panelInsertIndex(shown, key, remembered)),
                     key);
    };
    const auto leave = [&](const std::string& name) {
        std::erase_if(shown, [&](const PanelKey& key) { return key.Title == name; });
    };
    const auto moveUp = [&](const std::string& name) {
        const auto at = static_cast<std::size_t>(
            std::find_if(shown.begin(), shown.end(),
                         [&](const PanelKey& key) { return key.Title == name; }) -
            shown.begin());
        std::swap(shown[at], shown[panelMoveTarget(shown, at, -1)]);
        remembered = panelOrderToRemember(shown, remembered);
    };
    for (const char* name : {"c1", "c2", "c3", "w1"}) {
        arrive(name);
    }
    moveUp("c3");
    moveUp("c3"); // c3 c1 c2 w1
    leave("c1");
    leave("c3");
    moveUp("w1"); // at the top of its group already: stays, and the order is remembered
    EXPECT_EQ(titlesOf(shown), (std::vector<std::string>{"c2", "w1"}));
    arrive("c4"); // new: after c2 by number
    arrive("c1");
    arrive("c3");
    EXPECT_EQ(titlesOf(shown), (std::vector<std::string>{"c3", "c1", "c2", "c4", "w1"}));
}

TEST(PanelOrderTest, TheStoredTextListsTitlesBetweenBars) {
    const struct {
        const char* stored;
        std::vector<std::string> titles;
    } cases[] = {
        {"", {}},
        {"Table 938344", {"Table 938344"}},
        {"Tournament 5123|Table 12|none|none", {"Tournament 5123", "Table 12", "none", "none"}},
        {" Table 1 || |Table 2|", {"Table 1", "Table 2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePanelOrder(c.stored), c.titles) << c.stored;
    }
    const std::vector<std::string> titles = {"Table 1", "Odd|title", "", "Line\nbreak",
                                             "Tournament 7"};
    EXPECT_EQ(formatPanelOrder(titles), "Table 1|Tournament 7");
    EXPECT_EQ(parsePanelOrder(formatPanelOrder(titles)),
              (std::vector<std::string>{"Table 1", "Tournament 7"}));
}

class PanelArrangementTest : public testing::Test {
protected:
    PanelArrangementTest() { std::filesystem::create_directories(m_folder); }
    ~PanelArrangementTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string fileText() const {
        std::ifstream in(m_file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-panel-order-" + std::to_string(std::random_device{}()));
    IniFile m_file{m_folder / "dorvane.ini"};
};

TEST_F(PanelArrangementTest, TheOrderOutlivesTheRunAndLeavesTheOtherKeysAlone) {
    m_file.writeString("Settings", "MHS", "40");
    m_file.writeString("Program", "Version", "6");
    m_file.writeString("Program", "KeepOnTop", "1");
    const std::vector<PanelKey> placed = keysOf({"t1", "c2", "c1", "w1"});
    {
        PanelArrangement run;
        run.rememberIn(m_file);
        EXPECT_TRUE(run.remembered().empty());
        EXPECT_EQ(run.Placed(placed), "");
    }
    EXPECT_EQ(fileText(), "[Settings]\nMHS=40\n\n[Program]\nVersion=6\nKeepOnTop=1\n"
                          "PanelOrder=t1|c2|c1|w1\n");
    // What a reader that knows no order still finds.
    EXPECT_EQ(readIniString(fileText(), "Program", "Version", "0"), "6");
    EXPECT_EQ(readIniString(fileText(), "Settings", "MHS", "0"), "40");

    PanelArrangement next;
    next.rememberIn(m_file);
    std::vector<PanelKey> shown;
    for (const char* name : {"c1", "w1", "c2", "t1"}) {
        const PanelKey key = keyOf(name);
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(next.insertIndex(shown, key)),
                     key);
    }
    EXPECT_EQ(titlesOf(shown), titlesOf(placed));

    EXPECT_EQ(next.restoreDefault(), "");
    EXPECT_TRUE(next.remembered().empty());
    EXPECT_EQ(m_file.readString("Program", "PanelOrder", "?"), "");
    EXPECT_EQ(m_file.readString("Program", "KeepOnTop", "?"), "1");
}

TEST_F(PanelArrangementTest, ARefusedWriteIsReportedAndTheOrderHoldsForTheRun) {
    // A data folder inside a regular file cannot be written, not even by root.
    std::ofstream(m_folder / "blocker") << "not a folder";
    IniFile blocked(m_folder / "blocker" / "dorvane.ini");
    PanelArrangement run;
    run.rememberIn(blocked);
    EXPECT_EQ(run.Placed(keysOf({"c2", "c1"})),
              "Unable to write to " + (m_folder / "blocker" / "dorvane.ini").string());
    EXPECT_EQ(run.remembered(), (std::vector<std::string>{"c2", "c1"}));
    EXPECT_EQ(run.insertIndex(keysOf({"c1"}), keyOf("c2")), 0u);
}

TEST(PanelArrangement, WithoutAFileTheOrderLastsForTheRun) {
    PanelArrangement run;
    EXPECT_EQ(run.Placed(keysOf({"c2", "c1"})), "");
    EXPECT_EQ(run.insertIndex(keysOf({"c1"}), keyOf("c2")), 0u);
    EXPECT_EQ(run.restoreDefault(), "");
    EXPECT_EQ(run.insertIndex(keysOf({"c1"}), keyOf("c2")), 1u);
}

} // namespace
