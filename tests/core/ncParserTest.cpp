/*
 * Tests reading at two levels: ParseNumber takes one number from a position and moves that
 * position past it, while ParseLine turns a whole line into words of letter and value, or fails
 * it.
 */
#include "core/ncParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tarvimo::ncParser;
using Tarvimo::ncWord;

namespace {

TEST(ncParserTest, NumbersAreReadInTheInvariantCulture) {
    const std::vector<std::pair<std::u16string, double>> cases = {
        {u"0", 0.0},        {u"12", 12.0},      {u"1.", 1.0},          {u".5", 0.5},       {u"-.5", -0.5},
        {u"+3.25", 3.25},   {u"-0.001", -0.001}, {u"007.10", 7.1},     {u"123456.789", 123456.789},
        {u"0.1", 0.1},      {u"3.14159265358979323846264338", 3.14159265358979323846264338},
        {u"12345678901234567890123", 12345678901234567890123.0},
    };
    for (const auto& [text, expected] : cases) {
        std::size_t pos = 0;
        // This differs from each expected value, so the 0 case passes only if the result is really
        // written.
        double value = -1.0;
        ASSERT_TRUE(ncParser::ParseNumber(text, pos, value)) << std::string(text.begin(), text.end());
        EXPECT_DOUBLE_EQ(value, expected) << std::string(text.begin(), text.end());
        EXPECT_EQ(pos, text.size());
    }
    for (const std::u16string text : {u"", u".", u"-", u"+.", u"abc", u",5"}) {
        std::size_t pos = 0;
        double value = 0.0;
        EXPECT_FALSE(ncParser::ParseNumber(text, pos, value)) << std::string(text.begin(), text.end());
        EXPECT_EQ(pos, 0u);
    }
}

TEST(ncParserTest, LineBecomesItsWordsWithoutCommentsAndMarks) {
    std::vector<ncWord> words;
    // Small letters come out as capitals, a / is dropped with or without a digit, a blank may part
    // letter and number, and "2.Z.5" splits at the letter into Y 2 and Z 0.5.
    ASSERT_TRUE(ncParser::ParseLine(u" /N10 g1\tX-1.5 (A1 B2) /2Y 2.Z.5;C3", words));
    const std::vector<std::pair<char16_t, double>> expected = {{u'N', 10}, {u'G', 1}, {u'X', -1.5}, {u'Y', 2}, {u'Z', 0.5}};
    ASSERT_EQ(words.size(), expected.size());
    for (std::size_t i = 0; i < words.size(); i++) {
        EXPECT_EQ(words[i].Letter, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(words[i].Value, expected[i].second) << i;
    }
    // The vector still holds the five words from above, so the call has to empty it. A leading %
    // ends the reading; behind words, as in "G1 X1 %" below, it fails the line.
    EXPECT_TRUE(ncParser::ParseLine(u"  %  anything X", words));
    EXPECT_TRUE(words.empty());
}

TEST(ncParserTest, MalformedWordsFailTheLine) {
    std::vector<ncWord> words;
    for (const std::u16string line : {u"X1.2.3", u"G", u"G1 X", u"Xabc", u"X#1", u"X1-2", u"G1 X1 %", u"X1,5", u"=5"})
        EXPECT_FALSE(ncParser::ParseLine(line, words)) << std::string(line.begin(), line.end());
}

} // namespace
