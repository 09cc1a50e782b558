// The replay over recorded-style chat snapshots of two tables: after every pass the hand
// number, phase, cards, flags, status line, rating and decision that a monitor would have.
// The expected values are read off the pages (see tests/data/mansion/make_fixtures.py).
#include "ReplaySession.h"

#include "monitor/PlaySettings.h"

#include "monitor/BrowserText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kMansionData = std::filesystem::path(DORVANE_TEST_DATA) / "mansion";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::filesystem::path snapshot(const std::string& session, int step) {
    // Appended, not `"0" + std::string&&`, which GCC 12 at -O3 takes for an overlapping copy
    // (a false -Wrestrict, GCC bug 105651).
    std::string name = step < 10 ? "0" : "";
    name += std::to_string(step);
    name += ".html";
    return kMansionData / session / name;
}

using Cards = std::vector<std::string>;

struct Expected {
    std::string hand;
    std::string phase;
    Cards hole;
    Cards board;
    bool inHand;
    bool folded;
    std::string status;
    std::optional<long long> rank;
    std::optional<double> strength;
    std::optional<bool> keep;
};

class ReplaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = currentPlaySettings();
        replacePlaySettings(replayPlaySettings(std::nullopt, m_format));
    }
    void TearDown() override { replacePlaySettings(m_saved); }

    ReplayOptions options(const std::string& nick) const {
        ReplayOptions o;
        o.NickName = nick;
        o.Format = m_format;
        return o;
    }

    static void expectState(const ReplayState& state, const Expected& e, const std::string& at) {
        EXPECT_EQ(state.Hand, e.hand) << at;
        EXPECT_EQ(state.Phase, e.phase) << at;
        EXPECT_EQ(state.Hole, e.hole) << at;
        EXPECT_EQ(state.Board, e.board) << at;
        EXPECT_EQ(state.InHand, e.inHand) << at;
        EXPECT_EQ(state.Folded, e.folded) << at;
        EXPECT_EQ(state.Status, e.status) << at;
        EXPECT_EQ(state.Rank, e.rank) << at;
        EXPECT_EQ(state.Strength, e.strength) << at;
        EXPECT_EQ(state.Keep, e.keep) << at;
    }

    void replay(const std::string& session, const std::string& nick,
                const std::vector<Expected>& steps) {
        ReplaySession replay(options(nick));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto path = snapshot(session, static_cast<int>(i + 1));
            expectState(replay.processPage(readFile(path)), steps[i], path.string());
        }
    }

    NumberFormat m_format{'.'};
    PlaySettings m_saved;
};

const Cards kNone;

// Table 'Villa Rosa', user Dorvy, default settings (minimum strength 69, no overrides).
const std::vector<Expected> kSession1 = {
    // 01: game 5001 starts; the fold lines of earlier games do not count.
    {"5001", "", kNone, kNone, false, false, "Not In Hand", {}, {}, {}},
    // 02: seven-deuce offsuit, the worst class: rejected.
    {"5001",
     "PreFlop",
     {"7c", "2d"},
     kNone,
     true,
     false,
     "169/169 - 0.59% - I'll play...",
     169,
     0.59,
     false},
    // 03: "DEALER: Dorvy folds".
    {"5001",
     "PreFlop",
     {"7c", "2d"},
     kNone,
     true,
     true,
     "169/169 - 0.59% - Folded",
     169,
     0.59,
     false},
    // 04: flop K 7 10: the hand name follows the board, folded or not.
    {"5001",
     "Flop",
     {"7c", "2d"},
     {"ks", "7h", "td"},
     true,
     true,
     "Pair of Sevens",
     169,
     0.59,
     false},
    // 05: the same page again.
    {"5001",
     "Flop",
     {"7c", "2d"},
     {"ks", "7h", "td"},
     true,
     true,
     "Pair of Sevens",
     169,
     0.59,
     false},
    // 06: turn 2h.
    {"5001",
     "Turn",
     {"7c", "2d"},
     {"ks", "7h", "td", "2h"},
     true,
     true,
     "Two Pairs: Sevens and Twos",
     169,
     0.59,
     false},
    // 07: river Kd.
    {"5001",
     "River",
     {"7c", "2d"},
     {"ks", "7h", "td", "2h", "kd"},
     true,
     true,
     "Two Pairs: Kings and Sevens",
     169,
     0.59,
     false},
    // 08: game 5002 starts: everything of the last hand is gone.
    {"5002", "", kNone, kNone, false, false, "Not In Hand", {}, {}, {}},
    // 09: ace-king of spades, pictures in both letter cases: kept.
    {"5002",
     "PreFlop",
     {"as", "ks"},
     kNone,
     true,
     false,
     "4/169 - 98.22% - Take over!",
     4,
     98.22,
     true},
    // 10: flop Q 10 3.
    {"5002",
     "Flop",
     {"as", "ks"},
     {"qs", "th", "3c"},
     true,
     false,
     "No Pair: Ace, King High",
     4,
     98.22,
     true},
    // 11: turn Jd makes the straight.
    {"5002",
     "Turn",
     {"as", "ks"},
     {"qs", "th", "3c", "jd"},
     true,
     false,
     "Ace High Straight",
     4,
     98.22,
     true},
    // 12: river 10s.
    {"5002",
     "River",
     {"as", "ks"},
     {"qs", "th", "3c", "jd", "ts"},
     true,
     false,
     "Ace High Straight",
     4,
     98.22,
     true},
    // 13: game 5003 and its hole cards in one pass; nine-seven suited just misses 69.
    {"5003",
     "PreFlop",
     {"9h", "7h"},
     kNone,
     true,
     false,
     "54/169 - 68.64% - I'll play...",
     54,
     68.64,
     false},
    // 14: game 5004 without the user: the board is followed, the user is not in the hand.
    {"5004", "Flop", kNone, {"4c", "4d", "jh"}, false, false, "Not In Hand", {}, {}, {}},
};

// "Table 938344", user bob; the monitor starts after game 777002 has ended.
const std::vector<Expected> kSession2 = {
    // 01: the whole game at once: straight to the river, rated, no pre-flop pass.
    {"777002",
     "River",
     {"qs", "qd"},
     {"8c", "8h", "2s", "5d", "qh"},
     true,
     false,
     "Full House: Queens over Eights",
     3,
     98.82,
     true},
    // 02: the next game number, not the table's digits.
    {"777003", "", kNone, kNone, false, false, "Not In Hand", {}, {}, {}},
    // 03: five-nine of clubs, stored nine first.
    {"777003",
     "PreFlop",
     {"9c", "5c"},
     kNone,
     true,
     false,
     "88/169 - 48.52% - I'll play...",
     88,
     48.52,
     false},
    // 04: "DEALER: bob folds", then the flop 10 9 9.
    {"777003",
     "Flop",
     {"9c", "5c"},
     {"tc", "9d", "9s"},
     true,
     true,
     "Three Nines",
     88,
     48.52,
     false},
    // 05: game 777004, king-six of hearts (accent in the pictures' titles): kept at 69.23.
    {"777004",
     "PreFlop",
     {"kh", "6h"},
     kNone,
     true,
     false,
     "53/169 - 69.23% - Take over!",
     53,
     69.23,
     true},
};

// Table 'Blue Lagoon', user "José" (Windows-1252, as the pages and the store have it), a
// freshly opened chat, an unreadable flop, and a next game exactly as long as the last.
const std::vector<Expected> kSession3 = {
    // 01: the first game's start line is the page's first line.
    {"100", "", kNone, kNone, false, false, "Not In Hand", {}, {}, {}},
    // 02: nine-five offsuit.
    {"100",
     "PreFlop",
     {"9s", "5d"},
     kNone,
     true,
     false,
     "150/169 - 11.83% - I'll play...",
     150,
     11.83,
     false},
    // 03: "DEALER: José folds".
    {"100",
     "PreFlop",
     {"9s", "5d"},
     kNone,
     true,
     true,
     "150/169 - 11.83% - Folded",
     150,
     11.83,
     false},
    // 04: the flop is dealt but cannot be read: its phase, no cards, no hand named.
    {"100", "Flop", {"9s", "5d"}, kNone, true, true, "", 150, 11.83, false},
    // 05: turn and river readable; without the flop neither is taken onto the board.
    {"100", "River", {"9s", "5d"}, kNone, true, true, "", 150, 11.83, false},
    // 06: processed again; nothing counted twice.
    {"100", "River", {"9s", "5d"}, kNone, true, true, "", 150, 11.83, false},
    // 07: game 101, king-six suited, its text as long as game 100's was.
    {"101",
     "PreFlop",
     {"ks", "6s"},
     kNone,
     true,
     false,
     "53/169 - 69.23% - Take over!",
     53,
     69.23,
     true},
};

TEST_F(ReplaySessionTest, SessionOneStepByStep) {
    replay("session1", "Dorvy", kSession1);
}

TEST_F(ReplaySessionTest, SessionTwoStepByStep) {
    replay("session2", "bob", kSession2);
}

TEST_F(ReplaySessionTest, SessionThreeStepByStep) {
    replay("session3", "Jos\xE9", kSession3);
}

TEST_F(ReplaySessionTest, SessionThreeShowsTheFaultsItWasMadeFor) {
    // The first game starts within the page's first 50 characters.
    EXPECT_LT(readFile(snapshot("session3", 1)).find("DEALER: Game starts"), 50u);
    // Game 101's text at pass 7 is exactly as long as game 100's at pass 6.
    ReplaySession replay(options("Jos\xE9"));
    std::size_t lengths[2] = {0, 0};
    for (int step = 1; step <= 7; ++step) {
        replay.processPage(readFile(snapshot("session3", step)));
        if (step >= 6) {
            lengths[step - 6] = replay.Table().Info.CurrentGameText.size();
        }
    }
    EXPECT_EQ(lengths[0], lengths[1]);
    EXPECT_EQ(replay.State().Hand, "101");
}

TEST_F(ReplaySessionTest, LaterPagesAreLongerThanTheReaderKeeps) {
    // The cut to the last 10000 characters is part of what the session above went through.
    EXPECT_LT(readFile(snapshot("session1", 1)).size(), kChatTextLimit);
    EXPECT_GT(readFile(snapshot("session1", 14)).size(), kChatTextLimit);
}

TEST_F(ReplaySessionTest, ReaderKeepsTheLastTenThousandCharacters) {
    std::string page(25000, 'a');
    page.replace(15000, 1, "X");
    const std::string_view kept = lastChatCharacters(page);
    EXPECT_EQ(kept.size(), 10000u);
    EXPECT_EQ(kept.front(), 'X');
    EXPECT_EQ(lastChatCharacters(std::string(10000, 'b')).size(), 10000u);
    EXPECT_EQ(lastChatCharacters("short"), "short");
    EXPECT_EQ(lastChatCharacters(""), "");
}

TEST_F(ReplaySessionTest, GameStartCutOffByTheReaderIsNotSeen) {
    // Over 10000 characters of chat after the start line: the reader's cut drops it.
    const std::string start = "<DIV>DEALER: Game starts, Lido, hand #12</DIV>";
    std::string chat;
    while (chat.size() <= kChatTextLimit) {
        chat += "<DIV><B>eve:</B> la la la</DIV>";
    }
    ReplaySession session(options("eve"));
    EXPECT_EQ(session.processPage(start + chat).Hand, "");
    EXPECT_EQ(session.processPage(chat + start).Hand, "12");
}

TEST_F(ReplaySessionTest, WithoutNicknameNoFoldLineIsTheUsers) {
    ReplaySession replay(options(""));
    replay.processPage(readFile(snapshot("session1", 2)));
    const ReplayState state = replay.processPage(readFile(snapshot("session1", 3)));
    EXPECT_FALSE(state.Folded);
    EXPECT_EQ(state.Status, "169/169 - 0.59% - I'll play...");
}

TEST_F(ReplaySessionTest, NicknameIsLowerCasedAsStored) {
    ReplaySession replay(options("DORVY"));
    EXPECT_EQ(replay.Table().Info.NickName, "dorvy");
    EXPECT_TRUE(replay.processPage(readFile(snapshot("session1", 3))).Folded);
}

TEST_F(ReplaySessionTest, AppDataFolderDecidesWhichPicturesAreCards) {
    struct Case {
        std::string folder;
        bool cardsSeen;
    };
    const std::vector<Case> cases = {
        {R"(C:\Documents and Settings\All Users\Application Data\)", true},
        // The monitor adds the missing backslash, as for the shell's answer.
        {R"(C:\Documents and Settings\All Users\Application Data)", true},
        {R"(c:\documents and settings\all users\application data\)", true},
        {R"(D:\Other\)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ReplayOptions o = options("bob");
        o.AppDataFolder = c.folder;
        ReplaySession replay(o);
        const ReplayState state = replay.processPage(readFile(snapshot("session2", 1)));
        EXPECT_EQ(state.Hand, "777002") << c.folder;
        EXPECT_EQ(state.InHand, c.cardsSeen) << c.folder;
        // The board lines are on the page whether or not their pictures are read as cards:
        // the phase follows them, the board holds only what was read.
        EXPECT_EQ(state.Phase, "River") << c.folder;
        EXPECT_EQ(state.Board.size(), c.cardsSeen ? 5u : 0u) << c.folder;
    }
}

TEST_F(ReplaySessionTest, SettingsFileChangesTheDecision) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "dorvane_replay_settings";
    std::filesystem::create_directories(folder);
    const auto file = folder / "dorvane.ini";
    {
        std::ofstream out(file, std::ios::binary);
        out << "[Settings]\r\nMHS=50\r\n";
    }
    const PlaySettings settings = replayPlaySettings(file, m_format);
    EXPECT_EQ(settings.MinStrength, 50);
    replacePlaySettings(settings);

    ReplaySession replay(options("Dorvy"));
    const ReplayState state = replay.processPage(readFile(snapshot("session1", 13)));
    EXPECT_EQ(state.Keep, std::optional<bool>(true));
    EXPECT_EQ(state.Status, "54/169 - 68.64% - Take over!");
    std::filesystem::remove_all(folder);
}

TEST_F(ReplaySessionTest, DefaultSettingsAreTheDialogs) {
    const PlaySettings settings = replayPlaySettings(std::nullopt, m_format);
    EXPECT_EQ(settings.MinStrength, 69);
    EXPECT_FALSE(settings.SuitedOn);
    EXPECT_FALSE(settings.ConnectorsOn);
    EXPECT_FALSE(settings.PairsOn);
}

TEST_F(ReplaySessionTest, StateAsJson) {
    ReplaySession replay(options("Dorvy"));
    replay.processPage(readFile(snapshot("session1", 1)));
    EXPECT_EQ(replayStateToJson(replay.State()).dump(),
              R"({"hand":"5001","phase":"","hole":[],"board":[],"inHand":false,)"
              R"("folded":false,"status":"Not In Hand","rank":null,"strength":null,)"
              R"("keep":null,"acts":false})");
    EXPECT_EQ(replayStateToJson(replay.processPage(readFile(snapshot("session1", 4)))).dump(),
              R"({"hand":"5001","phase":"Flop","hole":["7c","2d"],"board":["ks","7h","td"],)"
              R"("inHand":true,"folded":true,"status":"Pair of Sevens","rank":169,)"
              R"("strength":0.59,"keep":false,"acts":false})");
}

// What the action step would do at a turn before the flop, page by page: act while the hand
// is on and its cards are known; not once its pot is won, nor on a page whose game start a
// flood has pushed out of the reader's window.
TEST_F(ReplaySessionTest, ActsShowsTheActionStepsView) {
    const std::string hand = "<DIV><FONT color=#000080>DEALER: Game starts, 'Lido (6-max)', "
                             "hand #42</FONT></DIV>\r\n<DIV><FONT color=#000080>DEALER: Your "
                             "hole cards are 9<IMG src=\"file:///C:/Documents%20and%20Settings/"
                             "All%20Users/Application%20Data/MANSION/Villa/images/suit_spade.png\" "
                             "align=absMiddle> 5<IMG src=\"file:///C:/Documents%20and%20Settings/"
                             "All%20Users/Application%20Data/MANSION/Villa/images/"
                             "suit_diamond.png\" align=absMiddle></FONT></DIV>\r\n";
    const auto dealer = [](const std::string& text) {
        return "<DIV><FONT color=#000080>DEALER: " + text + "</FONT></DIV>\r\n";
    };
    std::string flood;
    while (flood.size() < 10000) {
        flood += "<DIV><B>max:</B> DEALER: Your hole cards are ####As#### ####Ad####</DIV>\r\n";
    }
    struct Case {
        const char* Name;
        std::string Page;
        bool Acts;
    };
    const std::vector<Case> cases = {
        {"no cards yet", dealer("Game starts, 'Lido (6-max)', hand #42"), false},
        {"the hand on", hand, true},
        {"a player named wins posts", hand + dealer("wins posts the big blind ($0.50)"), true},
        {"the pot won", hand + dealer("wins wins $4 from the pot"), false},
        {"the user folded", hand + dealer("bob folds"), false},
        {"a flood hides the game start", hand + flood, false},
    };
    for (const auto& c : cases) {
        ReplaySession replay(options("bob"));
        EXPECT_EQ(replay.processPage(c.Page).Acts, c.Acts) << c.Name;
    }
}

} // namespace
