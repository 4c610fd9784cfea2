// Selection by id and by line, the reset after every FileLoaded, and the
// order and thread of the events they raise.

#include "ControlFixture.h"

using namespace TarvimoTest;
using Kind = Event::Kind;

TEST_F(ControlTest, StartRaisesFileLoadedThenResetOnTheUiThread) {
    std::vector<int> order;
    view.FileLoaded.Add([&](TarvimoLib::ncView*) { order.push_back(1); });
    view.FileLoaded.Add([&](TarvimoLib::ncView*) { order.push_back(2); });
    view.Start();
    // The empty program is processed at once; only its drawing is to come.
    EXPECT_FALSE(view.Processing());
    // Read before any message is pumped: the move is there although FileLoaded is not raised until
    // the loop runs.
    EXPECT_EQ(view.MoveCount(), 1);
    EXPECT_TRUE(events.empty());
    WaitLoads(1);
    // Pumping on gives a surplus event time to arrive, which the exact comparison below would then
    // catch.
    PumpFor(50);
    ASSERT_EQ(events, (std::vector<Event>{Loaded(), Sel(-1, -1)}));
    EXPECT_TRUE(AllOnThisThread());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.CurrentId(), -1);
    EXPECT_EQ(view.CurrentLine(), -1);
    // The empty program has only the placeholder move.
    EXPECT_EQ(view.MoveCount(), 1);
    EXPECT_EQ(view.GetLineFromId(0), Tarvimo::ncMove::PlaceholderLine);
}

TEST_F(ControlTest, EveryFileLoadedIsFollowedByTheResetAfterItsLastHandler) {
    StartAndSettle();
    Load(LinearProgram(5));
    view.GotoId(3);
    ASSERT_EQ(view.CurrentId(), 3);
    events.clear();
    // -2 can't be a count, so it would show that the handler never ran.
    int selectionSeenInFileLoaded = -2;
    view.FileLoaded.Add([&](TarvimoLib::ncView* sender) {
        EXPECT_EQ(sender, &view);
        selectionSeenInFileLoaded = static_cast<int>(Selections().size());
    });
    view.UpdateView();
    WaitLoads(loads + 1);
    PumpFor(50);
    EXPECT_EQ(events, (std::vector<Event>{Loaded(), Sel(-1, -1)}));
    // A count of 0 means the reset had not been raised while FileLoaded's handlers were still
    // running.
    EXPECT_EQ(selectionSeenInFileLoaded, 0);
    EXPECT_EQ(view.CurrentId(), -1);
}

TEST_F(ControlTest, GotoIdSelectsRaisesBeforeReturningAndIgnoresTheSelectedMove) {
    StartAndSettle();
    Load(LinearProgram(5));
    ASSERT_EQ(view.MoveCount(), 6);
    int raisedInside = 0;
    view.SelectionChanged.Add([&](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs&) { raisedInside++; });
    view.GotoId(2);
    // No message is pumped between the call and this check, so the event must be raised within
    // GotoId itself.
    EXPECT_EQ(raisedInside, 1);
    EXPECT_EQ(events, (std::vector<Event>{Sel(2, 2)}));
    EXPECT_TRUE(AllOnThisThread());
    EXPECT_EQ(view.CurrentId(), 2);
    EXPECT_EQ(view.CurrentLine(), 2);
    view.GotoId(2);  // already selected
    EXPECT_EQ(raisedInside, 1);
    // Six moves have ids 0 to 5, so 6 is the first id past the end.
    for (int bad : {-1, 6, 1000}) {
        view.GotoId(bad);
        EXPECT_EQ(view.CurrentId(), 2) << bad;
    }
    EXPECT_EQ(raisedInside, 1);
}

TEST_F(ControlTest, GotoIdWhileTheDrawingHoldsNoMoveRaisesEveryTimeAndSelectsNothing) {
    StartAndSettle();
    Load(LinearProgram(5));
    // So many lines keep processing under way during the checks that follow; the assertion below
    // ends the test if it finished too early.
    view.LoadFile(LinearProgram(300000));  // processing now; the drawing is cleared
    ASSERT_TRUE(view.Processing());
    view.GotoId(1);
    // CurrentId stays -1 while nothing is drawn, so this is not a repeat of the selected move and
    // the event is raised again.
    view.GotoId(1);
    EXPECT_EQ(view.CurrentId(), -1);
    EXPECT_EQ(view.CurrentLine(), -1);
    // Lines come from the last completed list.
    EXPECT_EQ(Selections(), (std::vector<Event>{Sel(1, 1), Sel(1, 1)}));
    // Still the 6 moves of LinearProgram(5), which stay readable until the new list is complete.
    EXPECT_EQ(view.MoveCount(), 6);
    EXPECT_EQ(view.GetLineFromId(4), 4);
    events.clear();
    view.GotoLine(3);
    view.GotoLine(3);
    EXPECT_EQ(Selections(), (std::vector<Event>{Sel(3, 3), Sel(3, 3)}));
    EXPECT_EQ(view.CurrentId(), -1);
    // Cuts the long job short; a FileLoaded still follows, and the test waits for it.
    view.KillFileProcessing();
    WaitLoads(loads + 1);
}

TEST_F(ControlTest, GotoLineSelectsTheFirstMoveOfALineOrNothing) {
    StartAndSettle();
    // Lines 0..2 move, line 3 is a comment, line 4 moves.
    Load(L"G0 X0 Y0 Z5\r\nG1 X10 F1000\r\nG1 X20\r\n(no move)\r\nG1 X30\r\n");
    ASSERT_EQ(view.MoveCount(), 4);
    struct Case {
        int line;
        int expectedId;  // -1: no event, selection unchanged
    };
    const Case cases[] = {{2, 2}, {3, -1}, {4, 3}, {99, -1}, {-1, -1}, {0, 0}};
    for (const Case& c : cases) {
        const int before = view.CurrentId();
        events.clear();
        view.GotoLine(c.line);
        if (c.expectedId < 0) {
            EXPECT_TRUE(events.empty()) << "line " << c.line;
            EXPECT_EQ(view.CurrentId(), before) << "line " << c.line;
        } else {
            EXPECT_EQ(events, (std::vector<Event>{Sel(c.expectedId, c.line)})) << "line " << c.line;
            EXPECT_EQ(view.CurrentId(), c.expectedId);
        }
    }
    events.clear();
    view.GotoLine(0);  // its move is already selected
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, NothingSelectsBeforeStart) {
    view.GotoId(0);
    view.GotoLine(0);
    view.Next();
    view.LoadFile(LinearProgram(3));  // dropped before the start
    view.UpdateView();
    view.PauseSimulation();
    view.StopSimulation();
    view.PlaySimulation();
    PumpFor(100);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view.Started());
    EXPECT_EQ(view.CurrentId(), -1);
    EXPECT_EQ(view.GetLineFromId(0), -1);
    // 0 before the start, as against 1 for a started view, whose empty program has the
    // placeholder.
    EXPECT_EQ(view.MoveCount(), 0);
    EXPECT_EQ(view.ViewState(), TarvimoLib::ncView::State::EDIT);
    // Started later, the dropped text is not processed.
    StartAndSettle();
    EXPECT_EQ(view.MoveCount(), 1);
}

TEST_F(ControlTest, ThePlaceholderMoveHasLineMinus999) {
    StartAndSettle();
    Load(L"(a program without moves)\r\n");
    ASSERT_EQ(view.MoveCount(), 1);
    EXPECT_EQ(view.GetLineFromId(0), -999);
    // -1 answers for an id that does not exist, while -999 belongs to a move that does and can be
    // selected.
    EXPECT_EQ(view.GetLineFromId(1), -1);
    EXPECT_EQ(view.GetLineFromId(-1), -1);
    view.GotoId(0);
    EXPECT_EQ(events, (std::vector<Event>{Sel(0, -999)}));
    EXPECT_EQ(view.CurrentLine(), -999);
}

TEST_F(ControlTest, AHandlerThatSelectsAnotherMoveGetsTheNestedEventFirst) {
    StartAndSettle();
    Load(LinearProgram(5));
    std::vector<int> trace;
    view.SelectionChanged.Add([&](TarvimoLib::ncView* sender, const TarvimoLib::SelectionChangedEventArgs& e) {
        trace.push_back(e.Id);
        // The condition ends the recursion: the nested event carries 4 and selects nothing
        // further.
        if (e.Id == 1)
            sender->GotoId(4);
        trace.push_back(-e.Id - 100);  // handler end
    });
    view.GotoId(1);
    // Start of 1, start of 4 inside it, end of 4 (-4 - 100), then end of 1 (-1 - 100).
    EXPECT_EQ(trace, (std::vector<int>{1, 4, -104, -101}));
    // The outer GotoId does not put its own id back once its handlers return.
    EXPECT_EQ(view.CurrentId(), 4);
}

TEST_F(ControlTest, NextAndPreviousStepThroughTheMovesAndStopAtTheEnds) {
    StartAndSettle();
    Load(LinearProgram(2));  // moves 0..2
    view.Previous();         // nothing selected: nothing to go back to
    EXPECT_TRUE(events.empty());
    view.Next();
    view.Next();
    view.Next();
    view.Next();  // at the end
    EXPECT_EQ(events, (std::vector<Event>{Sel(0, 0), Sel(1, 1), Sel(2, 2)}));
    events.clear();
    view.Previous();
    view.Previous();
    view.Previous();  // at the start
    EXPECT_EQ(events, (std::vector<Event>{Sel(1, 1), Sel(0, 0)}));
    EXPECT_EQ(view.CurrentId(), 0);
}

namespace {

// A left click in the renderer's window, which fills the control's.
void ClickAt(HWND control, double fx, double fy) {
    HWND renderer = GetWindow(control, GW_CHILD);
    ASSERT_NE(renderer, nullptr);
    RECT rc{};
    GetClientRect(renderer, &rc);
    // On a failed ASSERT only this helper returns, without a click, and the calling test goes on.
    ASSERT_GT(rc.right, 50);
    const LPARAM at = MAKELPARAM(static_cast<int>(rc.right * fx), static_cast<int>(rc.bottom * fy));
    // SendMessageW returns after the window has handled the message, so the result of the pick can
    // be checked without pumping.
    SendMessageW(renderer, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(renderer, WM_LBUTTONUP, 0, at);
}

} // namespace

TEST_F(ControlTest, APickEndsPlaybackAndSelectsTheMoveAgainOrResetsOnEmptySpace) {
    StartAndSettle();
    Tarvimo::ncMachine machine = Tarvimo::ncMachine::Default();
    // The first move starts at the home position, so G1 X50 runs from X -50 to 50 through the
    // origin.
    machine.Definition.HomePosXYZ = {-50, 0, 0};
    view.UpdateMachine(machine);
    WaitLoads(loads + 1);
    Load(L"G1 X50 F1000\r\n");  // one move through the middle of the view
    ASSERT_EQ(view.MoveCount(), 1);
    view.SimulationSpeed = 1e-6;  // playing, but standing still
    view.PlaySimulation();
    ClickAt(view.Handle(), 0.5, 0.5);
    EXPECT_EQ(view.ViewState(), TarvimoLib::ncView::State::EDIT);
    EXPECT_EQ(view.CurrentId(), 0);
    // Unlike GotoId, a pick raises the event even when its move is already selected.
    ClickAt(view.Handle(), 0.5, 0.5);  // the selected move again
    ClickAt(view.Handle(), 0.02, 0.02);
    EXPECT_EQ(Selections(), (std::vector<Event>{Sel(0, 0), Sel(0, 0), Sel(-1, -1)}));
    EXPECT_EQ(view.CurrentId(), -1);
    EXPECT_TRUE(AllOnThisThread());
}
