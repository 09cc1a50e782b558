// Building chat lines and writing amounts.
#include "sim/ChatLine.h"

#include <utility>

ChatLine dealerLine(std::string text) {
    ChatLine line;
    line.Pieces.push_back({std::move(text), kNoCard});
    return line;
}

// Each card is a piece of its own with an empty text, so that the page formats can write it their
// way. The text and three cards make six pieces, two of them blanks; no cards leave just the text.
ChatLine dealerCardsLine(std::string text, const std::vector<Card>& cards) {
    ChatLine line = dealerLine(std::move(text));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            line.Pieces.push_back({" ", kNoCard});
        }
        line.Pieces.push_back({"", cards[i]});
    }
    return line;
}

ChatLine dealerCardsLine(std::string text, std::initializer_list<Card> cards) {
    // The explicit vector selects the other overload; passing the list on would call this function
    // again without end.
    return dealerCardsLine(std::move(text), std::vector<Card>(cards));
}

ChatLine playerLine(std::string speaker, std::string text) {
    ChatLine line;
    // A ChatLine starts as the dealer's, so this has to be cleared.
    line.FromDealer = false;
    line.Speaker = std::move(speaker);
    line.Pieces.push_back({std::move(text), kNoCard});
    return line;
}

std::string formatAmount(std::int64_t cents, bool chips) {
    if (chips) {
        return std::to_string(cents);
    }
    const std::int64_t dollars = cents / 100;
    const std::int64_t rest = cents % 100;
    // Appended, not `"$" + std::string&&`: GCC 12 at -O3 reports a false -Wrestrict for that
    // form (GCC bug 105651) and the Release build stops.
    std::string text = "$";
    text += std::to_string(dollars);
    if (rest != 0) {
        // The remainder needs its leading zero: 1205 gives "$12.05", 1250 gives "$12.50".
        text += rest < 10 ? ".0" : ".";
        text += std::to_string(rest);
    }
    return text;
}
