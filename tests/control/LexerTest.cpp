// The lexer services: contrast-adjusted entry colours and style tables.

#include "ControlFixture.h"

#include "control/ncStylesColor.h"

using namespace TarvimoTest;
using Tarvimo::ncColor;

// Lightness here is (largest + smallest channel) / 510, and a colour less than 0.5 away from its
// background moves by 76 per channel. For 200, 210, 220 on white that is 420 / 510 = 0.82 against
// 1, so it becomes 124, 134, 144. A moved colour is expected with alpha 255, an unchanged one with
// its own.
TEST(StylesColor, MovesColoursTooCloseToTheBackgroundAndLeavesOthers) {
    const ncColor white = ncColor::FromRgb(255, 255, 255);
    const ncColor black = ncColor::FromRgb(0, 0, 0);
    struct Case {
        ncColor color;
        ncColor background;
        ncColor expected;
    };
    const Case cases[] = {
        // Light background (lightness 1): close colours go down by 76.
        {ncColor::FromRgb(200, 210, 220, 128), white, ncColor::FromRgb(124, 134, 144, 255)},
        // Clamped at 0.
        {ncColor::FromRgb(250, 30, 250), white, ncColor::FromRgb(174, 0, 174)},
        // Difference exactly 0.5: (255 + 0) / 510 against 1 - unchanged, alpha kept.
        {ncColor::FromRgb(255, 0, 0, 100), white, ncColor::FromRgb(255, 0, 0, 100)},
        // Just under 0.5: (255 + 1) / 510 against 1.
        {ncColor::FromRgb(255, 1, 1), white, ncColor::FromRgb(179, 0, 0)},
        // Dark background (lightness 0): close colours go up by 76, clamped at 255.
        {ncColor::FromRgb(10, 200, 20), black, ncColor::FromRgb(86, 255, 96)},
        {ncColor::FromRgb(0, 0, 254), black, ncColor::FromRgb(76, 76, 255)},
        {ncColor::FromRgb(0, 0, 255), black, ncColor::FromRgb(0, 0, 255)},  // exactly 0.5
        // A background of lightness exactly 0.5 counts as dark: up.
        {ncColor::FromRgb(100, 100, 100), ncColor::FromRgb(255, 0, 0), ncColor::FromRgb(176, 176, 176)},
        // Just above 0.5 counts as light: down.
        {ncColor::FromRgb(100, 100, 100), ncColor::FromRgb(255, 1, 1), ncColor::FromRgb(24, 24, 24)},
        // Far apart: unchanged.
        {black, white, black},
    };
    // The table runs in one test, so the message spells out the colours to tell which case failed.
    for (const Case& c : cases) {
        const ncColor got = TarvimoLib::ContrastColor(c.color, c.background);
        EXPECT_EQ(got, c.expected) << int(c.color.R) << "," << int(c.color.G) << "," << int(c.color.B) << " on "
                                   << int(c.background.R) << "," << int(c.background.G) << "," << int(c.background.B)
                                   << " gave " << int(got.R) << "," << int(got.G) << "," << int(got.B) << ","
                                   << int(got.A);
    }
}

// The colour lists are matched to the lexer's entries by position: item i belongs to entry i, both
// with and without a background.
TEST_F(ControlTest, StylesColorHasOneColourPerLexerEntryAndNoneBeforeStart) {
    const ncColor white = ncColor::FromRgb(255, 255, 255);
    EXPECT_TRUE(view.GetStylesColor(white).empty());
    EXPECT_TRUE(view.GetStylesColor().empty());
    EXPECT_TRUE(view.GetLineStyleTable(L"G1 X10").empty());
    StartAndSettle();
    const auto& entries = view.Machine().Lexer.LexerEntries;
    // With no entries the loop below would check nothing and still pass.
    ASSERT_FALSE(entries.empty());
    const auto adjusted = view.GetStylesColor(white);
    const auto plain = view.GetStylesColor();
    // Fatal checks, because the loop indexes both lists up to the number of entries.
    ASSERT_EQ(adjusted.size(), entries.size());
    ASSERT_EQ(plain.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); i++) {
        EXPECT_EQ(plain[i], entries[i].Color);
        EXPECT_EQ(adjusted[i], TarvimoLib::ContrastColor(entries[i].Color, white));
    }
}

// Compares the control's wide-string call with the machine's lexer asked directly, field by field,
// also for lines that are empty, blank or hold a lone percent sign.
TEST_F(ControlTest, LineStyleTableIsTheLexersOwn) {
    StartAndSettle();
    for (const std::u16string line : {u"N10 G1 X10.5 Y-2 F1000 (cut)", u"", u"   ", u"%"}) {
        const auto expected = view.Machine().Lexer.GetLineStyleTable(line);
        // Copies unit by unit, which keeps the text intact since wchar_t is 16 bits wide on
        // Windows.
        const auto got = view.GetLineStyleTable(std::wstring(line.begin(), line.end()));
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].Start, expected[i].Start);
            EXPECT_EQ(got[i].Length, expected[i].Length);
            EXPECT_EQ(got[i].Index, expected[i].Index);
        }
    }
    // Two empty tables would also agree, so a line with real words must give at least one style.
    EXPECT_FALSE(view.GetLineStyleTable(L"G1 X10").empty());
}
