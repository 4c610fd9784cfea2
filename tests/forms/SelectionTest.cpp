// The track bar over the move ids, the property grid of the selected move,
// and the selection updates that the form posts.

#include "FormFixture.h"

using namespace TarvimoFormsTest;
using namespace TarvimoViewForm;

// Drives the open form from both sides: a move selected through the control must reach the track
// bar and the grid, and a key press on the bar must reach the control. Each test gets a new form,
// loads a program, makes a selection and then pumps messages, since the form brings its bar and
// grid up to date from a posted message. The recorded selections show whether such an update
// wrongly selects something itself.
class FormSelectionTest : public FormTest {
protected:
    void SetUp() override {
        MakeForm();
        Open();
    }
};

TEST_F(FormSelectionTest, TrackBarRangeStepAndEnablingFollowEachLoad) {
    struct Case {
        const char* what;
        std::wstring text;
        int moves;
    };
    // LinearProgram(n) gives n + 1 moves with ids from 0 to n, so 24 stands beside 25 here.
    const Case cases[] = {
        {"25 moves", LinearProgram(24), 25},
        {"1 move", L"G0 X1 Y1", 1},
        {"no moves: the placeholder", L"", 1},
        {"105 moves", LinearProgram(104), 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadAndSettle(c.text);
        ASSERT_EQ(form->ncView.MoveCount(), c.moves);
        EXPECT_EQ(TrackMax(), c.moves);
        // Whole-number division sets the large step: 105 moves give 10, 25 give 2 and a single
        // move gives 0.
        EXPECT_EQ(TrackPage(), c.moves / 10);
        EXPECT_EQ(TrackPos(), 0);
        EXPECT_TRUE(TrackEnabled());
    }
}

TEST_F(FormSelectionTest, ALoadWithoutMovesLeavesTheTrackBarDisabled) {
    // A filled, enabled bar comes first, so the zeros below can come only from the posted message.
    LoadAndSettle(LinearProgram(24));
    // The form's own work after a FileLoaded, for a run that had no move.
    PostMessageW(form->Handle(), RegisterWindowMessageW(L"Tarvimo.ViewForm.FileLoaded"), 0, 0);
    PumpFor(100);
    EXPECT_EQ(TrackMax(), 0);
    EXPECT_EQ(TrackPage(), 0);
    EXPECT_FALSE(TrackEnabled());
}

TEST_F(FormSelectionTest, SelectionUpdateIsPostedAndRunsAfterTheHandlersReturn) {
    LoadAndSettle(LinearProgram(24));
    std::vector<std::wstring> rowsInHandler;
    // No position is negative, so the 0 checked later also proves that the handler ran.
    int positionInHandler = -1;
    onSelection = [&](int) {
        rowsInHandler = GridRows();
        positionInHandler = TrackPos();
    };
    form->ncView.GotoId(7);
    ASSERT_EQ(selections, std::vector<int>{7});
    EXPECT_TRUE(rowsInHandler.empty());
    EXPECT_EQ(positionInHandler, 0);
    EXPECT_EQ(TrackPos(), 0) << "nothing before the message loop runs";

    PumpFor(100);
    EXPECT_EQ(TrackPos(), 7);
    EXPECT_EQ(GridValue(L"Move"), L"7");
    EXPECT_EQ(GridValue(L"Line"), L"8") << "the editor's line number";
    EXPECT_EQ(GridValue(L"Type"), L"Linear");
    EXPECT_EQ(GridValue(L"End X"), L"70.000");
    EXPECT_EQ(selections, std::vector<int>{7}) << "following the selection selects nothing";
}

TEST_F(FormSelectionTest, GridEmptiesWhenNothingIsSelected) {
    LoadAndSettle(LinearProgram(5));
    form->ncView.GotoId(3);
    PumpFor(100);
    // Without rows at this point, the empty grid after the second load would prove nothing.
    ASSERT_FALSE(GridRows().empty());
    LoadAndSettle(LinearProgram(5)); // every FileLoaded resets the selection
    EXPECT_TRUE(GridRows().empty());
    EXPECT_EQ(TrackPos(), 0);
}

TEST_F(FormSelectionTest, AUsersMoveOfTheTrackBarSelectsThatMove) {
    LoadAndSettle(LinearProgram(24));
    HWND track = form->TrackBarHandle();
    // The key up is sent too, because a track bar ends its series of scroll notifications with it.
    SendMessageW(track, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(track, WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(TrackPos(), 1);
    EXPECT_EQ(form->ncView.CurrentId(), 1);
    SendMessageW(track, WM_KEYDOWN, VK_NEXT, 0); // a large step: 25 / 10
    SendMessageW(track, WM_KEYUP, VK_NEXT, 0);
    EXPECT_EQ(TrackPos(), 3);
    EXPECT_EQ(form->ncView.CurrentId(), 3);
    SendMessageW(track, WM_KEYDOWN, VK_END, 0); // the end of the range is no move
    SendMessageW(track, WM_KEYUP, VK_END, 0);
    // The range runs to the move count, one past the last id, so 25 is reachable while the
    // selection stays at 3.
    EXPECT_EQ(TrackPos(), 25);
    EXPECT_EQ(form->ncView.CurrentId(), 3);
    PumpFor(100);
    EXPECT_EQ(selections, (std::vector<int>{1, 3}));
}

TEST_F(FormSelectionTest, ADisabledTrackBarSelectsNothing) {
    LoadAndSettle(LinearProgram(24));
    HWND track = form->TrackBarHandle();
    EnableWindow(track, FALSE);
    // TBM_SETPOS notifies nobody, so the scroll message is sent to the form by hand to reach its
    // handler.
    SendMessageW(track, TBM_SETPOS, TRUE, 5);
    SendMessageW(form->Handle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 5), reinterpret_cast<LPARAM>(track));
    EXPECT_EQ(form->ncView.CurrentId(), -1);
    EXPECT_TRUE(selections.empty());
}

// A later move is selected and a handler stops the selection back at an
// earlier one (as a breakpoint does): the updates posted for both must leave
// the stop standing, not select the later move again.
TEST_F(FormSelectionTest, PostedUpdatesLetABreakpointStopStand) {
    LoadAndSettle(LinearProgram(24));
    // The handler runs inside GotoId(10), so the inner call finishes first. The test on 10 keeps
    // the call for 4 from recursing.
    onSelection = [&](int id) {
        if (id == 10)
            form->ncView.GotoId(4);
    };
    form->ncView.GotoId(10);
    ASSERT_EQ(selections, (std::vector<int>{10, 4}));
    PumpFor(500);
    EXPECT_EQ(form->ncView.CurrentId(), 4);
    EXPECT_EQ(TrackPos(), 4);
    EXPECT_EQ(GridValue(L"Move"), L"4");
    EXPECT_EQ(selections, (std::vector<int>{10, 4})) << "no alternation";
}

TEST_F(FormSelectionTest, TwoPostedUpdatesLeaveTheSelectionOnTheLaterCall) {
    LoadAndSettle(LinearProgram(24));
    // No message is pumped between the two calls, so both updates run after the selection already
    // stands at 2.
    form->ncView.GotoId(12);
    form->ncView.GotoId(2);
    PumpFor(300);
    EXPECT_EQ(form->ncView.CurrentId(), 2);
    EXPECT_EQ(TrackPos(), 2);
    EXPECT_EQ(selections, (std::vector<int>{12, 2}));
}

TEST_F(FormSelectionTest, SetSelectionOutsideTheMovesMovesNoTrackBar) {
    LoadAndSettle(LinearProgram(4));
    // Four lines give the ids 0 to 4, so 5 is the first one past the end.
    for (int id : {-1, 5, 99}) {
        form->SetSelection(id);
        PumpFor(50);
        EXPECT_EQ(TrackPos(), 0) << id;
        EXPECT_TRUE(GridRows().empty()) << id;
    }
}
