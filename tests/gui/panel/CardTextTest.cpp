// The suit glyphs in both mappings, the choice between them, and the phase numbers.
#include "gui/panel/CardText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

struct GlyphCase {
    std::string suit;
    char16_t symbolCode;
    char16_t unicode;
};

class SuitGlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(SuitGlyphTest, MapsTheSuitLetterInBothStyles) {
    const GlyphCase& c = GetParam();
    EXPECT_EQ(SuitGlyph(c.suit, SuitGlyphStyle::SymbolFont), QString(QChar(c.symbolCode)));
    EXPECT_EQ(SuitGlyph(c.suit, SuitGlyphStyle::Unicode), QString(QChar(c.unicode)));
}

INSTANTIATE_TEST_SUITE_P(suits, SuitGlyphTest,
                         testing::Values(GlyphCase{"c", 167, 0x2663}, GlyphCase{"d", 168, 0x2666},
                                         GlyphCase{"h", 169, 0x2665}, GlyphCase{"s", 170, 0x2660}));

TEST(SuitGlyph, AnyOtherTextGivesNothing) {
    for (const std::string text : {"", "x", "C", "H", "cc", "hs", " "}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(SuitGlyph(text, SuitGlyphStyle::SymbolFont).isEmpty());
        EXPECT_TRUE(SuitGlyph(text, SuitGlyphStyle::Unicode).isEmpty());
    }
}

struct StyleCase {
    const char* resolvedFamily;
    bool symbolFace;
    SuitGlyphStyle expected;
};

class SuitGlyphStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(SuitGlyphStyleTest, SymbolCodesOnlyForTheRealSymbolFont) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(suitGlyphStyleFor(QString::fromLatin1(c.resolvedFamily), c.symbolFace), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, SuitGlyphStyleTest,
    testing::Values(StyleCase{"Symbol", true, SuitGlyphStyle::SymbolFont},
                    StyleCase{"symbol", true, SuitGlyphStyle::SymbolFont},
                    // A face called Symbol that is not symbol-encoded draws 167 as a section sign.
                    StyleCase{"Symbol", false, SuitGlyphStyle::Unicode},
                    // What fontconfig hands out for "Symbol" on a Linux desktop.
                    StyleCase{"DejaVu Sans", false, SuitGlyphStyle::Unicode},
                    StyleCase{"Standard Symbols PS", true, SuitGlyphStyle::Unicode},
                    StyleCase{"", false, SuitGlyphStyle::Unicode}));

TEST(SuitGlyphStyle, FollowsTheFaceThisSystemPicksForSymbol) {
    QFont symbol(QStringLiteral("Symbol"));
    const QString resolved = QFontInfo(symbol).family();
    const bool isSymbolFont =
        resolved.compare("Symbol", Qt::CaseInsensitive) == 0 &&
        QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol);
    EXPECT_EQ(systemSuitGlyphStyle(),
              isSymbolFont ? SuitGlyphStyle::SymbolFont : SuitGlyphStyle::Unicode);
}

TEST(CardBoxFont, UnicodeFallbackFaceHasEverySuit) {
    const QFont font = cardBoxFont(SuitGlyphStyle::Unicode);
    EXPECT_EQ(font.pixelSize(), 12);
    const QFontMetrics metrics(font);
    for (const std::string suit : {"c", "d", "h", "s"}) {
        SCOPED_TRACE(suit);
        const QString glyph = SuitGlyph(suit, SuitGlyphStyle::Unicode);
        EXPECT_TRUE(metrics.inFont(glyph.at(0)));
    }
}

TEST(CardBoxFont, SymbolStyleUsesTheSymbolFace) {
    const QFont font = cardBoxFont(SuitGlyphStyle::SymbolFont);
    EXPECT_EQ(font.family(), "Symbol");
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST(PhaseNumber, NumbersTheStreets) {
    const std::pair<HandPhase, int> cases[] = {{HandPhase::PreFlop, 1},
                                               {HandPhase::Flop, 2},
                                               {HandPhase::Turn, 3},
                                               {HandPhase::River, 4},
                                               {HandPhase::None, 0}};
    for (const auto& [phase, number] : cases) {
        SCOPED_TRACE(phaseName(phase));
        EXPECT_EQ(phaseNumber(phase), number);
    }
}

} // namespace
