/*
 * Checks how a lexer cuts a line into rows of start, length and entry index, where index -1 marks
 * unstyled characters. The first tests build small lexers with MakeLexer, ask for the table of a
 * line and compare it row for row. For the default machine's lexer the expected rows are put
 * together from tokens and entry names, so they do not depend on the order of its entries.
 */
#include "core/ncLexer.h"
#include "core/ncMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

using Tarvimo::ncLexer;
using Tarvimo::ncLexerEntry;
using Row = ncLexer::StyleRow;

namespace Tarvimo {
// Both operators stand in StyleRow's own namespace because the vector comparison and the test
// library's printing find them by argument-dependent lookup; in the unnamed namespace below they
// would not be found.
inline bool operator==(const ncLexer::StyleRow& a, const ncLexer::StyleRow& b) {
    return a.Start == b.Start && a.Length == b.Length && a.Index == b.Index;
}
inline std::ostream& operator<<(std::ostream& os, const ncLexer::StyleRow& r) {
    return os << "{" << r.Start << "," << r.Length << "," << r.Index << "}";
}
} // namespace Tarvimo

namespace {

struct EntrySpec {
    std::u16string pattern;
    bool keep = false;
};

ncLexer MakeLexer(const std::vector<EntrySpec>& specs) {
    ncLexer lexer;
    // The order of the specs becomes the order of the entries, which sets the index in the rows
    // and decides ties.
    for (const EntrySpec& spec : specs) {
        ncLexerEntry entry;
        entry.Pattern = spec.pattern;
        entry.KeepIfFound = spec.keep;
        lexer.LexerEntries.push_back(entry);
    }
    return lexer;
}

struct StyleCase {
    const char* name;
    std::vector<EntrySpec> entries;
    std::u16string line;
    // The rows cover the line in order and without gaps, with touching runs of one index merged:
    // "AAB AA" gives {0,2,0}, then {2,2,-1} for the B and the space, then {4,2,0}. U+1D11E takes
    // units 5 and 6, so the Y after it starts at 7.
    std::vector<Row> expected;
};

TEST(ncLexerTest, StyleTableFollowsTheScanRules) {
    const std::u16string loneSurrogateThenX{static_cast<char16_t>(0xD800), u'X'};
    // With entries AB and BA on "ABAB", BA is first found at 1, but AB wins at 0 and moves the
    // scan to 2. The find at 1 now lies behind the scan, so BA has to be searched again from 2; AB
    // wins there too and both runs merge into {0,4,0}.
    const std::vector<StyleCase> cases = {
        {"empty line gives no rows", {{u"A"}}, u"", {}},
        {"a space is one unstyled character, never searched", {{u"\\s*X"}}, u" X", {{0, 1, -1}, {1, 1, 0}}},
        {"earliest match wins over an earlier entry", {{u"B"}, {u"A"}}, u"xAB", {{0, 1, -1}, {1, 1, 1}, {2, 1, 0}}},
        {"longer match at the same start wins", {{u"AB?"}, {u"ABC"}}, u"ABC", {{0, 3, 1}}},
        {"earlier entry wins among equal matches", {{u"A"}, {u"[A-Z]"}}, u"AB", {{0, 1, 0}, {1, 1, 1}}},
        {"KeepIfFound at the scan position stops the search", {{u"A", true}, {u"AB"}}, u"ABC", {{0, 1, 0}, {1, 2, -1}}},
        {"without KeepIfFound the longer match wins", {{u"A"}, {u"AB"}}, u"ABC", {{0, 2, 1}, {2, 1, -1}}},
        {"KeepIfFound ahead of the scan position does not stop", {{u"B", true}, {u"A"}}, u"AB", {{0, 1, 1}, {1, 1, 0}}},
        {"a match of the whole line stops the search", {{u"A+"}, {u"A+"}}, u"AA", {{0, 2, 0}}},
        {"an empty winning match leaves one character unstyled", {{u"x*"}, {u"b"}}, u"ab", {{0, 1, -1}, {1, 1, 1}}},
        {"only empty matches leave the line unstyled", {{u"x*"}}, u"ab c", {{0, 4, -1}}},
        {"an entry without pattern is skipped", {{u""}, {u"A"}}, u"A", {{0, 1, 1}}},
        {"a pattern that does not compile matches nothing", {{u"("}, {u"A"}}, u"A(", {{0, 1, 1}, {1, 1, -1}}},
        {"touching runs of one entry merge", {{u"A"}}, u"AAB AA", {{0, 2, 0}, {2, 2, -1}, {4, 2, 0}}},
        {"characters before the winning match form one unstyled run", {{u"X\\d+"}}, u"ab cX12", {{0, 4, -1}, {4, 3, 0}}},
        {"a later match of an entry is reused after the scan moved on", {{u"B"}, {u"A"}}, u"AAB", {{0, 2, 1}, {2, 1, 0}}},
        {"a match passed over is searched again",
         {{u"AB"}, {u"BA"}},
         u"ABAB",
         {{0, 4, 0}}},
        {"counts are UTF-16 code units",
         {{u"\\([^)]*\\)"}, {u"[XY]"}},
         u"\u00e9(\u00fc)X\U0001D11EY",
         {{0, 1, -1}, {1, 3, 0}, {4, 1, 1}, {5, 2, -1}, {7, 1, 1}}},
        {"a lone surrogate is an ordinary character", {{u"X"}}, loneSurrogateThenX, {{0, 1, -1}, {1, 1, 0}}},
        {"no entries leave the line unstyled", {}, u"G1 X2", {{0, 5, -1}}},
    };
    for (const StyleCase& c : cases) {
        const ncLexer lexer = MakeLexer(c.entries);
        EXPECT_EQ(lexer.GetLineStyleTable(c.line), c.expected) << c.name;
    }
}

TEST(ncLexerTest, LexerOfManyEntriesReportsTheirIndices) {
    std::vector<EntrySpec> specs(40, EntrySpec{u"Q"});
    // The 38 Q entries in front match nothing in "AB" but still count in the index, hence 39 and
    // 38.
    specs[38] = {u"B"};
    specs[39] = {u"A"};
    const ncLexer lexer = MakeLexer(specs);
    EXPECT_EQ(lexer.GetLineStyleTable(u"AB"), (std::vector<Row>{{0, 1, 39}, {1, 1, 38}}));
}

TEST(ncLexerTest, CatastrophicPatternEndsAsNoMatch) {
    const ncLexer lexer = MakeLexer({{u"(a+)+$"}, {u"b"}});
    // The nested + lets a backtracking search split the 5000 letters in exponentially many ways
    // before $ fails at the b. The lexer has to give up that entry as no match and still let the
    // second one style the b at 5000.
    const std::u16string line = std::u16string(5000, u'a') + u"b";
    const std::vector<Row> expected = {{0, 5000, -1}, {5000, 1, 1}};
    EXPECT_EQ(lexer.GetLineStyleTable(line), expected);
}

TEST(ncLexerTest, ChangedPatternsAreCompiledAgain) {
    ncLexer lexer = MakeLexer({{u"A"}});
    EXPECT_EQ(lexer.GetLineStyleTable(u"AB"), (std::vector<Row>{{0, 1, 0}, {1, 1, -1}}));
    // The lexer has already been used with pattern A; the new pattern must count from the next
    // call on, with no other call to announce it.
    lexer.LexerEntries[0].Pattern = std::u16string(u"B");
    EXPECT_EQ(lexer.GetLineStyleTable(u"AB"), (std::vector<Row>{{0, 1, -1}, {1, 1, 0}}));
    // The copy has entries of its own: it keeps B while the original changes to AB below.
    const ncLexer copy = lexer;
    lexer.LexerEntries[0].Pattern = std::u16string(u"AB");
    EXPECT_EQ(copy.GetLineStyleTable(u"AB"), (std::vector<Row>{{0, 1, -1}, {1, 1, 0}}));
    EXPECT_EQ(lexer.GetLineStyleTable(u"AB"), (std::vector<Row>{{0, 2, 0}}));
}

int EntryIndex(const ncLexer& lexer, const wchar_t* name) {
    for (std::size_t i = 0; i < lexer.LexerEntries.size(); i++) {
        if (lexer.LexerEntries[i].CmdName == name)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "no lexer entry named " << std::string(name, name + std::wcslen(name));
    // Not -1, which stands for unstyled, so a misspelt name cannot pass for an unstyled token.
    return -2;
}

// Rows from tokens of a line, each with the name of its entry (nullptr: unstyled).
std::vector<Row> RowsOf(const ncLexer& lexer, const std::vector<std::pair<std::u16string, const wchar_t*>>& tokens,
                        std::u16string& line) {
    std::vector<Row> rows;
    for (const auto& [text, name] : tokens) {
        const int index = name ? EntryIndex(lexer, name) : -1;
        // Neighbouring tokens of one entry share a row, as in the lexer's table: I-1.25 and J0
        // become one ArcWord row of 6 + 2 = 8 characters.
        if (!rows.empty() && rows.back().Index == index)
            rows.back().Length += static_cast<int>(text.size());
        else
            rows.push_back({static_cast<int>(line.size()), static_cast<int>(text.size()), index});
        line += text;
    }
    return rows;
}

TEST(ncLexerTest, DefaultLexerColoursATypicalIsoLine) {
    const ncLexer& lexer = Tarvimo::ncMachine::Default().Lexer;
    std::u16string line;
    // RowsOf also fills line, so it has to run before the table is asked for. The X1 and X2 inside
    // the two comments must not come out as Axis.
    const std::vector<Row> expected = RowsOf(lexer,
                                             {{u"N120", L"BlockNumber"}, {u" ", nullptr}, {u"G02", L"GCode"}, {u" ", nullptr},
                                              {u"X10.5", L"Axis"}, {u" ", nullptr}, {u"Y-2.", L"Axis"}, {u" ", nullptr},
                                              {u"Z.5", L"Axis"}, {u" ", nullptr}, {u"I-1.25", L"ArcWord"},
                                              {u"J0", L"ArcWord"}, {u" ", nullptr}, {u"F1200", L"Feed"}, {u" ", nullptr},
                                              {u"S8000", L"Speed"}, {u" ", nullptr}, {u"M3", L"MCode"}, {u" ", nullptr},
                                              {u"T12", L"Tool"}, {u" ", nullptr}, {u"(CUT X1)", L"Comment"},
                                              {u" ", nullptr}, {u"; end X2", L"LineComment"}},
                                             line);
    EXPECT_EQ(lexer.GetLineStyleTable(line), expected);

    std::u16string mark;
    EXPECT_EQ(lexer.GetLineStyleTable(u"%"), RowsOf(lexer, {{u"%", L"ProgramMark"}}, mark));
}

TEST(ncLexerTest, DefaultLexerEntriesHaveDistinctColours) {
    const ncLexer& lexer = Tarvimo::ncMachine::Default().Lexer;
    for (std::size_t i = 0; i < lexer.LexerEntries.size(); i++) {
        const Tarvimo::ncColor a = lexer.LexerEntries[i].Color;
        // Readable on white: lightness (max + min) / 510 no more than one half.
        EXPECT_LE(std::max({a.R, a.G, a.B}) + std::min({a.R, a.G, a.B}), 255) << i;
        // Comparing each entry with those before it takes every pair once.
        for (std::size_t j = 0; j < i; j++)
            EXPECT_FALSE(a == lexer.LexerEntries[j].Color) << i << " and " << j;
    }
}

} // namespace
