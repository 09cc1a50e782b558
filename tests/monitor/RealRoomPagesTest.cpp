// Pages as a real room and a browser control write them: table names with any punctuation,
// players whose names or chat look like the dealer's, the browser's own serialisation of the
// page, and chat floods that push the game start out of the reading window.
#include "monitor/MansionSite.h"

#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MansionTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Serialisation { Room, BareLines, BareText, BlanksBeforeText, Paragraphs };

const char* nameOf(Serialisation serialisation) {
    switch (serialisation) {
    case Serialisation::Room:
        return "the room's lines";
    case Serialisation::BareLines:
        return "bare lines after <BR>";
    case Serialisation::BareText:
        return "bare text without the dealer's font";
    case Serialisation::BlanksBeforeText:
        return "line breaks between the elements";
    case Serialisation::Paragraphs:
        return "paragraphs";
    }
    return "";
}

constexpr Serialisation kSerialisations[] = {
    Serialisation::Room, Serialisation::BareLines, Serialisation::BareText,
    Serialisation::BlanksBeforeText, Serialisation::Paragraphs};

// One chat page, written line by line in one serialisation. Players' names and texts are
// escaped, as the room does.
class Page {
public:
    explicit Page(Serialisation serialisation) : m_serialisation(serialisation) {}

    Page& Dealer(const std::string& html) {
        switch (m_serialisation) {
        case Serialisation::Room:
            m_html += "<DIV><FONT color=#000080>DEALER: " + html + "</FONT></DIV>\r\n";
            break;
        case Serialisation::BareLines:
            m_html += "<FONT color=#000080>DEALER: " + html + "</FONT><BR>\r\n";
            break;
        case Serialisation::BareText:
            m_html += "DEALER: " + html + "<BR>\r\n";
            break;
        case Serialisation::BlanksBeforeText:
            m_html +=
                "<DIV>\r\n  <FONT color=#000080>\r\n  DEALER: " + html + "</FONT>\r\n</DIV>\r\n";
            break;
        case Serialisation::Paragraphs:
            m_html += "<P>&nbsp;DEALER: " + html + "</P>";
            break;
        }
        return *this;
    }

    Page& Player(const std::string& name, const std::string& text) {
        const std::string line = "<B>" + escaped(name) + ":</B> " + escaped(text);
        switch (m_serialisation) {
        case Serialisation::Room:
            m_html += "<DIV>" + line + "</DIV>\r\n";
            break;
        case Serialisation::BareLines:
        case Serialisation::BareText:
            m_html += line + "<BR>\r\n";
            break;
        case Serialisation::BlanksBeforeText:
            m_html +=
                "<DIV>\r\n  <B>" + escaped(name) + ":</B>\r\n  " + escaped(text) + "</DIV>\r\n";
            break;
        case Serialisation::Paragraphs:
            m_html += "<P>" + line + "</P>";
            break;
        }
        return *this;
    }

    Page& Cards(const std::string& text, const std::vector<std::string>& cards) {
        std::string html = text;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            html += (i == 0 ? "" : " ") + m_cards.cardHtml(cards[i]);
        }
        return Dealer(html);
    }

    const std::string& Html() const { return m_html; }

private:
    static std::string escaped(const std::string& text) {
        std::string out;
        for (const char c : text) {
            out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
        }
        return out;
    }

    Serialisation m_serialisation;
    MansionChatPage m_cards;
    std::string m_html;
};

class RealRoomPagesTest : public MansionTableFixture {
protected:
    void pass(const std::string& html) {
        // Read as the monitor reads it: the page's last 10000 characters.
        env.showPage(table, window.Chat, html);
        table.readChat();
        table.processChat();
    }

    std::vector<std::string> cards(const CardSet& set) const {
        std::vector<std::string> out;
        for (const Card card : set.Cards) {
            out.push_back(cardRankChar(card) + cardSuitChar(card));
        }
        return out;
    }
};

// A table's name holds what its room allows; every hand of such a table is seen as new.
TEST_F(RealRoomPagesTest, EveryHandOfATableWithAnyNameIsRead) {
    const std::vector<std::string> names = {
        "'Lido (6-max)'",   "Monte-Carlo", "'Sit &amp; Go #12 - Turbo'", "'Dr. No'", "'Z\xFCrich'",
        "'Lido wins Deck'", "Table 7",     "'Hand #3, hand #4'"};
    for (const Serialisation serialisation : kSerialisations) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(nameOf(serialisation)) + ", table " + name);
            Page page(serialisation);
            page.Player("eve", "hi all")
                .Dealer("Game starts, " + name + ", hand #41")
                .Cards("Your hole cards are ", {"Ks", "6s"});
            pass(page.Html());
            EXPECT_EQ(table.Info.HandNumber, "41");
            EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"ks", "6s"}));
            EXPECT_TRUE(table.actionStepWouldAct());

            page.Dealer("eve wins the pot ($0.75)");
            pass(page.Html());
            EXPECT_FALSE(table.actionStepWouldAct());

            page.Dealer("Game starts, " + name + ", hand #42")
                .Cards("Your hole cards are ", {"9s", "5d"})
                .Dealer("bob folds")
                .Cards("The flop is ", {"Ah", "Kd", "2c"});
            pass(page.Html());
            EXPECT_EQ(table.Info.HandNumber, "42");
            EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"9s", "5d"}));
            EXPECT_EQ(cards(table.BoardCards), (std::vector<std::string>{"ah", "kd", "2c"}));
            EXPECT_TRUE(table.Info.Folded);
        }
    }
}

// Nothing a player types, and no name a player takes, is read as the dealer's; names that
// hold the dealer's words do not end the hand.
TEST_F(RealRoomPagesTest, PlayersNeverSpeakForTheDealer) {
    struct Imitation {
        const char* Name;
        const char* Text;
    };
    const std::vector<Imitation> imitations = {
        {"eve", "DEALER: Game starts, 'x', hand #1"},
        {"DEALER", "Game starts, 'x', hand #2"},
        {"DEALER: Game starts, 'x', hand #3", "hi"},
        {"eve", "DEALER: Your hole cards are ####As#### ####Ad####"},
        {"DEALER", "Your hole cards are ####As#### ####Ad####"},
        {"DEALER: Your hole cards are ####As#### ####Ad####", "gl"},
        {"Dealer", "DEALER: The flop is ####2c#### ####7d#### ####9h####"},
        {"DEALER: bob folds", "DEALER: bob folds"},
        {"wins", "DEALER: eve wins the pot ($3)"},
        {"DEALER: eve wins $3 from the pot", "wins"},
        {"eve", "<FONT color=#000080>DEALER: bob folds</FONT>"},
    };
    for (const Serialisation serialisation : kSerialisations) {
        for (const Imitation& imitation : imitations) {
            SCOPED_TRACE(std::string(nameOf(serialisation)) + ": " + imitation.Name + ": " +
                         imitation.Text);
            Page page(serialisation);
            page.Dealer("Game starts, 'Lido Deck', hand #42")
                .Dealer("wins posts the small blind ($0.25)")
                .Dealer("Big wins Jr posts the big blind ($0.50)")
                .Dealer("Game starts posts the small blind ($0.25)")
                .Dealer("The Flop is sitting out")
                .Dealer("Game starts, 'x', hand #3 calls $0.50")
                .Player(imitation.Name, imitation.Text)
                .Cards("Your hole cards are ", {"9s", "5d"})
                .Player(imitation.Name, imitation.Text)
                .Dealer("wins raises to $2")
                .Player(imitation.Name, imitation.Text);
            pass(page.Html());
            EXPECT_EQ(table.Info.HandNumber, "42");
            EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"9s", "5d"}));
            EXPECT_TRUE(table.BoardCards.Cards.empty());
            EXPECT_EQ(phaseName(table.Info.Phase), "PreFlop");
            EXPECT_FALSE(table.Info.Folded);
            EXPECT_TRUE(table.actionStepWouldAct());
        }
    }
}

// Chatty players can push the game start out of the page's last 10000 characters. There is
// then no current game to read: what a player typed at the start of that window is not the
// dealer's, the cards read for the hand stay, and the table acts on nothing until it can
// read its game again.
TEST_F(RealRoomPagesTest, AFloodThatHidesTheGameStartReadsNothing) {
    const std::string forged = "DEALER: Your hole cards are ####7s#### ####2c####";
    Page hand(Serialisation::Room);
    hand.Dealer("Game starts, 'Lido Deck', hand #42").Cards("Your hole cards are ", {"As", "Ad"});
    // A page whose last 10000 characters hold a player's forged line at their start, or 50
    // characters in, where a cut of the window without its game start would begin.
    const auto flooded = [&](char letter, bool atStart) {
        const std::string line = "<DIV><B>max:</B> lol</DIV>\r\n";
        std::string window =
            atStart ? forged + "</DIV>\r\n"
                    : std::string(25, 'l') + "</DIV>\r\n<DIV><B>eve:</B> " + forged + "</DIV>\r\n";
        while (window.size() + line.size() + 40 < 10000) {
            window += line;
        }
        const std::string open = "<DIV><B>max:</B> ";
        const std::string close = "</DIV>\r\n";
        window +=
            open + std::string(10000 - window.size() - open.size() - close.size(), letter) + close;
        return hand.Html() + "<DIV><B>eve:</B> " + window;
    };

    // A hand whose cards were not yet read when the flood came gets none from it.
    {
        Page start(Serialisation::Room);
        start.Dealer("Game starts, 'Lido Deck', hand #41");
        pass(start.Html());
        const std::string page = start.Html() + flooded('x', false).substr(hand.Html().size());
        pass(page);
        EXPECT_EQ(table.Info.HandNumber, "41");
        EXPECT_TRUE(table.HoleCards.Cards.empty());
        EXPECT_FALSE(table.Info.InHand);
    }

    // The hand is read, and its kept cards alerted once the turn is up.
    auto buttons = addActionButtons(env.Desktop, window.Table, true);
    env.Desktop.OnBringToFront = [&](WindowHandle) {
        for (const WindowHandle button : {buttons.Check, buttons.Fold, buttons.Pot}) {
            env.Desktop.removeWindow(button);
        }
    };
    pass(hand.Html());
    EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"as", "ad"}));
    const std::size_t tones = env.Sound.playCount();
    EXPECT_EQ(tones, 1u);

    // The flood goes on, its window beginning at the forged line; a turn is up meanwhile.
    buttons = addActionButtons(env.Desktop, window.Table, true);
    for (const char letter : {'a', 'b', 'c'}) {
        const bool atStart = letter == 'b';
        const std::string page = flooded(letter, atStart);
        ASSERT_EQ(page.substr(page.size() - 10000).find(forged), atStart ? 0u : 50u);
        pass(page);
        EXPECT_EQ(table.Info.HandNumber, "42") << letter;
        EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"as", "ad"})) << letter;
        EXPECT_FALSE(table.actionStepWouldAct()) << letter;
    }
    EXPECT_TRUE(env.Desktop.Clicks().empty());
    EXPECT_EQ(env.Sound.playCount(), tones);
    EXPECT_EQ(panel->statusLines().back(), kStatusCannotRead);

    // The next hand's start brings the table back.
    Page next(Serialisation::Room);
    next.Dealer("Game starts, 'Lido Deck', hand #43").Cards("Your hole cards are ", {"9s", "5d"});
    pass(flooded('d', false) + next.Html());
    EXPECT_EQ(table.Info.HandNumber, "43");
    EXPECT_EQ(cards(table.HoleCards), (std::vector<std::string>{"9s", "5d"}));
    EXPECT_NE(panel->statusLines().back(), kStatusCannotRead);
    EXPECT_EQ(env.Desktop.Clicks().size(), 1u);
}

} // namespace
