// Colouring of plain documents: the lines on screen take the styles of the
// default machine's lexer entries, checked byte by byte on the real editor.

#include "tests/plugin/shell_Support.h"

namespace TarvimoTests {
namespace {

using TarvimoTestHost::EditorMessageRecord;

class Colouring : public ShellTest {
protected:
    // Plots `bytes` as a plain document and waits for the view to adopt it.
    void PlotPlain(const std::string& bytes, int moves) {
        StartWithPlain(L"colour.nc", bytes);
        Plot();
        ASSERT_TRUE(WaitForMoves(moves));
    }

    // The styles of `count` bytes from `position`.
    std::vector<int> Styles(int position, int count) {
        std::vector<int> styles;
        for (int i = 0; i < count; i++)
            styles.push_back(StyleAt(position + i));
        return styles;
    }

    // Runs a colouring pass as a caret move does (SCN_UPDATEUI).
    void Repass() {
        host.Notify(SCN_UPDATEUI, host.MainEditor());
        host.Pump();
    }

    std::vector<EditorMessageRecord> Sent(UINT msg) {
        std::vector<EditorMessageRecord> sent;
        for (const auto& record : host.EditorMessages(View::Main)) {
            if (record.msg == msg)
                sent.push_back(record);
        }
        return sent;
    }
};


std::vector<int> Repeat(int style, int count) {
    return std::vector<int>(static_cast<size_t>(count), style);
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(Colouring, RunsTakeTheStyleOfTheirLexerEntryAndUnmatchedRunsStyleZero) {
    PlotPlain("G1 X10 Y-2.5 F300\r\n(SIDE) M3\r\n", 1);
    const int g = StyleOf(L"GCode"), axis = StyleOf(L"Axis"), feed = StyleOf(L"Feed");
    const int comment = StyleOf(L"Comment"), mcode = StyleOf(L"MCode");
    EXPECT_EQ(Styles(0, 17), Join({Repeat(g, 2), {0}, Repeat(axis, 3), {0}, Repeat(axis, 5), {0}, Repeat(feed, 4)}));
    const int line1 = LineStart(1);
    EXPECT_EQ(Styles(line1, 9), Join({Repeat(comment, 6), {0}, Repeat(mcode, 2)}));
    // Lexer entry i is drawn bold in its colour as style 50 + i.
    EXPECT_EQ(StyleOf(L"Comment"), 50);
    EXPECT_EQ(Sci(SCI_STYLEGETFORE, g), 0xFF0000);  // blue (0, 0, 255), readable on white as it is
    const auto entries = Tarvimo::ncMachine::Default().Lexer.LexerEntries.size();
    for (size_t i = 0; i < entries; i++)
        EXPECT_EQ(Sci(SCI_STYLEGETBOLD, LexerStyle + i), 1) << "style " << LexerStyle + i;
}

TEST_F(Colouring, CrLfIsLeftAsItWasWhileALoneLineEndIsStyledWithTheLine) {
    PlotPlain("G1 X1\r\nG1 X2\nG1 X3\rG1 X4", 4);
    // Mark the line ends with a style of their own, then colour again.
    for (int position : {5, 6, 12, 18}) {
        Sci(SCI_STARTSTYLING, position);
        Sci(SCI_SETSTYLING, 1, 7);
    }
    Repass();
    EXPECT_EQ(StyleAt(5), 7);   // CR of CR LF
    EXPECT_EQ(StyleAt(6), 7);   // LF of CR LF
    EXPECT_EQ(StyleAt(12), 0);  // a lone LF belongs to the text of its line
    EXPECT_EQ(StyleAt(18), 0);  // a lone CR too
    EXPECT_EQ(StyleAt(19), StyleOf(L"GCode"));
    EXPECT_EQ(StyleAt(22), StyleOf(L"Axis"));  // the last line, without end characters, styled whole
}

TEST_F(Colouring, RunLengthsCountBytesOfTheDocumentOnLinesWithOtherCharacters) {
    // "Ü", "ä", "é" take two bytes, "€" three and "😀" four (a UTF-16 pair).
    const std::string line = "(\xC3\x9C\x62\x65rfr\xC3\xA4sen \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80) G1 X5";
    PlotPlain(line + "\r\nG1 X6\r\n", 2);
    const size_t close = line.find(')');
    EXPECT_EQ(Styles(0, static_cast<int>(close + 1)), Repeat(StyleOf(L"Comment"), static_cast<int>(close + 1)));
    const int g = static_cast<int>(line.find("G1"));
    EXPECT_EQ(Styles(g - 1, 6), Join({{0}, Repeat(StyleOf(L"GCode"), 2), {0}, Repeat(StyleOf(L"Axis"), 2)}));
    EXPECT_EQ(StyleAt(LineStart(1)), StyleOf(L"GCode"));
}

TEST_F(Colouring, LongLinesAreReadWhole) {
    // 10,000 bytes with the line end, and ten times that.
    for (size_t length : {size_t(10000), size_t(100000)}) {
        SCOPED_TRACE(length);
        const std::string tail = ") G1 X5\r\n";
        std::string line = "(";
        line.append(length - 1 - tail.size(), 'A');
        line += tail;
        ASSERT_EQ(line.size(), length);
        if (!host.Running()) {
            PlotPlain(line + "G1 X6\r\n", 2);
        } else {
            SetText(line + "G1 X6\r\n");
            Repass();
        }
        const int g = static_cast<int>(length - tail.size() + 2);
        EXPECT_EQ(StyleAt(g - 2), StyleOf(L"Comment"));
        EXPECT_EQ(Styles(g, 6), Join({Repeat(StyleOf(L"GCode"), 2), {0}, Repeat(StyleOf(L"Axis"), 2), {0}}));
        EXPECT_EQ(StyleAt(LineStart(1) + 1), StyleOf(L"GCode"));
    }
}

TEST_F(Colouring, ShortDocumentStylesOnlyItsOwnLinesAndTheEditorStaysAtRest) {
    PlotPlain("G1 X1\r\nG1 X2\r\nG1 X3", 3);
    host.ClearLogs();
    Repass();
    const int length = static_cast<int>(Sci(SCI_GETLENGTH));
    const auto starts = Sent(SCI_STARTSTYLING);
    // Three lines, then the styling end left behind the last one.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].wParam, 0u);
    EXPECT_EQ(starts[1].wParam, static_cast<WPARAM>(LineStart(1)));
    EXPECT_EQ(starts[2].wParam, static_cast<WPARAM>(LineStart(2)));
    EXPECT_EQ(starts[3].wParam, static_cast<WPARAM>(length));
    EXPECT_EQ(StyleAt(length - 1), StyleOf(L"Axis"));

    // Idle: no further update and no styling for a second.
    host.PumpFor(300);
    host.ClearLogs();
    host.PumpFor(1000);
    EXPECT_EQ(host.UpdateUiSent(View::Main), 0u);
    EXPECT_EQ(host.CountEditorMessages(View::Main), 0u);
    EXPECT_EQ(StyleAt(length - 1), StyleOf(L"Axis"));
}

TEST_F(Colouring, LongDocumentScrolledToItsEndStaysAtRest) {
    // The last line has no line end: its last character is coloured.
    PlotPlain(LinesProgram(3000) + "G1 X0 Y1", 3002);
    Sci(SCI_DOCUMENTEND);
    host.PumpFor(500);
    const int length = static_cast<int>(Sci(SCI_GETLENGTH));
    EXPECT_EQ(StyleAt(LineStart(static_cast<int>(Sci(SCI_GETLINECOUNT)) - 1)), StyleOf(L"GCode"));
    EXPECT_EQ(StyleAt(length - 1), StyleOf(L"Axis"));
    EXPECT_EQ(StyleAt(LineStart(100)), 0);  // never on screen, never coloured
    host.ClearLogs();
    host.PumpFor(1000);
    EXPECT_EQ(host.UpdateUiSent(View::Main), 0u);
    EXPECT_EQ(host.CountEditorMessages(View::Main), 0u);
    EXPECT_EQ(StyleAt(length - 1), StyleOf(L"Axis"));
}

TEST_F(Colouring, ScreenRangeFollowsTheFirstVisibleLine) {
    PlotPlain(LinesProgram(500), 501);
    Sci(SCI_SETFIRSTVISIBLELINE, 200);
    host.PumpFor(300);
    const int onScreen = static_cast<int>(Sci(SCI_LINESONSCREEN));
    EXPECT_EQ(StyleAt(LineStart(200)), StyleOf(L"GCode"));
    EXPECT_EQ(StyleAt(LineStart(200 + onScreen)), StyleOf(L"GCode"));  // F + N is part of the range
    EXPECT_EQ(StyleAt(LineStart(150)), 0);
    EXPECT_EQ(StyleAt(LineStart(200 + onScreen + 3)), 0);
}

TEST_F(Colouring, EmptyDocumentSetsTheLexerStylesAndNoRun) {
    PlotPlain("", 1);
    host.ClearLogs();
    Repass();
    EXPECT_EQ(Sent(SCI_STYLESETFORE).size(), Tarvimo::ncMachine::Default().Lexer.LexerEntries.size());
    EXPECT_TRUE(Sent(SCI_SETSTYLING).empty());
    for (const auto& start : Sent(SCI_STARTSTYLING))
        EXPECT_EQ(start.wParam, 0u);
}

} // namespace
} // namespace TarvimoTests
