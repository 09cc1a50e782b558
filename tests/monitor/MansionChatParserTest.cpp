// The Mansion dealer-line parser: cutting the current game out of the page, the hand number,
// suit pictures into card tokens, the card lines, the user's fold line.
#include "monitor/ImagePathPattern.h"
#include "monitor/MansionSite.h"

#include "common/Regex.h"
#include "monitor/StandaloneMonitorPorts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kAppDataFolder = R"(C:\Documents and Settings\All Users\Application Data\)";
// How the room's pages address a suit picture under that folder.
constexpr const char* kImageFolderAddress =
    "file:///C:/Documents%20and%20Settings/All%20Users/Application%20Data/MANSION/Villa/images/";

class MansionChatParserTest : public ::testing::Test {
protected:
    void SetUp() override { setImagePathPattern(buildImagePathPattern(kAppDataFolder)); }

    // The cards of a set as texts ("as", "th").
    static std::vector<std::string> texts(const CardSet& set) {
        std::vector<std::string> out;
        for (const Card card : set.Cards) {
            out.push_back(cardRankChar(card) + cardSuitChar(card));
        }
        return out;
    }

    StandaloneMonitorPorts m_ports{"", ""};
    MansionSite m_table{m_ports.Environment};
};

// A page of filler with pieces at 1-based positions; each piece begins a line of the page,
// right after a "<BR>" (or at the page's start), as the dealer's lines do.
std::string document(std::size_t length,
                     const std::vector<std::pair<std::size_t, std::string>>& at) {
    std::string text(length, 'x');
    for (const auto& [position, piece] : at) {
        text.replace(position - 1, piece.size(), piece);
        if (position > 4) {
            text.replace(position - 5, 4, "<BR>");
        }
    }
    return text.substr(0, length);
}

std::string from(const std::string& text, std::size_t position) {
    return text.substr(position - 1);
}

TEST_F(MansionChatParserTest, ExtractCurrentGameCutsAtTheLastGameStart) {
    const std::string start41 = "DEALER: Game starts, 'Alpha', hand #41<";
    const std::string start42 = "DEALER: Game starts, 'Alpha', hand #42<";
    const std::string marker = "DEALER: Game starts";
    struct Case {
        std::string name;
        std::string document;
        std::string expected;
    };
    const std::string twoGames = document(300, {{100, start41}, {200, start42}});
    const std::string lateStart = document(200, {{30, start41}});
    const std::string at51 = document(200, {{51, start41}});
    const std::string at50 = document(200, {{50, start41}});
    const std::string atFirst = document(200, {{1, start41}});
    // Blanks between the start of the page and the line.
    const std::string at3 = "\r\n" + document(198, {{1, start41}});
    // A freshly opened chat: its first game starts near the top, and a second one follows.
    const std::string freshChat = document(400, {{12, start41}, {260, start42}});
    const std::string atEnd = document(100, {{63, start41.substr(0, start41.size() - 1)}});
    const std::string shortPage = "<BR>" + start41;
    // A player called "Game starts" posting a blind: a dealer's line, but no game's start.
    const std::string blindOfGameStarts =
        document(300, {{100, start41}, {200, marker + " posts the small blind ($0.50)<"}});
    const std::string lowerCase = document(200, {{120, "dealer: game starts, Alpha, hand #7<"}});
    const std::string big = document(10000, {{9000, start41}, {9900, start42}});
    const std::string none = document(10000, {});
    // The reader's last 10000 characters may begin anywhere in a line, here in a player's:
    // "<B>eve:</B> DEALER: Game starts, ...".
    const std::string windowStart = document(10000, {{1, start42}});
    const std::string wholeShortPage = document(9999, {{1, start42}});
    // A player's chat line that imitates the dealer's does not begin right after markup.
    std::string imitated = document(300, {{100, start41}});
    imitated.replace(199, start42.size(), start42);
    const std::vector<Case> cases = {
        {"imitated start in player chat", imitated, from(imitated, 100)},
        {"two games", twoGames, from(twoGames, 200)},
        // A start line within the page's first 50 characters is found like any other.
        {"start at 30", lateStart, from(lateStart, 30)},
        {"start at 51", at51, from(at51, 51)},
        {"start at 50", at50, from(at50, 50)},
        {"start at the page's first character", atFirst, atFirst},
        {"start after blanks", at3, from(at3, 3)},
        {"fresh chat, second game", freshChat, from(freshChat, 260)},
        {"a start line ends the page", atEnd, from(atEnd, 63)},
        {"a short page searched whole", shortPage, start41},
        {"a player called Game starts", blindOfGameStarts, from(blindOfGameStarts, 100)},
        // Without a start line there is no current game.
        {"11 characters", "abcdefghijk", ""},
        {"lower-case start is no start", lowerCase, ""},
        {"full-size page", big, from(big, 9900)},
        {"full-size page without a start", none, ""},
        {"a full reading window begins inside a line", windowStart, ""},
        {"a shorter page begins with its first line", wholeShortPage, wholeShortPage},
    };
    for (const auto& c : cases) {
        m_table.Info.DocumentText = c.document;
        m_table.Info.CurrentGameText = "previous";
        EXPECT_EQ(m_table.extractCurrentGame(), !c.expected.empty()) << c.name;
        EXPECT_EQ(m_table.Info.CurrentGameText, c.expected) << c.name;
    }
}

// The cut, written plainly: from the last dealer's start line, wherever it begins; without
// one, no current game. A dealer's line begins the page (when the page is shorter than the
// reader's window) or follows a line's tag, with blanks and the dealer's font tags between.
std::string plainCut(const std::string& document) {
    const std::string lineTag = "(?i:</?(?:BR|HR|DIV|P|LI|TR|TABLE|TBODY|UL|OL|PRE|CENTER|"
                                "BLOCKQUOTE|BODY)(?:[\\s/][^<>]*)?>)";
    const std::string between = "(?:\\s|(?i:&nbsp;)|(?i:<(?:FONT|SPAN)(?:[\\s/][^<>]*)?>))*";
    const std::string anchor = document.size() < 10000 ? "(?:^|" + lineTag + ")" : lineTag;
    const Regex startLine(
        anchor + between +
        "(DEALER: Game starts)(?i:, [^<]*, hand #)\\d+(?=[ \\t\\r\\n\\f]*(?:<|$))");
    std::optional<std::size_t> last;
    for (auto found = startLine.Search(document); found;
         found = startLine.Search(document, found->Group(1)->Offset + 1)) {
        last = found->Group(1)->Offset;
    }
    return last ? document.substr(*last) : std::string();
}

TEST_F(MansionChatParserTest, ExtractCurrentGameAgreesWithThePlainCut) {
    // What may come before a start line: the room's markup, a browser's serialisation of
    // it, a player's line, or text that starts no line.
    const std::vector<std::string> before = {"<BR>",
                                             "<DIV><FONT color=#000080>",
                                             "</DIV>\r\n<DIV>",
                                             " ",
                                             "<B>eve:</B> ",
                                             "<B>",
                                             "x>",
                                             "<br/> \r\n",
                                             "\n",
                                             "<FONT>",
                                             "</FONT>",
                                             "<P>&nbsp;",
                                             "<SPAN><FONT>",
                                             "<",
                                             "<DIV x=\"a>b\">",
                                             "</B>\r\n",
                                             "<TD>"};
    std::mt19937 random(20261214);
    // Short pages, and pages long enough that the last start line is looked for in several
    // stretches of the page.
    for (int round = 0; round < 3600; ++round) {
        const auto length = round < 3000
                                ? std::uniform_int_distribution<std::size_t>(11, 400)(random)
                                : std::uniform_int_distribution<std::size_t>(401, 3000)(random);
        std::string document(length, 'x');
        const int starts = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < starts; ++i) {
            const std::string piece =
                before[std::uniform_int_distribution<std::size_t>(0, before.size() - 1)(random)] +
                (std::bernoulli_distribution(0.7)(random) ? "DEALER: Game starts, 'x', hand #12<"
                                                          : "DEALER: Game starts posts");
            if (piece.size() > length) {
                continue;
            }
            const auto at =
                std::uniform_int_distribution<std::size_t>(0, length - piece.size())(random);
            document.replace(at, piece.size(), piece);
        }
        m_table.Info.CurrentGameText = "previous";
        m_table.Info.DocumentText = document;
        m_table.extractCurrentGame();
        ASSERT_EQ(m_table.Info.CurrentGameText, plainCut(document)) << document;
    }
}

TEST_F(MansionChatParserTest, ShortDocumentLeavesTheCurrentGame) {
    for (const std::string doc : {"", "DEALER: x", "0123456789"}) {
        m_table.Info.DocumentText = doc;
        m_table.Info.CurrentGameText = "previous game";
        EXPECT_TRUE(m_table.extractCurrentGame()) << doc;
        EXPECT_EQ(m_table.Info.CurrentGameText, "previous game") << doc;

        m_table.Info.CurrentGameText = "";
        EXPECT_FALSE(m_table.extractCurrentGame()) << doc;
        EXPECT_EQ(m_table.Info.CurrentGameText, "") << doc;
    }
}

TEST_F(MansionChatParserTest, HandNumberIsTheNumberAfterHandSign) {
    struct Case {
        std::string line;
        bool found;
        std::string handNumber;
    };
    const std::vector<Case> cases = {
        // Table names with digits must not give their digits as the hand number.
        {"DEALER: Game starts, Table 7, hand #1234<br>", true, "1234"},
        {"DEALER: Game starts, 938344, hand #5<br>", true, "5"},
        {"DEALER: Game starts, hand 5, hand #77<br>", true, "77"},
        {"DEALER: Game starts, 'Lido Deck', hand #1234<br>", true, "1234"},
        {"DEALER: Game starts, Alpha, hand #0042<", true, "0042"},
        {"dealer: GAME STARTS, table 12, HAND #99<", true, "99"},
        {"DEALER: Game starts, , hand #6<", true, "6"},
        {"DEALER: Game starts, Al_pha\tTwo, hand #8<", true, "8"},
        {"chat<br>DEALER: Game starts, O'Hara's, hand #31<br>more", true, "31"},
        // A table name holds any character its room allows, escaped as the page writes it.
        {"DEALER: Game starts, Lido-Deck, hand #1234<", true, "1234"},
        {"DEALER: Game starts, Table #7, hand #1234<", true, "1234"},
        {"DEALER: Game starts, 'Lido (6-max)', hand #51</FONT>", true, "51"},
        {"DEALER: Game starts, Monte-Carlo, hand #52<", true, "52"},
        {"DEALER: Game starts, 'Sit &amp; Go #12 - Turbo', hand #53<", true, "53"},
        {"DEALER: Game starts, Dr. No, hand #54<", true, "54"},
        {"DEALER: Game starts, 'Z\xFCrich', hand #55<", true, "55"},
        {"DEALER: Game starts, 'Lido wins Deck', hand #56<", true, "56"},
        {"DEALER: Game starts, Lido, hand #9, hand #57<", true, "57"},
        {"DEALER: Game starts, 'a, b; c!?*+[]{}()|^$\\', hand #58<", true, "58"},
        // The digits end the line: at its closing tag, or at the end of the page.
        {"DEALER: Game starts, Alpha, hand #12", true, "12"},
        {"DEALER: Game starts, Alpha, hand #12 \r\n<BR>", true, "12"},
        {"DEALER: Game starts, Alpha, hand #12x<", false, "old"},
        {"DEALER: Game starts, Alpha, hand #<", false, "old"},
        {"DEALER: Game starts, A<B>lpha, hand #12<", false, "old"},
        {"DEALER: Game starts, Alpha, hand 12<", false, "old"},
        {"DEALER:  Game starts, Alpha, hand #12<", false, "old"},
        {"", false, "old"},
    };
    for (const auto& c : cases) {
        m_table.Info.CurrentGameText = c.line;
        m_table.Info.HandNumber = "old";
        EXPECT_EQ(m_table.parseHandNumber(), c.found) << c.line;
        EXPECT_EQ(m_table.Info.HandNumber, c.handNumber) << c.line;
    }
}

TEST_F(MansionChatParserTest, HandNumberIsReadFromTheRawTextNotTheTokens) {
    m_table.Info.CurrentGameText = "DEALER: Game starts, Lido, hand #12<br>";
    m_table.Info.GameText = "DEALER: Game starts, Lido, hand #99<br>";
    EXPECT_TRUE(m_table.parseHandNumber());
    EXPECT_EQ(m_table.Info.HandNumber, "12");
}

TEST_F(MansionChatParserTest, IsNewHandComparesExactly) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"12", "12", false}, {"12", "13", true},  {"", "", false},
        {"12", "", true},    {"012", "12", true},
    };
    for (const auto& [hand, tracked, isNew] : cases) {
        m_table.Info.HandNumber = hand;
        m_table.Info.TrackedHandNumber = tracked;
        EXPECT_EQ(m_table.isNewHand(), isNew) << hand << " / " << tracked;
    }
}

std::string picture(const std::string& rank, const std::string& file,
                    const std::string& attributes) {
    return rank + "<img src=\"" + kImageFolderAddress + file + "\"" + attributes + ">";
}

TEST_F(MansionChatParserTest, SuitPicturesBecomeTokens) {
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    const std::string addressUpper = "FILE:///c:/documents%20and%20settings/all%20users/"
                                     "application%20data/MANSION/VILLA/IMAGES/";
    const std::vector<Case> cases = {
        {"four suits",
         picture("A", "suit_spade.png", " align=absMiddle") + " " +
             picture("K", "suit_diamond.png", " align=absMiddle") + " " +
             picture("10", "suit_heart.png", " align=absMiddle") + " " +
             picture("2", "suit_club.png", " align=absMiddle"),
         "####As#### ####Kd#### ####10h#### ####2c####"},
        {"upper-case tag and address",
         "Q<IMG SRC=\"" + addressUpper + "SUIT_CLUB.PNG\" ALIGN=absMiddle> j<Img src=\"" +
             kImageFolderAddress + "Suit_Heart.Png\">",
         "####Qc#### ####jh####"},
        {"the acute accent byte in an attribute",
         picture("9", "suit_spade.png", " alt=\"\xB4\" align=absMiddle"), "####9s####"},
        {"every allowed attribute character",
         picture("8", "suit_diamond.png", " x='-]\\/%_&()?^!@${[}+=\":' \t\n"), "####8d####"},
        {"a character outside the set", picture("7", "suit_heart.png", " title=\"a;b\""),
         picture("7", "suit_heart.png", " title=\"a;b\"")},
        {"a point in an attribute", picture("7", "suit_club.png", " width=1.5"),
         picture("7", "suit_club.png", " width=1.5")},
        {"another folder", "5<img src=\"file:///D:/Games/MANSION/Villa/images/suit_club.png\">",
         "5<img src=\"file:///D:/Games/MANSION/Villa/images/suit_club.png\">"},
        {"blank between rank and picture", "A " + picture("", "suit_spade.png", ""),
         "A " + picture("", "suit_spade.png", "")},
        {"another picture", picture("A", "suit_star.png", ""), picture("A", "suit_star.png", "")},
        {"every rank character right before the picture is its rank text",
         "hand #12" + picture("3", "suit_club.png", ""), "hand #####123c####"},
        {"lazy and greedy ends stop at their own tag",
         picture("3", "suit_club.png", "") + picture("4", "suit_club.png", "") +
             picture("5", "suit_diamond.png", "") + picture("6", "suit_diamond.png", ""),
         "####3c########4c########5d########6d####"},
        {"player chat is left alone", "<b>eve:</b> nice hand &lt;3", "<b>eve:</b> nice hand &lt;3"},
        {"a long run of digits elsewhere on the page",
         std::string(9000, '7') + " " + picture("A", "suit_spade.png", ""),
         std::string(9000, '7') + " ####As####"},
        {"a long run of digits as the rank text",
         picture(std::string(9000, '7'), "suit_club.png", ""),
         "####" + std::string(9000, '7') + "c####"},
    };
    for (const auto& c : cases) {
        m_table.Info.CurrentGameText = c.text;
        m_table.normalizeSuitImages();
        EXPECT_EQ(m_table.Info.GameText, c.expected) << c.name;
        EXPECT_EQ(m_table.Info.CurrentGameText, c.text) << c.name;
    }
}

TEST_F(MansionChatParserTest, SuitPicturesWithTheShortFolderExample) {
    setImagePathPattern("C:/Data/");
    m_table.Info.CurrentGameText =
        "are A<IMG src=\"file:///C:/Data/MANSION/Villa/images/suit_spade.png\" align=absMiddle> "
        "10<img src=\"file:///c:/data/mansion/villa/images/SUIT_HEART.PNG\">";
    m_table.normalizeSuitImages();
    EXPECT_EQ(m_table.Info.GameText, "are ####As#### ####10h####");
}

TEST_F(MansionChatParserTest, EmptyFolderLooksForTheRoomFolderDirectly) {
    setImagePathPattern("");
    m_table.Info.CurrentGameText = "K<img src=\"file:///MANSION/Villa/images/suit_club.png\"> " +
                                   picture("Q", "suit_club.png", "");
    m_table.normalizeSuitImages();
    EXPECT_EQ(m_table.Info.GameText, "####Kc#### " + picture("Q", "suit_club.png", ""));
}

// The four passes as the room's patterns describe them: each pattern searched through the
// whole text and every match replaced. The parser looks only where a picture tag begins and
// by its file name; this checks that it finds the same, also for folders whose text holds
// characters a pattern does not take literally, and around pictures of other folders.
TEST_F(MansionChatParserTest, SuitPicturesAgreeWithTheWholeTextSearch) {
    const std::string attributes =
        std::string(R"re([-\]\\/%_&()?)re") + "\xB4" + R"re(^!@${[}+'=":\w\s])re";
    const auto searchedAsTheyStand = [&](std::string text, const std::string& folder) {
        const std::pair<const char*, const char*> suits[] = {{"spade\\.png\"", "*?>"},
                                                             {"diamond\\.png\"", "*>"},
                                                             {"heart\\.png\"", "*>"},
                                                             {"club\\.png\"", "*?>"}};
        const char letters[] = {'s', 'd', 'h', 'c'};
        for (std::size_t i = 0; i < 4; ++i) {
            const Regex pattern(R"((?<![AaKkQqJj\d])([AaKkQqJj\d]++)<img src="file:///)" + folder +
                                    "MANSION/Villa/images/suit_" + suits[i].first + attributes +
                                    suits[i].second,
                                RegexOption::Caseless);
            text = pattern.replaceAll(text, std::string("####\\1") + letters[i] + "####");
        }
        return text;
    };
    const std::string folders[] = {
        "C:/Data/",  "",          regexEscape("C:/Da.ta (x86)/"),
        "C:/Data$/", "C:/Da|ta/", "C:/MANSION/Villa/images/suit_club.png\"/",
        "C:/^Data/", "C:/Da>ta/", "C:/Da<ta/"};
    for (const std::string& folder : folders) {
        setImagePathPattern(folder);
        std::string plainFolder;
        for (std::size_t i = 0; i < folder.size(); ++i) {
            plainFolder += folder[i] == '\\' && i + 1 < folder.size() ? folder[++i] : folder[i];
        }
        const auto pic = [&](const std::string& rank, const std::string& suit,
                             const std::string& folderText) {
            return rank + "<IMG src=\"file:///" + folderText + "MANSION/Villa/images/suit_" + suit +
                   ".png\" align=absMiddle>";
        };
        const std::string texts[] = {
            pic("A", "spade", plainFolder) + " " + pic("10", "heart", plainFolder),
            "x" + pic("KQ", "club", plainFolder) + pic("2", "diamond", plainFolder) +
                pic("", "spade", plainFolder) + pic("9", "spade", "D:/Other/"),
            pic("J", "heart", plainFolder).substr(0, 30) + pic("3", "club", plainFolder),
            "<img src=\"file:///" + plainFolder + "Da|ta/MANSION/Villa/images/suit_spade.png\">" +
                pic("4", "club", plainFolder.substr(0, plainFolder.size() / 2)),
            "DEALER: The flop is " + pic("a", "diamond", plainFolder) + " " +
                pic("k", "heart", plainFolder) + " " + pic("5", "club", plainFolder),
            // Pictures of all four suits side by side, a broken one among them.
            pic("A", "club", plainFolder) + pic("K", "heart", plainFolder) +
                pic("7", "spade", plainFolder) + "\x01" + pic("Q", "diamond", plainFolder) +
                pic("8", "heart", plainFolder).substr(0, 40) + pic("2", "spade", plainFolder) +
                pic("3", "club", plainFolder),
        };
        for (const std::string& text : texts) {
            m_table.Info.CurrentGameText = text;
            m_table.normalizeSuitImages();
            EXPECT_EQ(m_table.Info.GameText, searchedAsTheyStand(text, folder))
                << "folder " << folder << " text " << text;
        }
    }
}

struct CardLineCase {
    std::string line;
    bool found;
    std::vector<std::string> cards;
};

TEST_F(MansionChatParserTest, HoleCardsHigherCardFirst) {
    const std::vector<CardLineCase> cases = {
        {"DEALER: Your hole cards are ####10h#### ####As####", true, {"as", "th"}},
        {"DEALER: Your hole cards are ####Qs#### ####Qd####", true, {"qs", "qd"}},
        {"DEALER: Your hole cards are ####5c#### ####9c####", true, {"9c", "5c"}},
        {"DEALER: Your hole cards are ####Kd#### ####2s####", true, {"kd", "2s"}},
        {"DEALER: Your hole cards are ####as#### ####jd####", true, {"as", "jd"}},
        {"<br>dealer: your HOLE cards are ####AS#### ####KD####<br>", true, {"as", "kd"}},
        // A rank text that names no card drops the whole line.
        {"DEALER: Your hole cards are ####1s#### ####Ah####", false, {}},
        {"DEALER: Your hole cards are ####Ah#### ####KKs####", false, {}},
        {"DEALER: Your hole cards are ####0d#### ####0h####", false, {}},
        {"DEALER: Your hole cards are ####110d#### ####2h####", false, {}},
        // A card named twice is a misread line.
        {"DEALER: Your hole cards are ####Qs#### ####Qs####", false, {}},
        {"DEALER: Your hole cards are ####10h#### ####Th####", false, {}},
        // Lines not in the exact form.
        {"DEALER: Your hole cards are ####Ah####", false, {}},
        {"DEALER: Your hole cards are ####Ah####  ####Kh####", false, {}},
        {"DEALER: Your hole cards are ####Ax#### ####Kh####", false, {}},
        {"DEALER: Your hole cards are A<img src=\"x\"> ####Kh####", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        m_table.Deck.reset();
        cardSetClear(m_table.HoleCards);
        m_table.Info.GameText = c.line;
        EXPECT_EQ(m_table.parseHoleCards(), c.found) << c.line;
        EXPECT_EQ(texts(m_table.HoleCards), c.cards) << c.line;
        for (const Card card : m_table.HoleCards.Cards) {
            EXPECT_NE(card & kDealtFlag, 0u) << c.line;
            EXPECT_EQ(m_table.Deck.slot(static_cast<std::size_t>(
                          m_table.Deck.cardIndex(cardRankChar(card) + cardSuitChar(card)))),
                      card)
                << "the deck marks the card dealt: " << c.line;
        }
    }
}

TEST_F(MansionChatParserTest, BoardLinesAddTheirCardsInOrder) {
    struct Case {
        bool (MansionSite::*parse)();
        std::string line;
        bool found;
        std::vector<std::string> cards;
    };
    const std::vector<Case> cases = {
        {&MansionSite::parseFlop,
         "DEALER: The flop is ####2c#### ####10d#### ####Ks####",
         true,
         {"2c", "td", "ks"}},
        {&MansionSite::parseFlop,
         "DEALER: The flop is ####Ah#### ####Ad#### ####3h####",
         true,
         {"ah", "ad", "3h"}},
        {&MansionSite::parseFlop,
         "DEALER: The flop is ####2c#### ####1d#### ####Ks####",
         false,
         {}},
        {&MansionSite::parseFlop, "DEALER: The flop is ####2c#### ####10d####", false, {}},
        {&MansionSite::parseFlop,
         "DEALER: The flop is ####2c#### ####Ks#### ####ks####",
         false,
         {}},
        {&MansionSite::parseTurn, "DEALER: The turn is ####10s####", true, {"ts"}},
        {&MansionSite::parseTurn, "dealer: the TURN is ####qH####", true, {"qh"}},
        {&MansionSite::parseTurn, "DEALER: The turn is ####kks####", false, {}},
        {&MansionSite::parseTurn, "DEALER: The river is ####9s####", false, {}},
        {&MansionSite::parseRiver, "DEALER: The river is ####9s####", true, {"9s"}},
        {&MansionSite::parseRiver, "DEALER: The river is ####1s####", false, {}},
        {&MansionSite::parseRiver, "DEALER: The turn is ####9s####", false, {}},
    };
    for (const auto& c : cases) {
        m_table.Deck.reset();
        cardSetClear(m_table.BoardCards);
        m_table.Info.GameText = c.line;
        EXPECT_EQ((m_table.*c.parse)(), c.found) << c.line;
        EXPECT_EQ(texts(m_table.BoardCards), c.cards) << c.line;
    }
}

// A line naming a card the deck has dealt in this hand adds nothing; the deck keeps its marks.
TEST_F(MansionChatParserTest, ALineNamingACardAlreadyDealtIsDropped) {
    struct Case {
        bool (MansionSite::*parse)();
        std::string line;
    };
    const Case cases[] = {
        {&MansionSite::parseHoleCards, "DEALER: Your hole cards are ####9d#### ####As####"},
        {&MansionSite::parseFlop, "DEALER: The flop is ####2c#### ####AS#### ####Ks####"},
        {&MansionSite::parseTurn, "DEALER: The turn is ####As####"},
        {&MansionSite::parseRiver, "DEALER: The river is ####as####"},
    };
    for (const auto& c : cases) {
        m_table.Deck.reset();
        cardSetClear(m_table.HoleCards);
        cardSetClear(m_table.BoardCards);
        m_table.Deck.dealCard("as");
        m_table.Info.GameText = c.line;
        EXPECT_FALSE((m_table.*c.parse)()) << c.line;
        EXPECT_EQ(cardSetCount(m_table.HoleCards) + cardSetCount(m_table.BoardCards), 0) << c.line;
        for (const std::string_view text : {"9d", "2c", "ks"}) {
            EXPECT_EQ(m_table.Deck.slot(static_cast<std::size_t>(m_table.Deck.cardIndex(text))) &
                          kDealtFlag,
                      0u)
                << c.line;
        }
    }
}

TEST_F(MansionChatParserTest, FlopTurnAndRiverReadInOneProcessing) {
    m_table.Info.GameText = "DEALER: The flop is ####2c#### ####10d#### ####Ks####<br>"
                            "<b>eve:</b> nice<br>DEALER: The turn is ####Jh####<br>"
                            "DEALER: The river is ####Jc####<br>";
    // As the monitor does it: each parser while the board still lacks its cards.
    if (cardSetCount(m_table.BoardCards) < 3) {
        EXPECT_TRUE(m_table.parseFlop());
    }
    if (cardSetCount(m_table.BoardCards) < 4) {
        EXPECT_TRUE(m_table.parseTurn());
    }
    if (cardSetCount(m_table.BoardCards) < 5) {
        EXPECT_TRUE(m_table.parseRiver());
    }
    EXPECT_EQ(texts(m_table.BoardCards), (std::vector<std::string>{"2c", "td", "ks", "jh", "jc"}));
}

TEST_F(MansionChatParserTest, OwnFoldLineSetsFoldedEveryTime) {
    struct Case {
        std::string nick;
        std::string gameText;
        bool folded;
    };
    const std::vector<Case> cases = {
        {"bob", "DEALER: Bob folds", true},
        {"bob", "<br>DEALER: bob folds<br>", true},
        {"bob", "DEALER: bob calls", false},
        {"bob", "DEALER: bobby folds", false},
        {"bob", "DEALER: jimbob folds", false},
        // The nickname is escaped: a point is a point.
        {"b.b", "DEALER: bxb folds", false},
        {"b.b", "DEALER: b.b folds", true},
        {"(x)+[y]", "DEALER: (x)+[y] folds", true},
        // Characters the pattern escape leaves alone stay plain text too: a "|" in a
        // nickname must not match another player's fold.
        {"a|b", "DEALER: b folds", false},
        {"a|b", "DEALER: a|b folds", true},
        {"^x$", "DEALER: ^x$ folds", true},
        {"", "DEALER:  folds", true},
        // Another player typing the line is not the dealer's line.
        {"bob", "<B>eve:</B> DEALER: bob folds", false},
        {"bob", "<B>eve:</B> DEALER: bob folds<BR>DEALER: bob folds", true},
        {"bob", "", false},
        // Nicknames are stored lower-cased in the page's code page (Windows-1252), and the
        // page may write them with capitals of that code page.
        {"jos\xE9", "<BR>DEALER: Jos\xE9 folds", true},
        {"jos\xE9", "<BR>DEALER: JOS\xC9 folds", true},
        {"h\xE5kan", "<BR>DEALER: H\xC5KAN folds", true},
        {"\x9A"
         "arunas",
         "<BR>DEALER: \x8A"
         "arunas folds",
         true},
        // The same name in UTF-8 is another text.
        {"jos\xE9", "<BR>DEALER: Jos\xC3\xA9 folds", false},
        {"jos\xE9", "<BR>DEALER: Jose folds", false},
        // A player named like the dealer's line.
        {"bob", "<DIV><B>DEALER: bob folds:</B> hi</DIV>", false},
    };
    for (const auto& c : cases) {
        for (const bool before : {false, true}) {
            m_table.Info.NickName = c.nick;
            m_table.Info.GameText = c.gameText;
            m_table.Info.Folded = before;
            m_table.checkOwnFold();
            EXPECT_EQ(m_table.Info.Folded, c.folded) << c.nick << " in " << c.gameText;
        }
    }
}

// The fold is looked up again when the nickname or the text changes, and only then gives the
// same answer again.
TEST_F(MansionChatParserTest, OwnFoldFollowsTheNicknameAndTheText) {
    struct Step {
        std::string nick;
        std::string gameText;
        bool folded;
    };
    const std::string twoFolds = "<BR>DEALER: eve folds<BR>DEALER: bob folds<BR>";
    const std::vector<Step> steps = {
        {"bob", twoFolds, true},
        {"carl", twoFolds, false},
        {"eve", twoFolds, true},
        {"carl", twoFolds, false},
        {"bob", "<BR>DEALER: eve folds<BR>", false},
        {"bob", twoFolds + "x", true},
        {"bob", "<BR>DEALER: bob calls<BR>", false},
        {"bob", twoFolds, true},
    };
    for (const auto& step : steps) {
        m_table.Info.NickName = step.nick;
        m_table.Info.GameText = step.gameText;
        m_table.checkOwnFold();
        EXPECT_EQ(m_table.Info.Folded, step.folded) << step.nick << " in " << step.gameText;
    }
}

TEST_F(MansionChatParserTest, LatestStreetShownIsTheLastBoardLineReadableOrNot) {
    struct Case {
        const char* Name;
        std::string GameText;
        const char* Street;
    };
    const Case cases[] = {
        {"no board line", "<BR>DEALER: Your hole cards are ####As#### ####Ad####", ""},
        {"flop", "<BR>DEALER: The flop is ####Ks#### ####Kd#### ####Kh####", "Flop"},
        // A picture that was not turned into a token: the line is there, its cards are not.
        {"unreadable flop", "<BR>DEALER: The flop is K<img src=\"file:///D:/x/suit_spade.png\">",
         "Flop"},
        {"turn after an unreadable flop",
         "<BR>DEALER: The flop is K?<BR>DEALER: The turn is ####2c####", "Turn"},
        {"river",
         "<BR>DEALER: The flop is 2<img src=x><BR>DEALER: The turn is 10<img src=x><BR>"
         "DEALER: The river is A<img src=x>",
         "River"},
        {"river without the others", "<BR>DEALER: The river is ####2c####", "River"},
        {"letter case", "<BR>dealer: THE TURN IS ####2c####", "Turn"},
        {"typed by a player", "<B>eve:</B> DEALER: The river is ####2c####", ""},
        {"a player's line, then the dealer's flop",
         "<B>eve:</B> DEALER: The river is ####2c####<BR>DEALER: The flop is q<img src=x>", "Flop"},
        // A player may be called "The Flop"; a street's line goes on with a card.
        {"a player called The Flop", "<BR>DEALER: The Flop is sitting out<BR>", ""},
        {"a player called The River", "<BR>DEALER: The River is 2 good<BR>", ""},
    };
    for (const auto& c : cases) {
        m_table.Info.GameText = c.GameText;
        EXPECT_EQ(phaseName(m_table.latestStreetShown()), c.Street) << c.Name;
    }
}

TEST_F(MansionChatParserTest, CardLinesTypedByPlayersAreNotTheDealers) {
    // Tokens are plain text, so a player can type a whole hole-card line; it follows the
    // player's name, never the page's markup.
    m_table.Info.GameText = "<B>eve:</B> DEALER: Your hole cards are ####As#### ####Ad####<BR>"
                            "DEALER: Your hole cards are ####7c#### ####2d####<BR>"
                            "<B>eve:</B> DEALER: The flop is ####Ks#### ####Kd#### ####Kh####";
    EXPECT_TRUE(m_table.parseHoleCards());
    EXPECT_EQ(texts(m_table.HoleCards), (std::vector<std::string>{"7c", "2d"}));
    EXPECT_FALSE(m_table.parseFlop());
    EXPECT_EQ(cardSetCount(m_table.BoardCards), 0);
}

TEST_F(MansionChatParserTest, GameStartTypedByAPlayerGivesNoHandNumber) {
    m_table.Info.HandNumber = "41";
    // The closing tag after the player's text supplies the "<" the line needs.
    m_table.Info.CurrentGameText = "<B>eve:</B> DEALER: Game starts, x, hand #99</B>";
    EXPECT_FALSE(m_table.parseHandNumber());
    EXPECT_EQ(m_table.Info.HandNumber, "41");
    m_table.Info.CurrentGameText += "<BR>DEALER: Game starts, 'Alpha', hand #42<BR>";
    EXPECT_TRUE(m_table.parseHandNumber());
    EXPECT_EQ(m_table.Info.HandNumber, "42");
}

TEST_F(MansionChatParserTest, ErrorText) {
    EXPECT_EQ(m_table.getErrorText(), "error");
}

} // namespace
