// The starting-hand rank table and the rating of two hole cards against it.
#include "monitor/RankTable.h"

#include <cctype>
#include <cstdint>

namespace {

// clang-format off
constexpr std::array<std::string_view, kRankClassCount> kRows = {
    "a a   31.00% 001",
    "k k   26.02% 002",
    "q q   22.03% 003",
    "a k s 20.19% 004",
    "j j   19.09% 005",
    "a q s 18.66% 006",
    "k q s 18.08% 007",
    "a j s 17.47% 008",
    "k j s 17.05% 009",
    "t t   16.83% 010",
    "a k   16.67% 011",
    "a t s 16.63% 012",
    "q j s 16.58% 013",
    "k t s 16.14% 014",
    "q t s 15.84% 015",
    "j t s 15.78% 016",
    "9 9   15.29% 017",
    "a q   14.87% 018",
    "a 9 s 14.60% 019",
    "k q   14.43% 020",
    "8 8   14.16% 021",
    "k 9 s 14.15% 022",
    "t 9 s 14.07% 023",
    "a 8 s 13.89% 024",
    "q 9 s 13.82% 025",
    "j 9 s 13.80% 026",
    "a j   13.45% 027",
    "a 5 s 13.43% 028",
    "7 7   13.36% 029",
    "a 7 s 13.35% 030",
    "k j   13.18% 031",
    "a 4 s 13.17% 032",
    "a 3 s 13.07% 033",
    "a 6 s 12.97% 034",
    "q j   12.89% 035",
    "6 6   12.77% 036",
    "k 8 s 12.77% 037",
    "t 8 s 12.73% 038",
    "a 2 s 12.69% 039",
    "9 8 s 12.63% 040",
    "j 8 s 12.47% 041",
    "a t   12.43% 042",
    "q 8 s 12.42% 043",
    "k 7 s 12.23% 044",
    "k t   12.23% 045",
    "5 5   12.15% 046",
    "j t   12.13% 047",
    "8 7 s 12.02% 048",
    "q t   11.99% 049",
    "4 4   11.94% 050",
    "3 3   11.93% 051",
    "2 2   11.86% 052",
    "k 6 s 11.84% 053",
    "9 7 s 11.74% 054",
    "k 5 s 11.57% 055",
    "7 6 s 11.47% 056",
    "t 7 s 11.47% 057",
    "k 4 s 11.40% 058",
    "k 2 s 11.27% 059",
    "k 3 s 11.26% 060",
    "q 7 s 11.20% 061",
    "8 6 s 11.16% 062",
    "6 5 s 11.13% 063",
    "j 7 s 11.12% 064",
    "5 4 s 10.90% 065",
    "q 6 s 10.85% 066",
    "7 5 s 10.69% 067",
    "9 6 s 10.65% 068",
    "q 5 s 10.55% 069",
    "6 4 s 10.44% 070",
    "q 4 s 10.43% 071",
    "q 3 s 10.42% 072",
    "t 9   10.38% 073",
    "t 6 s 10.31% 074",
    "q 2 s 10.28% 075",
    "a 9   10.20% 076",
    "5 3 s 10.18% 077",
    "8 5 s 10.12% 078",
    "j 6 s 10.10% 079",
    "j 9   09.99% 080",
    "k 9   09.93% 081",
    "j 5 s 09.86% 082",
    "q 9   09.81% 083",
    "4 3 s 09.81% 084",
    "7 4 s 09.74% 085",
    "j 4 s 09.73% 086",
    "j 3 s 09.57% 087",
    "9 5 s 09.56% 088",
    "j 2 s 09.50% 089",
    "6 3 s 09.49% 090",
    "a 8   09.42% 091",
    "5 2 s 09.25% 092",
    "t 5 s 09.23% 093",
    "8 4 s 09.14% 094",
    "t 4 s 09.11% 095",
    "t 3 s 09.06% 096",
    "4 2 s 09.02% 097",
    "t 2 s 08.97% 098",
    "9 8   08.97% 099",
    "t 8   08.93% 100",
    "a 5   08.92% 101",
    "a 7   08.83% 102",
    "7 3 s 08.75% 103",
    "a 4   08.72% 104",
    "3 2 s 08.70% 105",
    "9 4 s 08.70% 106",
    "9 3 s 08.53% 107",
    "j 8   08.50% 108",
    "a 3   08.50% 109",
    "6 2 s 08.48% 110",
    "9 2 s 08.46% 111",
    "k 8   08.45% 112",
    "a 6   08.39% 113",
    "8 7   08.36% 114",
    "q 8   08.28% 115",
    "8 3 s 08.23% 116",
    "a 2   08.18% 117",
    "8 2 s 08.11% 118",
    "9 7   07.96% 119",
    "7 2 s 07.91% 120",
    "7 6   07.88% 121",
    "k 7   07.86% 122",
    "6 5   07.57% 123",
    "t 7   07.53% 124",
    "k 6   07.46% 125",
    "8 6   07.40% 126",
    "5 4   07.36% 127",
    "k 5   07.13% 128",
    "j 7   07.10% 129",
    "7 5   07.01% 130",
    "q 7   06.97% 131",
    "k 4   06.95% 132",
    "k 3   06.87% 133",
    "9 6   06.77% 134",
    "k 2   06.76% 135",
    "6 4   06.75% 136",
    "q 6   06.58% 137",
    "5 3   06.57% 138",
    "8 5   06.30% 139",
    "t 6   06.28% 140",
    "q 5   06.26% 141",
    "4 3   06.17% 142",
    "q 4   06.13% 143",
    "q 3   06.05% 144",
    "7 4   05.96% 145",
    "q 2   05.95% 146",
    "j 6   05.94% 147",
    "6 3   05.73% 148",
    "j 5   05.63% 149",
    "9 5   05.60% 150",
    "5 2   05.56% 151",
    "j 4   05.50% 152",
    "j 3   05.41% 153",
    "4 2   05.40% 154",
    "j 2   05.33% 155",
    "8 4   05.25% 156",
    "t 5   05.22% 157",
    "t 4   05.04% 158",
    "3 2   05.02% 159",
    "t 3   04.95% 160",
    "7 3   04.94% 161",
    "t 2   04.88% 162",
    "6 2   04.72% 163",
    "9 4   04.65% 164",
    "9 3   04.51% 165",
    "9 2   04.47% 166",
    "8 3   04.33% 167",
    "8 2   04.20% 168",
    "7 2   04.04% 169",
};
// clang-format on

constexpr std::size_t kRowLength = 16;
// Offsets into a row such as "a k s 20.19% 004": the higher face at 0, the lower at 2, and at 4 an
// s for suited or a space for pairs and offsuit hands.
constexpr std::size_t kHighLetter = 0;
constexpr std::size_t kLowLetter = 2;
constexpr std::size_t kSuitedMark = 4;

// A compile-time guard against a mistyped row.
constexpr bool rowsWellFormed() {
    // A row must be 16 characters long, carry its percent sign at offset 11 and end in a rank
    // equal to its position plus one, so row 0 ends in 001. The length is tested first because the
    // fixed offsets rely on it. The faces and the percentage are not checked here.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const std::string_view row = kRows[i];
        if (row.size() != kRowLength || row[11] != '%') {
            return false;
        }
        const std::size_t rank = static_cast<std::size_t>(row[13] - '0') * 100 +
                                 static_cast<std::size_t>(row[14] - '0') * 10 +
                                 static_cast<std::size_t>(row[15] - '0');
        if (rank != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(rowsWellFormed());

// The rank letters in the order of the cards' rank codes (1 = two .. 13 = ace).
constexpr std::string_view kRankLetters = "23456789tjqka";
constexpr std::size_t kFaces = kRankLetters.size();

// Takes zero-based faces, two = 0 to ace = 12, and gives an ordered pair two neighbouring slots,
// offsuit then suited. Ace-king suited is (12 * 13 + 11) * 2 + 1 = 335, offsuit 334; the largest
// result, 337, is the last of the 338 slots. Swapping two different faces leads to another slot,
// so the argument order matters.
constexpr std::size_t classIndex(std::size_t high, std::size_t low, bool suited) {
    return (high * kFaces + low) * 2 + (suited ? 1 : 0);
}

// The rank of every class, found by its faces (higher first) and suitedness, built from the
// rows at compile time; 0 for what no row holds (lower face first, a suited pair).
constexpr std::array<std::uint8_t, kFaces* kFaces* 2> kRankOfClass = [] {
    // Zero-filled so that a slot no row writes reads as 0, which cannot be a real rank since those
    // start at 1.
    std::array<std::uint8_t, kFaces * kFaces * 2> ranks{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const std::string_view row = kRows[i];
        const std::size_t high = kRankLetters.find(row[kHighLetter]);
        const std::size_t low = kRankLetters.find(row[kLowLetter]);
        ranks[classIndex(high, low, row[kSuitedMark] == 's')] = static_cast<std::uint8_t>(i + 1);
    }
    return ranks;
}();
// The face arguments are positions in kRankLetters: 12 is the ace, 5 the seven and 0 the two.
static_assert(kRankOfClass[classIndex(12, 12, false)] == 1, "aces first");
static_assert(kRankOfClass[classIndex(5, 0, false)] == kRankClassCount, "seven-two last");

} // namespace

const std::array<std::string_view, kRankClassCount>& rankTableRows() {
    return kRows;
}

void buildRankTable(StringListRecord& ranks) {
    for (const std::string_view row : kRows) {
        stringListRecordAdd(ranks, std::string(row));
    }
}

// Reads the list in odds.Ranks, not kRows, so the answer is empty while that list is. The index is
// zero-based and one less than the rank: in a list holding just the table's rows in order, rank 4
// is at index 3.
std::string getRankRow(const ROddsCalculator& odds, int index) {
    if (index < 0 || index >= stringListRecordCount(odds.Ranks)) {
        return {};
    }
    return odds.Ranks.Items[static_cast<std::size_t>(index)];
}

// The count is tested first so that cards 0 and 1 are compared only in a set of exactly two; an
// empty set, one card or three give false.
bool isSuited(const CardSet& cards) {
    return cardSetCount(cards) == 2 && SameSuit(cardSetGet(cards, 0), cardSetGet(cards, 1));
}

bool isPocketPair(const CardSet& cards) {
    return cardSetCount(cards) == 2 &&
           CardValue(cardSetGet(cards, 0)) == CardValue(cardSetGet(cards, 1));
}

// Looks up the hand's rank and turns it into a percentage. The higher card must come first in
// holeCards; on either early return HandRank and Strength keep the values they had before the
// call.
void rateHand(ROddsCalculator& odds, const CardSet& holeCards, const NumberFormat& format) {
    const std::uint32_t high = cardRankCode(cardSetGet(holeCards, 0));
    const std::uint32_t low = cardRankCode(cardSetGet(holeCards, 1));
    // The codes are unsigned, so a 0 must be caught before the subtraction below, where it would
    // wrap to a huge index.
    if (high < 1 || high > kFaces || low < 1 || low > kFaces) {
        return; // fewer than two cards
    }
    const int rank = kRankOfClass[classIndex(high - 1, low - 1, isSuited(holeCards))];
    // A king followed by an ace, offsuit, ends here because slot 310 holds 0, while ace then king
    // finds rank 11.
    if (rank == 0) {
        return;
    }
    const long double handRank = rank;
    // Spreads the ranks evenly: rank 1 gives 100, rank 4 gives 166 / 169 * 100, about 98.22, and
    // rank 169 about 0.59, so a rated hand never scores 0.
    const long double strength = (170.0L - handRank) / 169.0L * 100.0L;
    odds.HandRank = handRank;
    // The trip through text cuts the value to the precision of its printed form. Both calls take
    // the same format so that the text is read by the rules it was written with.
    odds.Strength = parseDecimal(formatFixed2(strength, format), format);
}

std::vector<std::string> rankChartRows() {
    std::vector<std::string> rows;
    rows.reserve(kRows.size());
    for (const std::string_view row : kRows) {
        std::string shown(row);
        // Only the two faces are raised and the suited mark stays small, as in "A K s 20.19% 004".
        // The change is made on a copy because the rank lookup expects lower-case letters.
        for (const std::size_t letter : {kHighLetter, kLowLetter}) {
            shown[letter] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(shown[letter])));
        }
        rows.push_back(std::move(shown));
    }
    return rows;
}
