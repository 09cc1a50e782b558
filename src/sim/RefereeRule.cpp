/*
 * Builds a class text such as "AKs" from two cards, looks it up in a ranking table parsed from
 * refereeRankingText(), and decides from the rank and the play settings whether the hand is kept.
 * The three public functions form a chain: refereeKeeps calls startingHandClass, then refereeRank.
 * An unreadable card becomes an empty class, which ends as "not kept".
 */
#include "sim/RefereeRule.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

constexpr std::string_view kRankLetters = "23456789TJQKA";

// Face value 2..14 of a card, from its rank letter.
int faceValue(Card card) {
    // Returns 0 for a card without a known rank letter, which startingHandClass catches with its
    // test for values below 2. Otherwise the value is the letter's index plus 2: 'Q' stands at
    // index 10 and gives 12.
    const std::string letter = cardRankChar(card);
    if (letter.empty()) {
        return 0;
    }
    const char upper = letter[0] == 't' ? 'T' : static_cast<char>(std::toupper(letter[0]));
    const auto at = kRankLetters.find(upper);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 2;
}

const std::map<std::string, int, std::less<>>& ranking() {
    // Built on the first call and shared by all later ones; the ranks come purely from the order
    // of the lines in the text.
    static const auto table = [] {
        std::map<std::string, int, std::less<>> ranks;
        std::string_view text = refereeRankingText();
        int rank = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // Strips carriage returns and trailing spaces, as the lookup needs an exact match.
            // Leading spaces stay part of the key.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            if (!line.empty() && line.front() != '#') {
                // The counter advances only here, so comments and blank lines take no rank. For a
                // repeated class emplace keeps the first rank, yet the repeat still uses up a
                // number.
                ranks.emplace(std::string(line), ++rank);
            }
        }
        return ranks;
    }();
    return table;
}

} // namespace

std::string startingHandClass(std::array<Card, 2> cards) {
    int high = faceValue(cards[0]);
    int low = faceValue(cards[1]);
    if (low > high) {
        std::swap(high, low);
    }
    if (high < 2 || low < 2) {
        return {};
    }
    std::string handClass{kRankLetters[static_cast<std::size_t>(high - 2)],
                          kRankLetters[static_cast<std::size_t>(low - 2)]};
    // The third character is what refereeKeeps later reads as "suited"; pairs stay at two.
    if (high != low && cardSuitChar(cards[0]) == cardSuitChar(cards[1])) {
        handClass += 's';
    }
    return handClass;
}

std::optional<int> refereeRank(std::string_view handClass) {
    const auto& ranks = ranking();
    const auto found = ranks.find(handClass);
    return found == ranks.end() ? std::nullopt : std::optional<int>(found->second);
}

bool refereeKeeps(std::array<Card, 2> cards, const PlaySettings& settings) {
    const std::string handClass = startingHandClass(cards);
    const auto rank = refereeRank(handClass);
    // An unranked hand is refused before the overrides below get a chance to keep it.
    if (!rank) {
        return false;
    }
    const int high = std::max(faceValue(cards[0]), faceValue(cards[1]));
    const int low = std::min(faceValue(cards[0]), faceValue(cards[1]));
    const bool suited = handClass.size() == 3;
    const bool pair = high == low;
    // Hundredths of a percent, rounded half up: (170 - rank) * 10000 / 169.
    const int strength = ((170 - *rank) * 20000 + 169) / (2 * 169);
    if (strength >= settings.MinStrength * 100) {
        return true;
    }
    if (suited && settings.SuitedOn && high >= settings.SuitedHighCard &&
        (!settings.SuitedKickerOn || low >= settings.SuitedKicker)) {
        return true;
    }
    // The gap counts the ranks missing between the cards: K and J give 13 - 11 - 1 = 1. An ace is
    // 14 only, so A and 2 are 11 apart here.
    if (settings.ConnectorsOn && high >= settings.ConnectorHighCard &&
        high - low - 1 <= settings.ConnectorMaxGap) {
        return true;
    }
    return pair && settings.PairsOn && high >= settings.PairsFrom;
}
