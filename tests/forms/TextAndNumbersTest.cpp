// Program files become CR LF text whatever their encoding, and the property
// grid's numbers are written in the invariant culture.

#include "forms/InvariantNumber.h"
#include "forms/MoveProperties.h"
#include "forms/TextCodec.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace TarvimoViewForm;

// Checks the pure text and number functions, without a window or a file. Bytes are decoded by
// their byte order mark, or as UTF-8 without one, and line ends are then made uniform. Numbers are
// formatted and parsed with a point whatever the C locale says, and the property rows of a move
// build on that formatting.
TEST(TextCodecTest, ByteOrderMarkDecidesTheEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring text;
    };
    // The lengths are given because a zero byte would end the literal early. The UTF-32 LE mark
    // begins with the same two bytes as the UTF-16 LE mark, so the longer one has to be tried
    // first.
    const Case cases[] = {
        {"UTF-8 without mark", "G1 X1 (\xC3\xBC\xE2\x82\xAC)", L"G1 X1 (\u00fc\u20ac)"},
        {"UTF-8 with mark", "\xEF\xBB\xBFG1 (\xC3\xBC)", L"G1 (\u00fc)"},
        {"UTF-16 LE",
         std::string("\xFF\xFEG\0"
                     "1\0 \0\xFC\0",
                     10),
         L"G1 \u00fc"},
        {"UTF-16 BE",
         std::string("\xFE\xFF\0G\0"
                     "1\0 \x20\xAC",
                     10),
         L"G1 \u20ac"},
        {"UTF-32 LE, a code point beyond 16 bits", std::string("\xFF\xFE\0\0G\0\0\0\xFC\0\0\0\x00\xF6\x01\0", 16),
         L"G\u00fc\U0001F600"},
        {"UTF-32 BE, a value that is no code point", std::string("\0\0\xFE\xFF\0\0\0G\0\x11\0\0", 12), L"G\uFFFD"},
        {"invalid UTF-8", "X\xFF", L"X\uFFFD"},
        {"empty", "", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.what;
}

// Texts larger than one call of the converter takes are decoded in pieces:
// a piece must never end inside a character.
TEST(TextCodecTest, Utf8InPiecesDecodesAsAWhole) {
    // Mixes characters of two, three and four bytes with invalid bytes and ends inside a
    // character, so piece boundaries fall in sound and broken sequences alike.
    const std::string bytes = "G1 (\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80) X\xFF\xC3 \x80\x80\x80\x80\x80 Y\xE2\x82";
    const std::wstring whole = FromUtf8(bytes);
    // Nine units, since the last character before the bracket takes two in UTF-16.
    ASSERT_EQ(whole.substr(0, 9), L"G1 (\u00fc\u20ac\U0001F600)");
    // Four bytes is the longest UTF-8 character, so a smaller piece could not hold one whole.
    for (size_t piece = 4; piece <= bytes.size(); ++piece)
        EXPECT_EQ(FromUtf8(bytes, piece), whole) << "pieces of " << piece << " bytes";
}

TEST(TextCodecTest, LinesAreJoinedWithCrLfAndNoEndAfterTheLast) {
    struct Case {
        std::wstring in, out;
    };
    // A line end closes its line and opens no new one: "a\n\n" holds the lines "a" and an empty
    // one, so a single CR LF remains between them.
    const Case cases[] = {
        {L"a\nb\n", L"a\r\nb"},
        {L"a\r\nb\rc", L"a\r\nb\r\nc"},
        {L"a\n\nb", L"a\r\n\r\nb"},
        {L"a\n\n", L"a\r\n"},
        {L"\n", L""},
        {L"", L""},
        {L"\r\n\r\n", L"\r\n"},
        {L"single", L"single"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinLinesCrLf(c.in), c.out) << "input of " << c.in.size() << " chars";
}

TEST(TextCodecTest, StlExtensionIsFoundWithoutRegardToCase) {
    EXPECT_TRUE(EndsWithNoCase(L"C:\\p\\part.STL", L".stl"));
    EXPECT_TRUE(EndsWithNoCase(L"part.Stl", L".stl"));
    EXPECT_FALSE(EndsWithNoCase(L"part.stl.nc", L".stl"));
    // The text is shorter than the extension, so a comparison from the end must check the length
    // first.
    EXPECT_FALSE(EndsWithNoCase(L"stl", L".stl"));
}

TEST(InvariantNumberTest, NumbersIgnoreTheUsersLocale) {
    // Returns null if the system lacks this locale. The checks then run in the current one, and
    // nothing needs restoring.
    const char* german = std::setlocale(LC_ALL, "German_Germany.1252");
    EXPECT_EQ(FormatFixed(1234.5678, 3), L"1234.568");
    // A value that rounds to zero loses its minus sign, so the grid never shows "-0.000".
    EXPECT_EQ(FormatFixed(-0.0001, 3), L"0.000");
    EXPECT_EQ(FormatFixed(-2.5, 1), L"-2.5");
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    double value = 0;
    EXPECT_TRUE(ParseNumber(" 2.5 ", value));
    EXPECT_EQ(value, 2.5);
    // A comma is refused outright, not read as 2 with the rest ignored.
    EXPECT_FALSE(ParseNumber("2,5", value));
    EXPECT_FALSE(ParseNumber("", value));
    int integer = 0;
    EXPECT_TRUE(ParseInteger("+42", integer));
    EXPECT_EQ(integer, 42);
    EXPECT_FALSE(ParseInteger("4.2", integer));
    if (german)
        std::setlocale(LC_ALL, "C");
}

TEST(MovePropertiesTest, RowsOfALinearMoveAndOfAnArc) {
    Tarvimo::ncMove move;
    move.Type = Tarvimo::ncMove::MoveType::Linear;
    // Lines are stored from 0, so 6 appears as 7 in the rows.
    move.Line = 6;
    move.P0 = {1, 2, 3};
    move.P = {10.12345, -0.0004, 5};
    move.F = 1000;
    move.S = 12000;
    move.ToolNb = 3;
    move.Length = 9.5;
    move.MoveTime = 0.57;
    move.Progress = 12.345;
    const std::vector<PropertyRow> linear = MoveProperties(4, move);
    const std::vector<PropertyRow> expected = {
        {L"Move", L"4"},        {L"Line", L"7"},        {L"Type", L"Linear"},      {L"Start X", L"1.000"},
        {L"Start Y", L"2.000"}, {L"Start Z", L"3.000"}, {L"End X", L"10.123"},     {L"End Y", L"0.000"},
        {L"End Z", L"5.000"},   {L"Feed", L"1000.0"},   {L"Speed", L"12000"},      {L"Tool", L"3"},
        {L"Length", L"9.500"},  {L"Time", L"0.570 s"},  {L"Progress", L"12.35 %"},
    };
    EXPECT_EQ(linear, expected);

    move.Type = Tarvimo::ncMove::MoveType::CircularCCW;
    move.C = {5, 5, 0};
    move.R = 7.0710678;
    const std::vector<PropertyRow> arc = MoveProperties(4, move);
    // An arc adds four rows after End Z, at index 8: three for the centre and the radius, at 9 to
    // 12.
    ASSERT_EQ(arc.size(), expected.size() + 4);
    EXPECT_EQ(arc[9], PropertyRow(L"Centre X", L"5.000"));
    EXPECT_EQ(arc[12], PropertyRow(L"Radius", L"7.071"));

    // The placeholder value must be recognised before one is added to the line for display.
    move.Line = Tarvimo::ncMove::PlaceholderLine;
    EXPECT_EQ(MoveProperties(0, move)[1], PropertyRow(L"Line", L"(none)"));
}
