#include "support/ChatPages.h"

#include <string>

namespace {

std::string card(const char* rank, const char* suit) {
    return std::string(rank) +
           "<IMG src=\"file:///C:/Documents%20and%20Settings/All%20Users/Application%20Data/"
           "MANSION/Villa/images/suit_" +
           suit + ".png\" align=absMiddle>";
}

std::string line(const std::string& text) {
    return "<DIV><FONT color=#000080>" + text + "</FONT></DIV>";
}

} // namespace

std::string makeChatPage(std::size_t length, int handNumber, int boardCards) {
    std::string game =
        line("DEALER: Game starts, 'Lido Deck', hand #" + std::to_string(handNumber));
    game += line("DEALER: bob posts small blind 0.50");
    game += line("DEALER: eve posts big blind 1");
    game += line("DEALER: Your hole cards are " + card("A", "spade") + " " + card("10", "heart"));
    game += line("DEALER: carl folds");
    game += line("<B>eve:</B> good luck all &lt;3");
    if (boardCards >= 3) {
        game += line("DEALER: The flop is " + card("K", "club") + " " + card("7", "diamond") + " " +
                     card("2", "spade"));
        game += line("DEALER: bob checks");
    }
    if (boardCards >= 4) {
        game += line("DEALER: The turn is " + card("Q", "heart"));
    }
    if (boardCards >= 5) {
        game += line("DEALER: The river is " + card("3", "club"));
    }
    std::string filler;
    int n = 0;
    while (filler.size() + game.size() < length) {
        filler += line("<B>player" + std::to_string(n % 7) + ":</B> chat line number " +
                       std::to_string(n) + " about nothing much");
        ++n;
    }
    std::string page = filler + game;
    return page.substr(page.size() - length);
}
