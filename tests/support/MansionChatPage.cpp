// Building Mansion chat pages for tests.
#include "support/MansionChatPage.h"

#include <stdexcept>

// Builds the HTML of a chat page one line at a time in a single growing string, which Html()
// exposes. The methods for game events compose their text, with cards rendered by cardHtml, and
// pass it to Line, which appends it and returns the page so calls can be chained. Lines appear in
// call order, after the two greeting lines added here.
MansionChatPage::MansionChatPage(std::string imageFolderUrl)
    : m_imageFolderUrl(std::move(imageFolderUrl)) {
    Line("<FONT color=#808080>Welcome to Mansion Poker. You are seated at table 'Lido "
         "Deck'.</FONT>");
    Line("<FONT color=#808080>Please play responsibly.</FONT>");
}

std::string MansionChatPage::cardHtml(std::string_view card) const {
    if (card.size() < 2) {
        throw std::invalid_argument("card text needs a rank and a suit letter");
    }
    std::string suit;
    // Suit letters are matched in lower case only, so "KS" throws.
    switch (card.back()) {
    case 's':
        suit = "spade";
        break;
    case 'h':
        suit = "heart";
        break;
    case 'd':
        suit = "diamond";
        break;
    case 'c':
        suit = "club";
        break;
    default:
        throw std::invalid_argument("unknown suit letter");
    }
    // Everything before the last character is the rank and is not checked: "10h" gives "10"
    // followed by the suit_heart.png image. No slash is inserted after the folder URL, so it must
    // end with one.
    return std::string(card.substr(0, card.size() - 1)) + R"(<img src="file:///)" +
           m_imageFolderUrl + "MANSION/Villa/images/suit_" + suit + R"(.png" align=absMiddle>)";
}

MansionChatPage& MansionChatPage::Line(std::string_view html) {
    // The text goes in unescaped, so markup in it stays markup.
    m_html += html;
    m_html += "<br>";
    return *this;
}

MansionChatPage& MansionChatPage::gameStart(int handNumber, std::string_view tableName) {
    return Line("DEALER: Game starts, " + std::string(tableName) + ", hand #" +
                std::to_string(handNumber));
}

MansionChatPage& MansionChatPage::HoleCards(std::string_view first, std::string_view second) {
    return Line("DEALER: Your hole cards are " + cardHtml(first) + " " + cardHtml(second));
}

MansionChatPage& MansionChatPage::Flop(std::string_view first, std::string_view second,
                                       std::string_view third) {
    return Line("DEALER: The flop is " + cardHtml(first) + " " + cardHtml(second) + " " +
                cardHtml(third));
}

MansionChatPage& MansionChatPage::Turn(std::string_view card) {
    return Line("DEALER: The turn is " + cardHtml(card));
}

MansionChatPage& MansionChatPage::River(std::string_view card) {
    return Line("DEALER: The river is " + cardHtml(card));
}

MansionChatPage& MansionChatPage::folds(std::string_view player) {
    return Line("DEALER: " + std::string(player) + " folds");
}

MansionChatPage& MansionChatPage::Says(std::string_view player, std::string_view text) {
    // There is no "DEALER: " prefix here, but a player named "DEALER" would produce a line that
    // starts just like a dealer's.
    return Line(std::string(player) + ": " + std::string(text));
}
