// What a real room brings that our own pages did not: table names with punctuation and
// Windows-1252 letters, players named like the dealer's words, chat floods longer than the
// reader's window, and the browser's own serialisation of the page.
#include "RoomHarness.h"

#include "sim/ChatFormat.h"
#include "sim/ChatPage.h"
#include "sim/RoomFolders.h"

#include "SimTestCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

} // namespace

TEST(StrangerFaultsTest, EachMarkupWritesTheLinesAsThatBrowserSerialisesThem) {
    const std::string folder = "C:/Data/";
    const ChatLine dealer = dealerCardsLine("Your hole cards are ", {C("As"), C("Td")});
    const ChatLine player = playerLine("eve", "DEALER: hi <3");
    const std::string cards = "A<IMG src=\"file:///C:/Data/MANSION/Villa/images/suit_spade.png\" "
                              "align=absMiddle> 10<IMG src=\"file:///C:/Data/MANSION/Villa/images/"
                              "suit_diamond.png\" align=absMiddle>";
    const struct {
        PageMarkup Markup;
        std::string Dealer;
        std::string Player;
    } cases[] = {
        {PageMarkup::Blocks,
         "<DIV><FONT color=#000080>DEALER: Your hole cards are " + cards + "</FONT></DIV>\r\n",
         "<DIV><B>eve:</B> DEALER: hi &lt;3</DIV>\r\n"},
        {PageMarkup::BreakFont,
         "<FONT color=#000080>DEALER: Your hole cards are " + cards + "</FONT><BR>\r\n",
         "<B>eve:</B> DEALER: hi &lt;3<BR>\r\n"},
        {PageMarkup::BreakBare, "DEALER: Your hole cards are " + cards + "<BR>\r\n",
         "<B>eve:</B> DEALER: hi &lt;3<BR>\r\n"},
        {PageMarkup::Indented,
         "<DIV>\r\n<FONT color=#000080>\r\n  DEALER: Your hole cards are " + cards +
             "</FONT></DIV>\r\n",
         "<DIV>\r\n<B>eve:</B> DEALER: hi &lt;3</DIV>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(pageMarkupName(c.Markup)));
        EXPECT_EQ(mansionLineHtml(dealer, folder, c.Markup), c.Dealer);
        EXPECT_EQ(mansionLineHtml(player, folder, c.Markup), c.Player);
        ChatPage page(PageFormat::Mansion, folder, 200000);
        page.useMarkup(c.Markup);
        page.append(dealer);
        page.append(player);
        EXPECT_EQ(page.Html(), c.Dealer + c.Player);
        // The page's text does not depend on its markup.
        EXPECT_EQ(page.Text(), "DEALER: Your hole cards are A 10\r\neve: DEALER: hi <3\r\n");
    }
}

TEST(StrangerFaultsTest, AnIndentedPageForgetsWholeLinesThoughTheyHoldLineBreaks) {
    const std::string folder = ImageFolderUrl(kCommonAppDataFolder);
    ChatPage chat(PageFormat::Mansion, folder, 5000);
    chat.useMarkup(PageMarkup::Indented);
    std::uint64_t written = 0;
    for (int i = 0; i < 400; ++i) {
        const ChatLine line = i % 3 == 0 ? playerLine("eve", "chat " + std::to_string(i))
                                         : dealerLine("line " + std::to_string(i));
        written += mansionLineHtml(line, folder, PageMarkup::Indented).size();
        chat.append(line);
        ASSERT_EQ(chat.htmlForgotten() + chat.Html().size(), written) << i;
        // The page starts with a whole line, and its text with the same line.
        ASSERT_EQ(chat.Html().rfind("<DIV>\r\n", 0), 0u) << i;
        const std::string firstText = chat.Text().substr(0, chat.Text().find("\r\n"));
        const std::string firstHtml = chat.Html().substr(0, chat.Html().find("</DIV>"));
        ASSERT_NE(firstHtml.find(firstText.substr(firstText.find(' ') + 1)), std::string::npos)
            << firstText << " / " << firstHtml;
    }
    EXPECT_GT(chat.htmlForgotten(), 0u);
    EXPECT_LE(chat.Html().size(), 5000u);
    EXPECT_EQ(count(chat.Html(), "<DIV>"),
              static_cast<std::size_t>(std::count(chat.Text().begin(), chat.Text().end(), '\n')));
}

TEST(StrangerFaultsTest, TheMarkupFaultGivesATablesPageAnotherSerialisation) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        RoomOptions options = RoomHarness::smallRoom(seed);
        options.Faults.Add(FaultKind::Markup);
        options.Rates.MarkupPerTable = 1.0;
        RoomHarness harness(options);
        harness.runFor(8000);
        const auto faults = harness.eventsNamed("fault");
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].at("kind"), "markup");
        const std::string markup = faults[0].at("markup");
        seen.insert(markup);
        const std::string html = harness.Html();
        const std::string start = "DEALER: Game starts, " + harness.Table().ChatName + ", hand #" +
                                  harness.Table().HandNumber;
        if (markup == "breakfont") {
            EXPECT_NE(html.find("<FONT color=#000080>" + start + "</FONT><BR>\r\n"),
                      std::string::npos);
            EXPECT_EQ(html.find("<DIV>"), std::string::npos);
        } else if (markup == "breakbare") {
            EXPECT_NE(html.find("<BR>\r\n" + start + "<BR>\r\n"), std::string::npos);
            EXPECT_EQ(html.find("<FONT"), std::string::npos);
        } else {
            EXPECT_EQ(markup, "indented");
            EXPECT_NE(html.find("<DIV>\r\n<FONT color=#000080>\r\n  " + start + "</FONT></DIV>"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"breakfont", "breakbare", "indented"}));

    // Without the fault every page keeps the client's own form.
    RoomHarness plain(RoomHarness::smallRoom());
    plain.runFor(8000);
    EXPECT_EQ(plain.Html().rfind("<DIV><FONT color=#000080>DEALER: Welcome to ", 0), 0u);
}

TEST(StrangerFaultsTest, TableNamesWithPunctuationReachTheGameStartEscapedAndTitlesStayFound) {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 6;
    options.TournamentTable = true;
    options.Faults.Add(FaultKind::TableNames);
    RoomHarness harness(options);
    harness.runFor(10000);
    std::set<std::string> names;
    for (const TableView& table : harness.Room->Tables()) {
        SCOPED_TRACE(table.Title);
        names.insert(table.ChatName);
        const std::string html = harness.Html(table.Id);
        // The line as the room writes it, the name HTML-escaped, the number up to the "<".
        EXPECT_NE(html.find("DEALER: Game starts, " + escapeHtml(table.ChatName) + ", hand #" +
                            table.HandNumber + "<"),
                  std::string::npos);
        // Discovery's rules still find the window and give the table's number.
        std::smatch id;
        const std::regex number(table.TableName.starts_with("Table") ? "Table [0-9]+"
                                                                     : "Tournament [0-9]+");
        ASSERT_TRUE(std::regex_search(table.Title, id, number));
        EXPECT_EQ(id.str(), table.TableName);
        EXPECT_EQ(lower(table.Title).find("mansion poker"), std::string::npos);
    }
    EXPECT_TRUE(names.contains("'Lido (6-max)'"));
    EXPECT_TRUE(names.contains("'Monte-Carlo'"));
    EXPECT_TRUE(names.contains("'Dr. No'"));
    EXPECT_TRUE(names.contains("'Z\xFCrich'"));
    EXPECT_TRUE(names.contains("'Sit & Go #12 - Turbo'"));
    EXPECT_TRUE(names.contains("Table 8")); // digit names stay
    const std::string tournament = harness.Html(7);
    EXPECT_NE(tournament.find("DEALER: Game starts, 'Sit &amp; Go #12 - Turbo', hand #"),
              std::string::npos);
    // One byte for the letter, as the code page writes it.
    EXPECT_NE(harness.Html(6).find("'Z\xFCrich', hand #"), std::string::npos);
    EXPECT_EQ(harness.Table(1).Title, "Table 938344 - Lido (6-max) - $0.50/$1 NL Hold'em");
    EXPECT_EQ(harness.eventsNamed("fault").size(), 7u);
}

TEST(StrangerFaultsTest, PlayersNamedLikeTheDealersWordsPlayAndChatUnderThoseNames) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::PlayerNames);
    options.Rates.PlayerNamesShare = 1.0;
    options.HeroName = "Dealer"; // no bot may go by a name that holds the user's
    RoomHarness harness(options);
    harness.runFor(10 * 60000);
    for (const SeatView& seat : harness.Table().seats) {
        EXPECT_TRUE(seat.IsHero || lower(seat.Name).find("dealer") == std::string::npos)
            << seat.Name;
    }
    const auto fault = harness.eventsNamed("fault").at(0);
    EXPECT_EQ(fault.at("kind"), "playernames");
    const std::vector<std::string> bots = fault.at("names");
    EXPECT_GE(bots.size(), 3u);
    const std::string html = harness.Html();
    for (const std::string& bot : bots) {
        // The dealer writes their moves under those names, and they chat under them.
        EXPECT_NE(html.find("<FONT color=#000080>DEALER: " + bot + " "), std::string::npos) << bot;
    }
    EXPECT_TRUE(std::regex_search(
        html, std::regex("DEALER: [^<]+ posts the (small|big) blind \\(\\$[0-9.]+\\)")));
    std::size_t chatByOddNames = 0;
    for (const std::string& bot : bots) {
        chatByOddNames += count(html, "<DIV><B>" + escapeHtml(bot) + ":</B> ");
    }
    EXPECT_GT(chatByOddNames, 0u);
}

TEST(StrangerFaultsTest, AFloodPushesTheGameStartOutOfTheReadersWindowAndImitatesTheDealer) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Flood);
    options.Rates.FloodPerHand = 1.0;
    RoomHarness harness(options);
    ASSERT_TRUE(
        harness.stepFor([&] { return !harness.eventsNamed("chat_unreadable").empty(); }, 60000));
    const auto flood = harness.eventsNamed("fault").at(0);
    EXPECT_EQ(flood.at("kind"), "flood");
    EXPECT_GE(flood.at("chars").get<int>(), 10500);
    EXPECT_LE(flood.at("chars").get<int>(), 16000);
    EXPECT_GE(flood.at("speakers").size(), 2u);
    // At that moment the last 10000 characters hold no whole game-start line any more, and
    // the line before them does.
    const std::string html = harness.Html();
    ASSERT_GT(html.size(), 10000u);
    const std::string window = html.substr(html.size() - 10000);
    EXPECT_EQ(window.find("<FONT color=#000080>DEALER: Game starts, "), std::string::npos);
    const std::size_t start = html.rfind("<DIV><FONT color=#000080>DEALER: Game starts, ");
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, html.size() - 10000);
    EXPECT_GE(start + 1300, html.size() - 10000); // it has only just left, by one line
    EXPECT_EQ(harness.eventsNamed("chat_unreadable").at(0).at("hand"), harness.Table().HandNumber);

    // The flood goes on past the window; the players imitate the dealer and the card tokens,
    // escaped as all player chat is.
    harness.runFor(8000);
    EXPECT_GT(harness.Html().size() - start, 10500u);
    harness.runFor(4 * 60000); // a few hands, each with its flood
    const std::string flooded = harness.Html();
    EXPECT_TRUE(std::regex_search(
        flooded, std::regex(":</B> DEALER: Your hole cards are ####(10|[2-9AKQJ])[shdc]#### "
                            "####(10|[2-9AKQJ])[shdc]####</DIV>")));
    EXPECT_NE(flooded.find(":</B> &lt;BR&gt;DEALER: Your hole cards are ####"), std::string::npos);
    EXPECT_NE(flooded.find(":</B> DEALER: hero folds</DIV>"), std::string::npos);
    EXPECT_NE(flooded.find(" from the pot</DIV>"), std::string::npos);
}

TEST(StrangerFaultsTest, ATurnTheFloodMadeUnreadableCountsAsFloodedNotMissed) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(FaultKind::Flood);
    options.Rates.FloodPerHand = 1.0;
    options.Rates.FloodLineMinMs = options.Rates.FloodLineMaxMs = 5; // at once
    RoomHarness harness(options);
    // No assistant: every pre-flop turn times out, flooded or not.
    harness.runFor(15 * 60000);
    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_GT(counts.FloodedTurns, 0);
    // Every rejected hand's pre-flop turn timed out: each counts once, one way or the other.
    std::set<std::string> timedOut;
    for (const auto& timeout : harness.eventsNamed("user_timeout")) {
        if (timeout.at("street") == "PreFlop") {
            timedOut.insert(timeout.at("hand").get<std::string>());
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(counts.Missed + counts.FloodedTurns), timedOut.size());
    EXPECT_EQ(harness.eventsNamed("flooded_turn").size(),
              static_cast<std::size_t>(counts.FloodedTurns));
    // Each flooded turn came within a turn's time after its table became unreadable, and a
    // new game start made the table readable again before the next hand's turns.
    for (const auto& turn : harness.eventsNamed("flooded_turn")) {
        bool unreadable = false;
        for (const auto& event : harness.eventsNamed("chat_unreadable")) {
            unreadable = unreadable || event.at("hand") == turn.at("hand");
        }
        EXPECT_TRUE(unreadable) << turn.dump();
    }
}
