#include "app/CardBoxText.h"

#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

CardSet cards(const std::vector<std::string>& texts) {
    CardDeck deck;
    CardSet set;
    for (const std::string& text : texts) {
        cardSetAdd(set, deck.dealCard(text));
    }
    return set;
}

// One character per letter: R rank letter, G suit glyph, P plain; upper case red.
std::string kinds(const CardBoxLine& line) {
    std::string shown;
    for (const CardBoxChar& character : line) {
        char kind = 'p';
        if (character.Kind == CardCharKind::RankLetter) {
            kind = 'r';
        } else if (character.Kind == CardCharKind::SuitGlyph) {
            kind = 'g';
        }
        shown.push_back(character.Red ? static_cast<char>(kind - 'a' + 'A') : kind);
    }
    return shown;
}

std::string glyphs(std::initializer_list<unsigned char> codes) {
    return std::string(codes.begin(), codes.end());
}

// One line's codes, rank letters and glyphs, put together by appending: GCC 12 at -O3 takes a
// literal added to a temporary string for an overlapping copy.
std::string codesOf(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts) {
        joined.append(part);
    }
    return joined;
}

} // namespace

TEST(CardBoxTextTest, HoleCardsShowRankLettersGlyphsAndRedForHeartsAndDiamonds) {
    struct Case {
        std::vector<std::string> hole;
        std::string codes;
        std::string kinds;
    };
    const std::vector<Case> cases = {
        {{"ah", "ks"}, codesOf({"A", glyphs({kHeartGlyph}), "K", glyphs({kSpadeGlyph})}), "RGrg"},
        {{"td", "9c"}, codesOf({"T", glyphs({kDiamondGlyph}), "9", glyphs({kClubGlyph})}), "RGrg"},
        {{"2c", "2h"}, codesOf({"2", glyphs({kClubGlyph}), "2", glyphs({kHeartGlyph})}), "rgRG"},
        {{}, "", ""},
        // A lone card: the missing one adds only the club glyph, formatted by position.
        {{"qd"}, codesOf({"Q", glyphs({kDiamondGlyph}), glyphs({kClubGlyph})}), "RGr"},
    };
    for (const Case& c : cases) {
        const CardBoxLine line = holeCardsLine(cards(c.hole));
        EXPECT_EQ(cardBoxCodes(line), c.codes) << c.hole.size();
        EXPECT_EQ(kinds(line), c.kinds) << c.codes;
    }
}

TEST(CardBoxTextTest, BoardFormatsOnlyTheStreetsThePhaseHasReached) {
    const std::string club = glyphs({kClubGlyph});
    const std::string flop =
        codesOf({"7", glyphs({kDiamondGlyph}), "7", club, "2", glyphs({kSpadeGlyph})});
    struct Case {
        std::vector<std::string> board;
        HandPhase phase;
        std::string codes;
        std::string kinds;
    };
    const std::vector<Case> cases = {
        {{}, HandPhase::PreFlop, codesOf({club, club, club, club, club}), "ppppp"},
        {{}, HandPhase::None, codesOf({club, club, club, club, club}), "ppppp"},
        {{"7d", "7c", "2s"}, HandPhase::Flop, codesOf({flop, club, club}), "RGrgrgpp"},
        // Cards past the phase keep the base font: a turn card read before the phase moved.
        {{"7d", "7c", "2s", "ah"},
         HandPhase::Flop,
         codesOf({flop, "A", glyphs({kHeartGlyph}), club}),
         "RGrgrgppp"},
        {{"7d", "7c", "2s", "ah"},
         HandPhase::Turn,
         codesOf({flop, "A", glyphs({kHeartGlyph}), club}),
         "RGrgrgRGp"},
        {{"7d", "7c", "2s", "ah", "tc"},
         HandPhase::River,
         codesOf({flop, "A", glyphs({kHeartGlyph}), "T", club}),
         "RGrgrgRGrg"},
    };
    for (const Case& c : cases) {
        const CardBoxLine line = boardLine(cards(c.board), c.phase);
        EXPECT_EQ(cardBoxCodes(line), c.codes) << phaseName(c.phase) << " " << c.board.size();
        EXPECT_EQ(kinds(line), c.kinds) << phaseName(c.phase) << " " << c.board.size();
    }
}

TEST(CardBoxTextTest, SuitGlyphCodesAndPhaseNumbers) {
    EXPECT_EQ(suitGlyphCode("c"), 167);
    EXPECT_EQ(suitGlyphCode("d"), 168);
    EXPECT_EQ(suitGlyphCode("h"), 169);
    EXPECT_EQ(suitGlyphCode("s"), 170);
    EXPECT_EQ(suitGlyphCode("x"), 0);
    EXPECT_EQ(suitGlyphCode(""), 0);
    EXPECT_EQ(PhaseNumber(HandPhase::None), 0);
    EXPECT_EQ(PhaseNumber(HandPhase::PreFlop), 1);
    EXPECT_EQ(PhaseNumber(HandPhase::Flop), 2);
    EXPECT_EQ(PhaseNumber(HandPhase::Turn), 3);
    EXPECT_EQ(PhaseNumber(HandPhase::River), 4);
}
