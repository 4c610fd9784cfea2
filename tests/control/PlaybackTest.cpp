// Playback: ticks of the renderer's timer advance the selection along the
// moves on the user-interface thread until the end of the last move.

#include "ControlFixture.h"

#include "control/ncPlayback.h"

#include <stdexcept>

using namespace TarvimoTest;
using State = TarvimoLib::ncView::State;

namespace {

// ProgressTime is the time at the move's end, counted from the start of the program, so a move
// covers ProgressTime - MoveTime to ProgressTime: Timed(2, 3) covers 1 to 3.
Tarvimo::ncMove Timed(double moveTime, double progressTime) {
    Tarvimo::ncMove m;
    m.MoveTime = moveTime;
    m.ProgressTime = progressTime;
    return m;
}

} // namespace

TEST(PlaybackPosition, FindsTheMoveUnderATimeAndPassesOverMovesWithoutDuration) {
    // [0,1] [1,1] (no duration) [1,3] [3,3] (no duration, last)
    const std::vector<Tarvimo::ncMove> moves{Timed(1, 1), Timed(0, 1), Timed(2, 3), Timed(0, 3)};
    struct Case {
        double t;
        int id;  // -1: past the end
        double fraction;
    };
    // At 1.5 the move from 1 to 3 is a quarter done: (1.5 - 1) / 2 = 0.25. A time on a boundary
    // belongs to the move that ends there, so 1.0 gives move 0 and 3.0 gives move 2, and the moves
    // without duration are not reported. A time below 0 is held at the start.
    const Case cases[] = {{0.0, 0, 0.0}, {0.5, 0, 0.5}, {1.0, 0, 1.0}, {1.5, 2, 0.25},
                          {3.0, 2, 1.0}, {3.0001, -1, 0}, {-1.0, 0, 0.0}};
    for (const Case& c : cases) {
        const auto pos = TarvimoLib::PlaybackPositionAt(moves, c.t);
        if (c.id < 0) {
            EXPECT_FALSE(pos.has_value()) << c.t;
            continue;
        }
        ASSERT_TRUE(pos.has_value()) << c.t;
        EXPECT_EQ(pos->Id, c.id) << c.t;
        EXPECT_DOUBLE_EQ(pos->Fraction, c.fraction) << c.t;
    }
    EXPECT_FALSE(TarvimoLib::PlaybackPositionAt({}, 0.0).has_value());
    // The way back from id and fraction to time: move 2 starts at 1 and lasts 2, so half of it is
    // 1 + 0.5 * 2 = 2.
    EXPECT_DOUBLE_EQ(TarvimoLib::PlaybackTimeOf(moves, 2, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(TarvimoLib::PlaybackTimeOf(moves, 0, 0.0), 0.0);
}

TEST_F(ControlTest, PlaybackRunsOnTheUiThreadToTheEndThenResets) {
    StartAndSettle();
    Load(LinearProgram(10));  // 6 s of feed moves
    view.SimulationSpeed = 40.0;  // about 150 ms in all
    view.PlaySimulation();
    EXPECT_EQ(view.ViewState(), State::SIMULATION);
    ASSERT_TRUE(PumpUntil([&] { return view.ViewState() == State::EDIT; }));
    const auto selections = Selections();
    // At least two selections of moves and the closing reset. The loop below leaves that last
    // entry out, as its -1 would break the rising order.
    ASSERT_GE(selections.size(), 3u);
    EXPECT_EQ(selections.back(), Sel(-1, -1));
    int previous = 0;
    for (std::size_t i = 0; i + 1 < selections.size(); i++) {
        EXPECT_GE(selections[i].Id, previous);  // forward only, the same id again while a move lasts
        EXPECT_EQ(selections[i].Line, selections[i].Id);
        previous = selections[i].Id;
    }
    EXPECT_TRUE(AllOnThisThread());
    EXPECT_EQ(view.CurrentId(), -1);
    PumpFor(100);
    EXPECT_EQ(Selections().size(), selections.size());  // nothing after the end
}

TEST_F(ControlTest, PauseKeepsTheSelectionAndRaisesNothing) {
    StartAndSettle();
    Load(LinearProgram(100));
    view.SimulationSpeed = 4.0;
    view.PlaySimulation();
    // Waits past move 0, so that a kept id differs from a fall back to the first move. 100 feed
    // moves of 0.6 s at speed 4 last about 15 s, so the pause comes far from the end.
    ASSERT_TRUE(PumpUntil([&] { return !Selections().empty() && Selections().back().Id >= 1; }));
    view.PauseSimulation();
    const int paused = view.CurrentId();
    EXPECT_GE(paused, 1);
    EXPECT_EQ(view.ViewState(), State::EDIT);
    events.clear();
    PumpFor(200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.CurrentId(), paused);
    view.PauseSimulation();  // in EDIT: selects the current move again, silently
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.CurrentId(), paused);
    // Selection by id works again.
    view.GotoId(paused + 5);
    EXPECT_EQ(view.CurrentId(), paused + 5);
}

TEST_F(ControlTest, GotoIdAndGotoLineDoNothingDuringPlayback) {
    StartAndSettle();
    Load(LinearProgram(100));
    view.SimulationSpeed = 1.0;
    view.PlaySimulation();
    view.GotoId(50);
    view.GotoLine(60);
    // Messages are not pumped after PlaySimulation, so an event here would come from the calls
    // themselves and not from a tick.
    EXPECT_TRUE(events.empty());
    EXPECT_NE(view.CurrentId(), 50);
    view.StopSimulation();
    EXPECT_EQ(view.ViewState(), State::EDIT);
    EXPECT_EQ(Selections().back(), Sel(-1, -1));
    EXPECT_EQ(view.CurrentId(), -1);
}

TEST_F(ControlTest, PlaybackResumesFromTheSelectedMove) {
    StartAndSettle();
    Load(LinearProgram(100));
    view.GotoId(40);
    events.clear();
    view.SimulationSpeed = 1.0;
    view.PlaySimulation();
    ASSERT_TRUE(PumpUntil([&] { return !Selections().empty(); }));
    view.StopSimulation();
    // The first tick may still fall in move 40 or already in the next one, so both ids pass.
    EXPECT_GE(Selections().front().Id, 40);
    EXPECT_LE(Selections().front().Id, 41);
}

TEST_F(ControlTest, ATickDuringAHandlersNestedMessageLoopDoesNotAdvance) {
    StartAndSettle();
    Load(LinearProgram(100));
    int depth = 0;
    int maxDepth = 0;
    int calls = 0;
    view.SelectionChanged.Add([&](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs&) {
        depth++;
        maxDepth = std::max(maxDepth, depth);
        // Only the first call pumps, which lets timer messages arrive while playback's own event
        // is still being handled. Were they to advance the selection, the handler would be entered
        // again and maxDepth would reach 2.
        if (++calls == 1)
            PumpFor(200);  // several ticks come and go in here
        depth--;
    });
    view.SimulationSpeed = 1.0;
    view.PlaySimulation();
    ASSERT_TRUE(PumpUntil([&] { return calls >= 3; }));
    view.StopSimulation();
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(ControlTest, AFailingHandlerDoesNotStopPlayback) {
    StartAndSettle();
    Load(LinearProgram(10));
    view.SelectionChanged.Add([&](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs& e) {
        if (e.Id >= 0)
            throw std::runtime_error("handler failure");
    });
    view.SimulationSpeed = 40.0;
    view.PlaySimulation();
    ASSERT_TRUE(PumpUntil([&] { return view.ViewState() == State::EDIT; }));
    EXPECT_GE(Selections().size(), 3u);
    EXPECT_EQ(Selections().back(), Sel(-1, -1));
}

TEST_F(ControlTest, LoadingAProgramStopsPlayback) {
    StartAndSettle();
    Load(LinearProgram(100));
    view.SimulationSpeed = 1.0;
    view.PlaySimulation();
    ASSERT_TRUE(PumpUntil([&] { return !Selections().empty(); }));
    events.clear();
    // Called directly and not through the fixture's Load, so the state and the reset can be
    // checked before the new program's load is waited for.
    view.LoadFile(LinearProgram(3));
    EXPECT_EQ(view.ViewState(), State::EDIT);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), Sel(-1, -1));
    WaitLoads(loads + 1);
}
