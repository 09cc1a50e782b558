// The simulated Mansion chat page read back with the dealer-line patterns the assistant's
// parser uses (game start, suit pictures, hole cards, flop, turn, river, the user's fold),
// player chat escaping, the CDPoker text and the page's memory limit.
#include "sim/ChatPage.h"
#include "common/Regex.h"
#include "common/SpecialFolderPath.h"
#include "monitor/ImagePathPattern.h"
#include "monitor/PageBufferPool.h"
#include "sim/ChatFormat.h"
#include "sim/HandEngine.h"
#include "sim/ManualClock.h"
#include "sim/PokerRoom.h"
#include "sim/RoomOptions.h"
#include "sim/SimShell.h"

#include "SimTestCards.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The patterns as the parser writes them; ´ is the single byte 0xB4.
const std::string kGameStart = R"(DEALER: Game starts, [''\w\s]*, hand #[\d]+<)";
const std::string kSuitStart = R"(([AaKkQqJj\d]+)<img src="file:///)";
const std::string kEndSet = R"([-\]\\/%_&()?)"
                            "\xB4"
                            R"(^!@${[}+'=":\w\s])";
const std::string kHole =
    R"(DEALER: Your hole cards are ####([AaKkQqJj0-9]+)([shdc])#### ####([AaKkQqJj0-9]+)([shdc])####)";
const std::string kFlop =
    R"(DEALER: The flop is ####([AaKkQqJj0-9]+)([shdc])#### ####([AaKkQqJj0-9]+)([shdc])#### ####([AaKkQqJj0-9]+)([shdc])####)";
const std::string kTurn = R"(DEALER: The turn is ####([AaKkQqJj0-9]+)([shdc])####)";
const std::string kRiver = R"(DEALER: The river is ####([AaKkQqJj0-9]+)([shdc])####)";

// The image folder pattern, built the way the monitors build it from the room's shell.
std::string imagePathPattern() {
    ManualClock clock;
    RoomOptions options;
    options.CashTables = 0;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    PokerRoom room(clock, options);
    SimShell shell(room);
    return buildImagePathPattern(specialFolderPath(shell, kFolderCommonAppData));
}

std::string normalize(const std::string& text) {
    const std::string folder = imagePathPattern();
    std::string out = text;
    const struct {
        const char* Word;
        const char* Lazy;
        const char* Letter;
    } suits[] = {
        {"spade", "*?", "s"}, {"diamond", "*", "d"}, {"heart", "*", "h"}, {"club", "*?", "c"}};
    for (const auto& suit : suits) {
        const Regex pattern(kSuitStart + folder + "MANSION/Villa/images/suit_" + suit.Word +
                                R"(\.png")" + kEndSet + suit.Lazy + ">",
                            RegexOption::Caseless);
        out = pattern.replaceAll(out, std::string("####\\1") + suit.Letter + "####");
    }
    return out;
}

// The card list a card pattern yields ("A+s|10+h"), or "" when the line is not found.
std::string cardList(const std::string& gameText, const std::string& pattern,
                     const std::string& replacement) {
    const Regex regex(pattern, RegexOption::Caseless);
    const auto match = regex.Search(gameText);
    if (!match) {
        return "";
    }
    return regex.replaceAll(gameText.substr(match->Offset(), match->Length()), replacement);
}

bool found(const std::string& text, const std::string& pattern) {
    return Regex(pattern, RegexOption::Caseless).Search(text).has_value();
}

std::string page(const std::vector<ChatLine>& lines) {
    ChatPage chat(PageFormat::Mansion, ImageFolderUrl(kCommonAppDataFolder), 200000);
    for (const ChatLine& line : lines) {
        chat.append(line);
    }
    return chat.Html();
}

} // namespace

TEST(ChatPageTest, CardsAreRankTextAndASuitPictureInTheCommonApplicationDataFolder) {
    EXPECT_EQ(ImageFolderUrl(kCommonAppDataFolder),
              "C:/Documents%20and%20Settings/All%20Users/Application%20Data/");
    EXPECT_EQ(page({dealerCardsLine("Your hole cards are ", {C("As"), C("Td")})}),
              "<DIV><FONT color=#000080>DEALER: Your hole cards are A<IMG "
              "src=\"file:///C:/Documents%20and%20Settings/All%20Users/Application%20Data/"
              "MANSION/Villa/images/suit_spade.png\" align=absMiddle> 10<IMG "
              "src=\"file:///C:/Documents%20and%20Settings/All%20Users/Application%20Data/"
              "MANSION/Villa/images/suit_diamond.png\" align=absMiddle></FONT></DIV>\r\n");
}

TEST(ChatPageTest, EveryCardBecomesItsTokenAndEveryPairReadsAsHoleCards) {
    const char* rankTexts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    const char* suitLetters[] = {"c", "d", "h", "s"};
    for (std::uint32_t suit = 0; suit < 4; ++suit) {
        for (std::uint32_t rank = 1; rank <= 13; ++rank) {
            const Card card = makeCard(rank, suit);
            const Card other = makeCard(rank == 13 ? 1 : rank + 1, (suit + 1) % 4);
            const std::string text =
                normalize(page({dealerCardsLine("Your hole cards are ", {card, other})}));
            const std::string token =
                std::string("####") + rankTexts[rank - 1] + suitLetters[suit] + "####";
            EXPECT_NE(text.find("are " + token + " ####"), std::string::npos) << token;
            const std::string list = cardList(text, kHole, R"(\1+\2|\3+\4)");
            EXPECT_EQ(list.substr(0, list.find('|')),
                      std::string(rankTexts[rank - 1]) + "+" + suitLetters[suit]);
        }
    }
}

TEST(ChatPageTest, ADealtHandReadsBackWithTheParsersPatterns) {
    std::vector<Seat> seats(3);
    seats[0].Name = "eve";
    seats[1].Name = "hero";
    seats[1].IsHero = true;
    seats[2].Name = "bob";
    for (Seat& seat : seats) {
        seat.Stack = 10000;
    }
    HandEngine engine(seats, Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> lines;
    engine.StartHand("'Lido Deck'", "4113377",
                     stackedDeck(3, 0, {{C("2c"), C("7d")}, {C("Th"), C("As")}, {C("Kc"), C("Kd")}},
                                 {C("Qs"), C("Jh"), C("9d"), C("5c"), C("3h")}),
                     lines);
    while (engine.HandRunning()) {
        if (engine.needsAdvance()) {
            engine.Advance(lines);
        } else {
            engine.apply(engine.ToAct(), {MoveKind::Call, 0}, lines);
        }
    }
    const std::string html = page(lines);
    const std::string text = normalize(html);

    const auto start = Regex(kGameStart, RegexOption::Caseless).Search(html);
    ASSERT_TRUE(start);
    EXPECT_EQ(html.substr(start->Offset(), start->Length()),
              "DEALER: Game starts, 'Lido Deck', hand #4113377<");
    EXPECT_EQ(cardList(text, kHole, R"(\1+\2|\3+\4)"), "10+h|A+s");
    EXPECT_EQ(cardList(text, kFlop, R"(\1+\2|\3+\4|\5+\6)"), "Q+s|J+h|9+d");
    EXPECT_EQ(cardList(text, kTurn, R"(\1+\2)"), "5+c");
    EXPECT_EQ(cardList(text, kRiver, R"(\1+\2)"), "3+h");
    // Every picture was turned into a token: the shown cards too.
    EXPECT_EQ(text.find("<IMG"), std::string::npos);
    EXPECT_NE(text.find("DEALER: bob shows ####Kc#### ####Kd####"), std::string::npos);
}

TEST(ChatPageTest, GameStartLinesOfEveryKindOfTableName) {
    // Quoted names, names with apostrophes inside and names with digits: the line is found
    // and the hand number follows "hand #" right up to the "<" of the closing tag.
    for (const char* name :
         {"'Lido Deck'", "'Ca d'Oro'", "'Sit and Go'", "Table 7", "'Table 12'"}) {
        const std::string html =
            page({dealerLine(std::string("Game starts, ") + name + ", hand #4113377")});
        const auto match = Regex(kGameStart, RegexOption::Caseless).Search(html);
        ASSERT_TRUE(match) << name;
        const std::string line = html.substr(match->Offset(), match->Length());
        EXPECT_EQ(line, std::string("DEALER: Game starts, ") + name + ", hand #4113377<");
        const Regex number(R"(hand #([\d]+)<)");
        EXPECT_EQ(number.Search(line)->groupText(line, 1), "4113377") << name;
    }
}

TEST(ChatPageTest, PlayerChatIsEscapedSoDealerImitationsAreNotDealerLines) {
    const std::string picture = "<IMG src=\"file:///" + ImageFolderUrl(kCommonAppDataFolder) +
                                "MANSION/Villa/images/suit_spade.png\" align=absMiddle>";
    const struct {
        std::string Said;
        std::string Pattern;
        bool Matches;
    } cases[] = {
        {"DEALER: Game starts, 'x', hand #1<", kGameStart, false},
        {"DEALER: Your hole cards are A" + picture + " A" + picture, kHole, false},
        {"DEALER: The flop is 2" + picture + " 7" + picture + " 9" + picture, kFlop, false},
        {"DEALER: The turn is 2" + picture, kTurn, false},
        // Text without markup passes unchanged, as it would at the real room: the fold line
        // is matched by a plain search, so this imitation is a real trap.
        {"DEALER: hero folds", regexEscape("DEALER: hero folds"), true},
    };
    for (const auto& c : cases) {
        const std::string html = page({playerLine("eve", c.Said)});
        EXPECT_EQ(html.rfind("<DIV><B>eve:</B> DEALER: ", 0), 0u) << html;
        EXPECT_EQ(found(normalize(html), c.Pattern), c.Matches) << c.Said;
    }
    EXPECT_EQ(page({playerLine("eve", "nice hand <3 & gl")}),
              "<DIV><B>eve:</B> nice hand &lt;3 &amp; gl</DIV>\r\n");
}

TEST(ChatPageTest, TheUsersFoldLineMatchesTheFoldSearch) {
    const std::string html = normalize(page({dealerLine("hero folds"), dealerLine("bob folds")}));
    EXPECT_TRUE(found(html, regexEscape("DEALER: hero folds")));
    EXPECT_TRUE(found(html, regexEscape("DEALER: HERO folds")));
    EXPECT_FALSE(found(normalize(page({dealerLine("superhero checks")})),
                       regexEscape("DEALER: hero folds")));
}

TEST(ChatPageTest, InnerTextDropsThePicturesAndCDPokerWritesPlainText) {
    ChatPage mansion(PageFormat::Mansion, ImageFolderUrl(kCommonAppDataFolder), 200000);
    mansion.append(dealerCardsLine("The flop is ", {C("Ah"), C("Td"), C("2c")}));
    mansion.append(playerLine("eve", "a<b"));
    EXPECT_EQ(mansion.Text(), "DEALER: The flop is A 10 2\r\neve: a<b\r\n");

    ChatPage cdpoker(PageFormat::CDPoker, "", 200000);
    cdpoker.append(dealerCardsLine("The flop is ", {C("Ah"), C("Td"), C("2c")}));
    cdpoker.append(playerLine("eve", "a<b"));
    EXPECT_EQ(cdpoker.Text(), "Dealer: The flop is Ah Td 2c\r\neve: a<b\r\n");
    EXPECT_EQ(cdpoker.Html(), "<P>Dealer: The flop is Ah Td 2c</P>\r\n<P>eve: a&lt;b</P>\r\n");
    EXPECT_EQ(cdpoker.Html().find("<IMG"), std::string::npos);
}

TEST(ChatPageTest, APageOverItsLimitForgetsWholeLinesFromTheFront) {
    const std::string folder = ImageFolderUrl(kCommonAppDataFolder);
    ChatPage chat(PageFormat::Mansion, folder, 5000);
    std::uint64_t written = 0;
    for (int i = 0; i < 400; ++i) {
        const ChatLine line = dealerLine("line " + std::to_string(i));
        written += mansionLineHtml(line, folder).size();
        chat.append(line);
        // What was forgotten and what is kept add up to all that was written.
        ASSERT_EQ(chat.htmlForgotten() + chat.Html().size(), written) << i;
    }
    EXPECT_GT(chat.htmlForgotten(), 0u);
    EXPECT_LE(chat.Html().size(), 5000u);
    EXPECT_GT(chat.Html().size(), 2000u);
    EXPECT_EQ(chat.Html().rfind("<DIV>", 0), 0u);
    EXPECT_NE(chat.Html().find("DEALER: line 399</FONT></DIV>\r\n"), std::string::npos);
    EXPECT_EQ(chat.Text().rfind("DEALER: line ", 0), 0u);
    // Both forms hold the same lines.
    const auto lineCount = [](const std::string& page) {
        return std::count(page.begin(), page.end(), '\n');
    };
    EXPECT_EQ(lineCount(chat.Text()), lineCount(chat.Html()));
    const std::string firstText = chat.Text().substr(0, chat.Text().find("\r\n"));
    EXPECT_NE(chat.Html().substr(0, chat.Html().find("\r\n")).find(firstText + "<"),
              std::string::npos)
        << firstText;

    ChatPage cdpoker(PageFormat::CDPoker, "", 1000);
    for (int i = 0; i < 100; ++i) {
        cdpoker.append(playerLine("eve", "line " + std::to_string(i)));
    }
    EXPECT_LE(cdpoker.Html().size(), 1000u);
    EXPECT_EQ(lineCount(cdpoker.Text()), lineCount(cdpoker.Html()));
    EXPECT_EQ(cdpoker.Text().substr(0, 10), cdpoker.Html().substr(3, 10)) << cdpoker.Text();
}

// A room's page grows as a client's does, far past the storage it starts with, keeping every
// line written; only past its limit does it forget its front, and its storage stays bounded.
TEST(ChatPageTest, APageGrowsWholeUpToItsLimitAndStaysBounded) {
    const std::string folder = ImageFolderUrl(kCommonAppDataFolder);
    const std::size_t limit = RoomOptions{}.MaxPageChars;
    ASSERT_GE(limit, 1000000u) << "a page holds hours of chat";
    ChatPage chat(PageFormat::Mansion, folder, limit);
    std::string written;
    for (int i = 0; written.size() < 1200000; ++i) {
        const ChatLine line = playerLine("eve", "chat line " + std::to_string(i) + " <&>");
        written += mansionLineHtml(line, folder);
        chat.append(line);
    }
    EXPECT_EQ(chat.htmlForgotten(), 0u);
    EXPECT_EQ(chat.Html(), written);
    while (chat.htmlForgotten() == 0) {
        chat.append(playerLine("eve", "more chat"));
    }
    EXPECT_LE(chat.Html().size(), limit);
    EXPECT_GE(chat.Html().size(), limit / 2);
    EXPECT_EQ(chat.Html().rfind("<DIV>", 0), 0u) << "forgotten in whole lines";
    EXPECT_LE(chat.Html().capacity(), 2 * limit);
    EXPECT_LE(chat.Text().capacity(), 2 * limit);
}

TEST(ChatPageTest, AmountsAsTheDealerWritesThem) {
    const struct {
        std::int64_t Cents;
        bool Chips;
        const char* Text;
    } cases[] = {{50, false, "$0.50"}, {100, false, "$1"}, {1225, false, "$12.25"},
                 {5, false, "$0.05"},  {0, false, "$0"},   {1500, true, "1500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatAmount(c.Cents, c.Chips), c.Text);
    }
}

// The room stands for a client in a process of its own: its pages neither take the
// monitors' buffers nor leave theirs to the monitors.
TEST(ChatPageTest, PagesKeepApartFromTheMonitorsBuffers) {
    PageBufferPool& monitors = PageBufferPool::forMonitors();
    while (monitors.Kept() > 0) {
        monitors.take();
    }
    std::string monitorBuffer;
    monitorBuffer.reserve(PageBufferPool::kSmallest);
    monitors.give(std::move(monitorBuffer));
    {
        ChatPage page(PageFormat::Mansion, "file:///x/", 200000);
        page.append(dealerLine("Game #1 starts."));
        EXPECT_EQ(monitors.Kept(), 1u);
    }
    EXPECT_EQ(monitors.Kept(), 1u);
    EXPECT_EQ(monitors.take().capacity(), PageBufferPool::kSmallest);
}
