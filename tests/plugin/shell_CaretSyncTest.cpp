// The editor caret and the docked view following each other, with playback
// pausing at breakpoint lines (marker 20 alone).

#include "tests/plugin/shell_Support.h"

#include "plugin/HostMessages.h"

namespace TarvimoTests {
namespace {

using TarvimoNpp::NPPM_SWITCHTOFILE;
using TarvimoNpp::NPPM_GETFULLCURRENTPATH;

// LinesProgram(10): line 0 sets up, move k stands on line k + 1.
constexpr int Moves = 11;
int LineOfMove(int id) {
    return id + 1;
}

class CaretSync : public ShellTest {
protected:
    void PlotProgram(const std::string& bytes = LinesProgram(Moves - 1), int moves = Moves) {
        StartWithPlain(L"sync.nc", bytes);
        Plot();
        ASSERT_TRUE(WaitForMoves(moves));
    }

    // plotted.nc plotted, other.txt open beside it in the main view.
    void PlotBesideAnotherDocument() {
        StartWith({DocumentSpec{PathOf(L"plotted.nc"), LinesProgram(Moves - 1), Language::Plain, View::Main},
                   DocumentSpec{PathOf(L"other.txt"), "other\r\ntext\r\n", Language::Plain, View::Main}});
        host.ActivateDocument(PathOf(L"plotted.nc"));
        Plot();
        ASSERT_TRUE(WaitForMoves(Moves));
    }

    // The view's selection once its posted updates have run.
    int Selected() {
        host.PumpFor(150);
        return TrackPos();
    }

    void ExpectCaretAtStartOf(int line, View view = View::Main) {
        EXPECT_EQ(host.CaretLine(view), line);
        EXPECT_EQ(CaretPos(view), LineStart(line, view));
    }
};

TEST_F(CaretSync, CaretLineSelectsTheFirstMoveOfItsLineAndALineWithoutMovesKeepsTheSelection) {
    PlotProgram();
    struct Case {
        int caretLine;
        int selected;
    };
    const Case cases[] = {{3, 2}, {0, 2}, {LineOfMove(7), 7}, {Moves + 1, 7}, {LineOfMove(0), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caretLine);
        MoveCaret(c.caretLine);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(host.CaretLine(View::Main), c.caretLine);  // the caret is left where the user put it
    }
}

TEST_F(CaretSync, StepsInTheViewPutTheCaretAtTheStartOfTheMoveLine) {
    PlotProgram();
    Sci(SCI_GOTOPOS, 3);  // inside line 0
    Click(Button::Next);
    ExpectCaretAtStartOf(LineOfMove(0));
    Click(Button::Next);
    Click(Button::Next);
    ExpectCaretAtStartOf(LineOfMove(2));
    Click(Button::Previous);  // backwards: no breakpoint scan, the caret follows
    ExpectCaretAtStartOf(LineOfMove(1));
    EXPECT_EQ(Selected(), 1);
}

TEST_F(CaretSync, SelectionBringsThePlottedDocumentBackToTheFront) {
    PlotBesideAnotherDocument();
    host.ActivateDocument(PathOf(L"other.txt"));
    host.PumpFor(100);
    Click(Button::Next);
    EXPECT_EQ(host.ActivePath(), PathOf(L"plotted.nc"));
    ExpectCaretAtStartOf(LineOfMove(0));
    // Caret moves in another document are not the plotted document's.
    host.ActivateDocument(PathOf(L"other.txt"));
    MoveCaret(1);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(CaretSync, PlottedDocumentInTheSecondViewGetsTheCaretThere) {
    StartWith({DocumentSpec{PathOf(L"main.txt"), "main\r\n", Language::Plain, View::Main},
               DocumentSpec{PathOf(L"second.nc"), LinesProgram(Moves - 1), Language::Plain, View::Second}});
    host.ActivateDocument(PathOf(L"second.nc"));
    ASSERT_EQ(host.CurrentView(), View::Second);
    Plot();
    ASSERT_TRUE(WaitForMoves(Moves));
    host.SetCurrentView(View::Main);
    host.ClearLogs();
    Click(Button::Next);
    Click(Button::Next);
    ExpectCaretAtStartOf(LineOfMove(1), View::Second);
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_GOTOPOS), 0u);
    MoveCaret(LineOfMove(5), View::Second);
    EXPECT_EQ(Selected(), 5);
}

TEST_F(CaretSync, PlottedDocumentClosedLeavesTheEditorsAlone) {
    PlotBesideAnotherDocument();
    host.CloseDocument(PathOf(L"plotted.nc"));
    host.PumpFor(100);
    host.ClearLogs();
    Click(Button::Next);
    ASSERT_EQ(host.CountHostMessages(NPPM_SWITCHTOFILE), 1u);
    EXPECT_EQ(host.HostMessages().back().msg, NPPM_GETFULLCURRENTPATH);
    for (const auto& record : host.HostMessages()) {
        if (record.msg == NPPM_SWITCHTOFILE) {
            EXPECT_EQ(record.text, PathOf(L"plotted.nc"));
        }
    }
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_GOTOPOS), 0u);
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_MARKERGET), 0u);
}

// --- breakpoints ---

TEST_F(CaretSync, StepLandingOnABreakpointLineStopsThereAndTheNextStepGoesOn) {
    PlotProgram();
    Bookmark(LineOfMove(2));
    for (int i = 0; i < 3; i++)
        Click(Button::Next);
    ExpectCaretAtStartOf(LineOfMove(2));
    EXPECT_EQ(Selected(), 2);
    Click(Button::Next);
    ExpectCaretAtStartOf(LineOfMove(3));
    EXPECT_EQ(Selected(), 3);
}

TEST_F(CaretSync, JumpPastABreakpointLineSelectsItsMoveAndTheStopStands) {
    PlotProgram();
    Click(Button::Next);
    Bookmark(LineOfMove(3));
    Bookmark(LineOfMove(6));
    DragTrackBar(8);
    ExpectCaretAtStartOf(LineOfMove(3));
    // The form's posted updates for both selections have run: the stop stands.
    host.PumpFor(500);
    EXPECT_EQ(TrackPos(), 3);
    ExpectCaretAtStartOf(LineOfMove(3));
    // From the stop on, the next breakpoint line is the next stop.
    DragTrackBar(9);
    ExpectCaretAtStartOf(LineOfMove(6));
    EXPECT_EQ(Selected(), 6);
}

TEST_F(CaretSync, MarkerTwentyWithAnotherMarkerIsNoBreakpoint) {
    PlotProgram();
    Click(Button::Next);
    Bookmark(LineOfMove(3));
    Marker(LineOfMove(3), 1);
    DragTrackBar(8);
    ExpectCaretAtStartOf(LineOfMove(8));
    EXPECT_EQ(Selected(), 8);
}

TEST_F(CaretSync, BackwardSelectionScansNothingAndLaterForwardOnesScanFromIt) {
    PlotProgram();
    DragTrackBar(8);
    EXPECT_EQ(Selected(), 8);
    Bookmark(LineOfMove(4));
    host.ClearLogs();
    DragTrackBar(2);
    ExpectCaretAtStartOf(LineOfMove(2));
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_MARKERGET), 0u);
    EXPECT_EQ(Selected(), 2);
    DragTrackBar(6);  // passes move 4 again
    ExpectCaretAtStartOf(LineOfMove(4));
    EXPECT_EQ(Selected(), 4);
}

TEST_F(CaretSync, FirstSelectionSinceLoadingScansFromMoveZero) {
    PlotProgram();
    Bookmark(LineOfMove(0));
    DragTrackBar(5);
    ExpectCaretAtStartOf(LineOfMove(0));
    EXPECT_EQ(Selected(), 0);
}

TEST_F(CaretSync, CaretAlreadyOnTheSelectedLineStaysAndNothingIsScanned) {
    PlotProgram();
    Bookmark(LineOfMove(2));
    MoveCaret(LineOfMove(5));
    Sci(SCI_GOTOPOS, LineStart(LineOfMove(5)) + 2);
    host.ClearLogs();
    MoveCaret(LineOfMove(5));  // selects move 5 from the caret: no scan past the bookmark
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_MARKERGET), 0u);
    EXPECT_EQ(Selected(), 5);
    Click(Button::Next);  // Id0 is 5: move 6 goes on
    ExpectCaretAtStartOf(LineOfMove(6));
}

TEST_F(CaretSync, PlaceholderMoveOfAProgramWithoutMovesPutsTheCaretAtItsLineStart) {
    PlotProgram("(NO MOVES HERE)\r\n(NOR HERE)\r\n", 1);
    Sci(SCI_GOTOPOS, LineStart(1) + 4);
    Click(Button::Next);  // selects the placeholder move, line -999
    // The editor answers the caret line's start for a negative line.
    ExpectCaretAtStartOf(1);
}

// --- playback ---

class Playback : public CaretSync {
protected:
    // bracket.nc as the user opens it, with a bookmark on the first
    // half-circle of the recess.
    void PlotBracket() {
        std::string text = ReadFileBytes((ExamplesFolder() / "bracket.nc").wstring());
        std::string crlf;
        for (char c : text) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        StartWithPlain(L"bracket.nc", crlf);
        Plot();
        ASSERT_TRUE(host.PumpUntil([&] { return TrackEnabled() && TrackMax() > 20; }, 60000));
        host.PumpFor(300);
        stopLine = LineOf("N200 ");
        Bookmark(stopLine);
    }

    int LineOf(const std::string& text) {
        const std::string all = host.Text(View::Main);
        const size_t at = all.find(text);
        return static_cast<int>(Sci(SCI_LINEFROMPOSITION, at));
    }

    int stopLine = -1;
};

TEST_F(Playback, StopsAtTheBookmarkWithTheCaretAtItsStartAndGoesOnWhenResumed) {
    PlotBracket();
    host.ClearLogs();
    Click(Button::Play);
    ASSERT_TRUE(host.PumpUntil([&] { return host.CaretLine(View::Main) >= stopLine; }, 60000));
    const int stopId = TrackPos();
    host.PumpFor(1000);
    ExpectCaretAtStartOf(stopLine);
    EXPECT_EQ(TrackPos(), stopId);  // paused on the stop move
    // Every caret move of the playback was made on the host's own thread.
    for (const auto& record : host.EditorMessages(View::Main))
        EXPECT_FALSE(record.fromOtherThread);
    for (const auto& record : host.HostMessages())
        EXPECT_FALSE(record.fromOtherThread);

    Click(Button::Play);
    EXPECT_TRUE(host.PumpUntil([&] { return host.CaretLine(View::Main) > stopLine; }, 60000));
}

TEST_F(Playback, CaretMovesDuringPlaybackDoNotMoveTheSelectionBack) {
    PlotBracket();
    Click(Button::Play);
    ASSERT_TRUE(host.PumpUntil([&] { return TrackPos() >= 5; }, 60000));
    MoveCaret(LineOf("N40 "));
    EXPECT_GE(TrackPos(), 5);
}

} // namespace
} // namespace TarvimoTests
