/*
 * Runs the view in a real child window and checks loading, selection, picking, the timer, shutdown
 * and drawing. The fixture makes the view and records its events in counters and lists; a test
 * then calls the view and pumps messages, because the end of a build and the timer ticks reach the
 * handlers through the UI thread's queue. Drawing is judged by capturing the client area and
 * counting pixels near a colour. The counters belong to the fixture and not to the view, so they
 * run on when a test makes a second view.
 */
#include "view/ncView.h"

#include "core/ncFcts.h"
#include "tests/view/ViewTestSupport.h"
#include "tests/common/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {

// The job is shared because the load goes on after LoadJobAsync has returned. Its tool list is
// empty; a test that needs tools fills it in.
std::shared_ptr<ncJob> JobOf(std::vector<ncMove> moves) {
    auto job = std::make_shared<ncJob>(u"", ncMachine{}, std::vector<ncTool>{});
    job->MoveList = std::move(moves);
    return job;
}

// A zigzag of n moves in the XY plane, rapids and arcs among them.
std::vector<ncMove> Zigzag(int n) {
    std::vector<ncMove> moves;
    moves.reserve(std::size_t(n));
    ncCoord p{0, 0, 5};
    for (int i = 0; i < n; ++i) {
        // Fifty points to a row, 2 apart: i = 57 gives X 14, Y 2. Every seventh point is at Z 5,
        // the others at Z 0.
        ncCoord q{double(i % 50) * 2, double(i / 50) * 2, i % 7 == 0 ? 5.0 : 0.0};
        // The arc is a half circle about the midpoint and stays at the height of its start. This
        // test comes first, so i = 28, a multiple of 7 as well, becomes an arc and not a rapid.
        if (i % 5 == 3)
            moves.push_back(Arc(p, {q.X, q.Y, p.Z}, {(p.X + q.X) / 2, (p.Y + q.Y) / 2, p.Z}, i % 2 == 0));
        else
            moves.push_back(Line(p, q, i % 7 == 0 ? ncMove::MoveType::Rapid : ncMove::MoveType::Linear, i));
        // Taken from the stored move and not from q, because an arc does not go to the Z of q.
        p = moves.back().P;
    }
    return moves;
}

// Each channel may differ by up to the tolerance, limits included, and all three must fit for a
// pixel to count.
int CountNear(const std::vector<std::uint32_t>& pixels, ncColor c, int tolerance = 12) {
    int n = 0;
    for (std::uint32_t p : pixels) {
        const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
        n += std::abs(r - c.R) <= tolerance && std::abs(g - c.G) <= tolerance && std::abs(b - c.B) <= tolerance;
    }
    return n;
}

// Shares one parent window among all tests and gives each test its own view and counters. MakeView
// is called by the test itself, since the options differ.
class ViewWindow : public ::testing::Test {
protected:
    // One parent for all: a top-level window takes Wine a while to come and go.
    static void SetUpTestSuite() { parent_ = TarvimoTestWindow::TopLevelWindow(L"view test", 640, 480, WS_VISIBLE | WS_CLIPCHILDREN); }
    static void TearDownTestSuite() {
        DestroyWindow(parent_);
        parent_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(parent_, nullptr); }
    void TearDown() override {
        // The view is destroyed while the counters that its handlers write to still exist; the
        // short pump then clears messages left in the queue before the next test.
        view_.reset();
        PumpFor(10);
    }

    // Creates the view; options are set first, as the control does.
    ncView& MakeView(bool openGl = true, bool buffers = true, bool offscreen = true) {
        view_ = std::make_unique<ncView>();
        view_->Options.UseOpenGL = openGl;
        view_->Options.UseBufferObjects = buffers;
        view_->Options.DrawOffscreen = offscreen;
        EXPECT_TRUE(view_->Create(parent_));
        view_->EndLoading.Add([this] {
            ++ends_;
            // Records whether moves are held at the moment of the event, which tells a load that
            // is shown from one that was replaced or cleared.
            endHeld_.push_back(view_->HoldsMoves());
        });
        view_->Refresh.Add([this] { ++ticks_; });
        view_->MoveSelected.Add([this](int id) { picks_.push_back(id); });
        return *view_;
    }

    void Load(std::vector<ncMove> moves) {
        // Waits for a rise and not for a fixed number, since ends_ may already count earlier
        // loads. A failed assertion here leaves only Load; the calling test goes on.
        const int before = ends_;
        view_->LoadJobAsync(JobOf(std::move(moves)));
        ASSERT_TRUE(PumpUntil([&] { return ends_ > before; }));
    }

    // Sends the messages straight to the window procedure, so the real cursor plays no part and
    // the view has handled them all on return. With dragX 0 no mouse move is sent, and press and
    // release are at the same point.
    void Click(int x, int y, int dragX = 0) {
        const HWND h = view_->Handle();
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        if (dragX != 0)
            SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dragX, y));
        SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x + dragX, y));
    }

    static inline HWND parent_ = nullptr;
    std::unique_ptr<ncView> view_;
    int ends_ = 0;
    std::vector<bool> endHeld_;
    int ticks_ = 0;
    std::vector<int> picks_;
};

} // namespace

TEST_F(ViewWindow, HoldsNoMoveUntilTheBuildHasEnded) {
    ncView& view = MakeView();
    EXPECT_TRUE(view.HasDrawing());
    view.LoadJobAsync(JobOf(Zigzag(50000)));
    // The build ends on the UI thread: nothing is held before the message is handled.
    EXPECT_FALSE(view.HoldsMoves());
    EXPECT_FALSE(view.Select(3, 1.0));
    EXPECT_EQ(view.SelectedId(), -1);
    ASSERT_TRUE(PumpUntil([&] { return ends_ == 1; }));
    EXPECT_TRUE(view.HoldsMoves());
    // One event, and the moves were already held when it was raised.
    EXPECT_EQ(endHeld_, std::vector<bool>{true});
    EXPECT_TRUE(view.Select(3, 1.0));
    EXPECT_EQ(view.SelectedId(), 3);
    // Out of range: nothing recorded, the selection stays.
    EXPECT_FALSE(view.Select(50000, 1.0));
    EXPECT_FALSE(view.Select(-1, 1.0));
    EXPECT_EQ(view.SelectedId(), 3);
    view.ClearSelection();
    EXPECT_EQ(view.SelectedId(), -1);
}

TEST_F(ViewWindow, EveryLoadRaisesItsOwnEndLoadingInOrderAndTheLastOneIsShown) {
    ncView& view = MakeView();
    std::vector<int> order;
    view.EndLoading.Add([&] { order.push_back(int(order.size())); });
    // The long build comes first, so that the two short loads are requested while it is likely
    // still at work.
    view.LoadJobAsync(JobOf(Zigzag(300000)));
    view.LoadJobAsync(JobOf(Zigzag(1000)));
    view.LoadJobAsync(JobOf(Zigzag(20)));
    ASSERT_TRUE(PumpUntil([&] { return ends_ == 3; }));
    // Gives a surplus event time to arrive before the count is checked again.
    PumpFor(50);
    EXPECT_EQ(ends_, 3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Loads that were overtaken still raise their event, but without moves; only the last one
    // holds any.
    EXPECT_EQ(endHeld_, (std::vector<bool>{false, false, true}));
    // Index 19 exists and 20 does not, so the job held is the one with 20 moves and not the one
    // with 1000.
    EXPECT_TRUE(view.Select(19, 1.0));
    EXPECT_FALSE(view.Select(20, 1.0));
}

TEST_F(ViewWindow, ClearDropsTheDrawingAndABuildInProgress) {
    ncView& view = MakeView();
    Load(Zigzag(100));
    view.LoadJobAsync(JobOf(Zigzag(200000)));
    view.Clear();
    // One event from Load and one from the build that Clear dropped: an owner waiting for
    // EndLoading is not left waiting.
    ASSERT_TRUE(PumpUntil([&] { return ends_ == 2; }));
    EXPECT_FALSE(view.HoldsMoves());
    EXPECT_FALSE(view.Select(0, 1.0));
}

TEST_F(ViewWindow, AnEndLoadingHandlerMayStartTheNextLoad) {
    ncView& view = MakeView();
    bool again = true;
    view.EndLoading.Add([&] {
        // exchange returns the old value and stores false, so only the first event starts a load;
        // otherwise each load would start another without end.
        if (std::exchange(again, false))
            view.LoadJobAsync(JobOf(Zigzag(10)));
    });
    Load(Zigzag(5));
    ASSERT_TRUE(PumpUntil([&] { return ends_ == 2; }));
    // Only the second job has an index 9.
    EXPECT_TRUE(view.Select(9, 1.0));
}

TEST_F(ViewWindow, TheToolStandsAtTheSelectionOrAtHome) {
    ncView& view = MakeView();
    view.SetHome({0, 0, 120});
    EXPECT_EQ(view.ToolPosition(), (ncCoord{0, 0, 120}));
    const auto moves = Zigzag(30);
    Load(moves);
    // Move 8 is a counterclockwise half circle from (14, 0, 5) to (16, 0, 5), so a quarter of it
    // is 45 degrees along, near (14.29, -0.71, 5). A straight line between its ends would fail the
    // check on Y.
    ASSERT_TRUE(view.Select(8, 0.25));
    const ncCoord expected = ncFcts::PointAt(moves[8], 0.25);
    EXPECT_NEAR(view.ToolPosition().X, expected.X, 1e-12);
    EXPECT_NEAR(view.ToolPosition().Y, expected.Y, 1e-12);
    EXPECT_DOUBLE_EQ(view.SelectedFraction(), 0.25);
    ASSERT_TRUE(view.Select(8, 1.0));
    // At fraction 1 the end point must come back exactly, with no rounding from the arc's angles.
    EXPECT_EQ(view.ToolPosition(), moves[8].P);
    view.ClearSelection();
    EXPECT_EQ(view.ToolPosition(), (ncCoord{0, 0, 120}));
}

TEST_F(ViewWindow, EachJobsToolListShapesItsTools) {
    ncView& view = MakeView();
    const auto jobWithTool = [](double diameter) {
        std::vector<ncMove> moves = Zigzag(10);
        for (auto& m : moves)
            m.ToolNb = 1;
        auto job = JobOf(std::move(moves));
        ncTool tool;
        tool.Nb = 1;
        tool.Parameters = {diameter, 30};
        job->ToolList = {tool};
        return job;
    };
    // Two jobs use the same tool number with different diameters, so a shape kept from the first
    // job would show up in the second pass.
    for (const double diameter : {6.0, 20.0}) {
        const int before = ends_;
        view.LoadJobAsync(jobWithTool(diameter));
        ASSERT_TRUE(PumpUntil([&] { return ends_ > before; }));
        ASSERT_TRUE(view.Select(3, 1.0));
        EXPECT_DOUBLE_EQ(view.ToolDiameter(), diameter);
    }
}

TEST_F(ViewWindow, TimerTicksOnTheUiThreadUntilStopped) {
    ncView& view = MakeView();
    const DWORD ui = GetCurrentThreadId();
    bool otherThread = false;
    // Once set, the flag stays set, so a single tick on another thread is enough to fail the test.
    view.Refresh.Add([&] { otherThread = otherThread || GetCurrentThreadId() != ui; });
    view.Options.RefreshTime = 15;
    view.StartTimer();
    EXPECT_TRUE(view.TimerRunning());
    ASSERT_TRUE(PumpUntil([&] { return ticks_ >= 5; }, 5000));
    EXPECT_FALSE(otherThread);
    view.StopTimer();
    EXPECT_FALSE(view.TimerRunning());
    const int stoppedAt = ticks_;
    PumpFor(150); // a tick posted just before the stop must not show either
    EXPECT_EQ(ticks_, stoppedAt);
}

namespace {
int paintCount = 0;
// The view's own procedure, to which every message is passed on. It is a global because a window
// procedure cannot capture variables.
WNDPROC viewProc = nullptr;
LRESULT CALLBACK CountingPaints(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT)
        ++paintCount;
    return CallWindowProcW(viewProc, hwnd, msg, wParam, lParam);
}
} // namespace

TEST_F(ViewWindow, ASelectionMadeAtATickIsPaintedBeforeTheNext) {
    ncView& view = MakeView();
    Load(Zigzag(100));
    paintCount = 0;
    // Puts the counting procedure in front of the view's own. No message is dispatched between the
    // swap and the assignment, so viewProc is set before it is first used.
    viewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(view.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingPaints)));
    int step = 0;
    int paintsAtTicks = 0; // ticks that found the previous tick's selection painted
    int lastPaints = 0;
    view.Refresh.Add([&] {
        // The first tick has no earlier selection to look for, so it is never counted.
        if (step > 0 && paintCount > lastPaints)
            ++paintsAtTicks;
        lastPaints = paintCount;
        // The remainder keeps the index within the 100 moves: step 100 selects move 0.
        view.Select(++step % 100, 1.0); // as a playback step does
    });
    view.Options.RefreshTime = 30;
    view.StartTimer();
    EXPECT_TRUE(PumpUntil([&] { return step >= 20; }, 10000));
    view.StopTimer();
    // Put back before the view is destroyed, so that its teardown runs through its own procedure.
    SetWindowLongPtrW(view.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(viewProc));
    // The first tick cannot count, which leaves room for two late paints: 20 ticks need at least
    // 17.
    EXPECT_GE(paintsAtTicks, step - 3) << "of " << step << " ticks";
}

TEST_F(ViewWindow, BusyUiThreadGetsOneTickNotABacklog) {
    ncView& view = MakeView();
    view.Options.RefreshTime = 15;
    view.StartTimer();
    Sleep(300); // some twenty periods without pumping
    MSG msg;
    // Takes only messages for the view's window and stops when none is left, so the count shows
    // what had gathered during the sleep.
    while (PeekMessageW(&msg, view.Handle(), 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    // The one tick left waiting, perhaps one more that came meanwhile; not twenty.
    EXPECT_GE(ticks_, 1);
    EXPECT_LE(ticks_, 2);
}

TEST_F(ViewWindow, DestroyingTheViewStopsTheTimerAndABuild) {
    ncView& view = MakeView();
    view.Options.RefreshTime = 15;
    view.StartTimer();
    // A million moves, so that the build is likely still running when the view is destroyed after
    // 20 ms.
    view.LoadJobAsync(JobOf(Zigzag(1000000)));
    PumpFor(20);
    const ULONGLONG start = GetTickCount64();
    view_.reset();
    EXPECT_LT(GetTickCount64() - start, 3000u); // not a hang: the build is cancelled
    const int ticks = ticks_;
    // The handler writes to the fixture, which outlives the view, so a late tick would show up in
    // ticks_.
    PumpFor(100);
    EXPECT_EQ(ticks_, ticks);
}

TEST_F(ViewWindow, ShutdownFromItsOwnHandlersLeavesAnIdleObject) {
    // From an EndLoading handler, with a second build still queued.
    {
        ncView& view = MakeView();
        view.Options.RefreshTime = 15;
        view.StartTimer();
        int ended = 0;
        // Shuts the view down in the middle of raising its own event; the counter would reach 2 if
        // the second build still reported.
        view.EndLoading.Add([&] {
            if (++ended == 1)
                view.Shutdown();
        });
        view.LoadJobAsync(JobOf(Zigzag(10)));
        view.LoadJobAsync(JobOf(Zigzag(20)));
        ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
        EXPECT_EQ(view.Handle(), nullptr);
        EXPECT_FALSE(view.TimerRunning());
        EXPECT_FALSE(view.HasDrawing());
        // Nothing runs any more, and nothing the owner still calls fails.
        view.LoadJobAsync(JobOf(Zigzag(5)));
        view.StartTimer();
        EXPECT_FALSE(view.TimerRunning());
        // Shutdown is final: the same object cannot be given a window again.
        EXPECT_FALSE(view.Create(parent_));
        EXPECT_FALSE(view.Select(0, 1.0));
        view.LoadParts({ncPart{}});
        view.Recenter();
        view.Redraw();
        const int ticks = ticks_;
        PumpFor(100);
        // Neither the queued build nor the load requested after the shutdown has raised an event.
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(ticks_, ticks);
        // A repeated call must be harmless.
        view.Shutdown();
        // The handlers refer to locals of this block, so the view has to go before the block ends.
        view_.reset();
    }
    // From a Refresh handler and from a pick.
    {
        ncView& view = MakeView();
        view.Refresh.Add([&] { view.Shutdown(); });
        view.Options.RefreshTime = 15;
        view.StartTimer();
        ASSERT_TRUE(PumpUntil([&] { return ticks_ >= 1; }, 5000));
        EXPECT_EQ(view.Handle(), nullptr);
        PumpFor(60);
        // The tick that shut the view down is the last one, although the pump ran for several more
        // periods.
        EXPECT_EQ(ticks_, 1);
        view_.reset();
    }
    {
        ncView& view = MakeView();
        // The line is centred on the origin, so after Recenter it passes through the middle of the
        // window, where the click lands.
        Load({Line({-50, 0, 0}, {50, 0, 0})});
        view.Recenter();
        view.MoveSelected.Add([&](int) { view.Shutdown(); });
        RECT rc{};
        GetClientRect(view.Handle(), &rc);
        Click(rc.right / 2, rc.bottom / 2);
        EXPECT_EQ(picks_, std::vector<int>{0});
        EXPECT_EQ(view.Handle(), nullptr);
    }
}

TEST_F(ViewWindow, ClickPicksAMoveOrEmptySpaceAndADragPicksNothing) {
    ncView& view = MakeView();
    // The middle of the fitted view is on the first line.
    Load({Line({-50, 0, 15}, {50, 0, 15}), Line({50, 0, 15}, {50, 0, 30}), Line({50, 0, 30}, {50, 0, 0})});
    view.Recenter();
    RECT rc{};
    GetClientRect(view.Handle(), &rc);
    // A little off the line, so the pick has to accept a near miss. The next click, in the corner,
    // hits nothing and reports -1.
    Click(rc.right / 2 + 2, rc.bottom / 2 + 1);
    Click(3, 3);
    // The press is on the line, but 40 pixels of movement make it a drag, so the three calls leave
    // only two picks.
    Click(rc.right / 2, rc.bottom / 2, 40);
    EXPECT_EQ(picks_, (std::vector<int>{0, -1}));
}

TEST_F(ViewWindow, PartsAreReadFromTheirFilesAndTheTimerKeepsRunning) {
    ncView& view = MakeView();
    TempFile good(L"tarvimo_view_part.stl"), bad(L"tarvimo_view_part_bad.stl");
    good.Write(BinaryStl(BoxTriangles(-20, -20, -10, 20, 20, 0)));
    bad.Write("solid nothing\nendsolid nothing\n");
    ncPart a, b, c;
    a.StlFileName = good.Path;
    b.StlFileName = bad.Path;
    c.StlFileName = L"C:\\missing\\part.stl";
    view.Options.RefreshTime = 20;
    view.StartTimer();
    view.LoadParts({a, b, c});
    // Read right after the call, without pumping. A file that holds no triangles or does not exist
    // keeps its entry with a count of 0, so the counts stay in step with the parts.
    EXPECT_EQ(view.PartTriangleCounts(), (std::vector<std::size_t>{12, 0, 0}));
    EXPECT_TRUE(view.TimerRunning());
    view.StopTimer();
    view.LoadParts({});
    EXPECT_TRUE(view.PartTriangleCounts().empty());
    EXPECT_FALSE(view.TimerRunning()); // not started by a load when it was not running
}

TEST_F(ViewWindow, DrawsToolpathAndPartsInTheirColours) {
    TempFile part(L"tarvimo_view_drawn_part.stl");
    // The box ends at X -20 and the moves start at X 0, so neither is meant to cover the other.
    part.Write(BinaryStl(BoxTriangles(-80, -50, -30, -20, 50, -10)));
    for (bool buffers : {true, false}) {
        SCOPED_TRACE(buffers ? "buffer objects" : "client arrays (OpenGL 1.1)");
        ncView& view = MakeView(true, buffers);
        ASSERT_TRUE(view.HasDrawing());
        std::vector<ncMove> moves;
        for (int i = 0; i < 20; ++i)
            moves.push_back(Line({0, double(i) * 5, 0}, {80, double(i) * 5, 0}));
        moves.push_back(Line({80, 95, 0}, {80, 95, 50}, ncMove::MoveType::Rapid));
        Load(moves);
        ncPart p;
        p.StlFileName = part.Path;
        p.Color = ncColor::FromRgb(200, 60, 200);
        view.LoadParts({p});
        view.Recenter();
        int w = 0, h = 0;
        const auto pixels = Capture(view.Handle(), w, h);
        // The view fills the parent's client area of 640 by 480.
        ASSERT_EQ(pixels.size(), std::size_t(640 * 480));
        EXPECT_GT(CountNear(pixels, view.Options.FeedColor), 300);
        EXPECT_GT(CountNear(pixels, view.Options.RapidColor, 20), 5);
        // The lit part: its colour in some shade.
        int partPixels = 0;
        // Shading scales the part's colour but roughly keeps its proportions, so the test is that
        // red and blue are each over twice the green: 200 against 2 * 60.
        for (std::uint32_t px : pixels)
            partPixels += (px >> 16 & 255) > 2 * (px >> 8 & 255) && (px & 255) > 2 * (px >> 8 & 255);
        EXPECT_GT(partPixels, 2000);
        // Selecting a move shows it in the selection colour.
        EXPECT_EQ(CountNear(pixels, view.Options.SelectedColor, 6), 0);
        ASSERT_TRUE(view.Select(10, 1.0));
        EXPECT_GT(CountNear(Capture(view.Handle(), w, h), view.Options.SelectedColor, 6), 100);
        // Destroyed here, so that the next pass starts with no earlier view in the parent.
        view_.reset();
    }
}

TEST_F(ViewWindow, APathInsideASolidPartShowsFaintly) {
    // Cuts below the top of a grey block, seen from above: hidden by the
    // block, yet drawn through it in a faint tint of the feed colour.
    TempFile part(L"tarvimo_view_hiding_part.stl");
    part.Write(BinaryStl(BoxTriangles(-50, -50, -30, 50, 50, 0)));
    ncView& view = MakeView();
    ASSERT_TRUE(view.HasDrawing());
    std::vector<ncMove> moves;
    // Five lines at Y -8, -4, 0, 4 and 8, halfway down the block, which reaches from Z -30 to 0.
    for (int i = 0; i < 5; ++i)
        moves.push_back(Line({-20, double(i) * 4 - 8, -15}, {20, double(i) * 4 - 8, -15}));
    Load(moves);
    auto tinted = [](const std::vector<std::uint32_t>& pixels) {
        int n = 0;
        for (std::uint32_t px : pixels) {
            // Grey has equal red and blue in any shade, so the block itself gives 0; a difference
            // of 31 to 79 marks a faint blue tint over it.
            const int blueOverRed = int(px & 255) - int(px >> 16 & 255);
            n += blueOverRed > 30 && blueOverRed < 80;
        }
        return n;
    };
    // The wireframe pass is the counter-check: the same path must show at full strength once no
    // faces cover it.
    for (auto style : {ncPart::PartStyle::SOLID, ncPart::PartStyle::WIREFRAME}) {
        ncPart p;
        p.StlFileName = part.Path;
        p.Color = ncColor::FromRgb(150, 150, 150);
        p.Style = style;
        view.LoadParts({p});
        view.Recenter();
        int w = 0, h = 0;
        const auto pixels = Capture(view.Handle(), w, h);
        if (style == ncPart::PartStyle::SOLID) {
            EXPECT_EQ(CountNear(pixels, view.Options.FeedColor, 20), 0) << "hidden lines are not drawn at full strength";
            EXPECT_GT(tinted(pixels), 150);
        } else {
            EXPECT_GT(CountNear(pixels, view.Options.FeedColor, 20), 300) << "a wireframe hides nothing";
        }
    }
}

TEST_F(ViewWindow, WithoutOpenGlEverythingButTheDrawingWorks) {
    ncView& view = MakeView(false);
    EXPECT_FALSE(view.HasDrawing());
    Load({Line({-50, 0, 0}, {50, 0, 0})});
    EXPECT_TRUE(view.HoldsMoves());
    EXPECT_TRUE(view.Select(0, 0.5));
    EXPECT_NEAR(view.ToolPosition().X, 0, 1e-12);
    view.Recenter();
    RECT rc{};
    GetClientRect(view.Handle(), &rc);
    Click(rc.right / 2, rc.bottom / 2);
    // Picking works from the moves themselves and needs no OpenGL.
    EXPECT_EQ(picks_, std::vector<int>{0});
    view.LoadParts({ncPart{}});
    view.StartTimer();
    ASSERT_TRUE(PumpUntil([&] { return ticks_ >= 2; }, 5000));
    view.StopTimer();
    // Painting without a context fills the background and does not fail.
    RedrawWindow(view.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TEST_F(ViewWindow, AContextThatCannotBeMadeCurrentIsDroppedNotDrawnWithout) {
    ncView& view = MakeView();
    ASSERT_TRUE(view.HasDrawing());
    int w = 0, h = 0;
    Capture(view.Handle(), w, h); // the context is current on this thread now
    const HGLRC rc = wglGetCurrentContext();
    const HDC dc = wglGetCurrentDC();
    ASSERT_NE(rc, nullptr);
    view.LoadJobAsync(JobOf(Zigzag(200)));
    // Sleeps without pumping, so that the end of the build is not handled yet.
    Sleep(100); // the build has ended; its message waits in the queue

    // Another thread holds the context while the build's end is handled.
    wglMakeCurrent(nullptr, nullptr);
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr), release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool taken = false;
    std::thread other([&] {
        taken = wglMakeCurrent(dc, rc) != FALSE;
        SetEvent(held);
        // Keeps the context until the main thread has handled the message; the limit stops a
        // failed test from hanging.
        WaitForSingleObject(release, 10000);
        if (taken)
            wglMakeCurrent(nullptr, nullptr);
    });
    WaitForSingleObject(held, 10000);
    if (taken) {
        MSG msg;
        const ULONGLONG deadline = GetTickCount64() + 5000;
        // Dispatches only messages from WM_APP to 0xBFFF, so no paint is handled first and the end
        // of the build is what meets the missing context.
        while (ends_ == 0 && GetTickCount64() < deadline)
            if (PeekMessageW(&msg, view.Handle(), WM_APP, 0xBFFF, PM_REMOVE))
                DispatchMessageW(&msg);
    }
    // Signalled even when the context was not taken, or join would wait out the ten seconds.
    SetEvent(release);
    other.join();
    CloseHandle(held);
    CloseHandle(release);
    // Skipping returns from the test, so it comes only after the thread has been joined and the
    // handles closed.
    if (!taken)
        GTEST_SKIP() << "this driver lets no second thread take the context";
    ASSERT_EQ(ends_, 1);
    // Losing the context costs only the drawing; the moves are kept and can still be selected.
    EXPECT_TRUE(view.HoldsMoves());
    EXPECT_FALSE(view.HasDrawing());
    // The context is free again, but the view stays without a drawing.
    const auto pixels = Capture(view.Handle(), w, h);
    EXPECT_EQ(CountNear(pixels, view.Options.FeedColor), 0);
    EXPECT_TRUE(view.Select(10, 1.0));
}

TEST_F(ViewWindow, DrawsStraightIntoTheWindowAsWithOpenGl11) {
    // No buffer objects and no offscreen drawing: what a 1.1 driver leaves.
    // (Wine does not show a child window's own GL surface, so only that it
    // draws without failing is checked here.)
    ncView& view = MakeView(true, false, false);
    ASSERT_TRUE(view.HasDrawing());
    Load(Zigzag(500));
    view.Recenter();
    ASSERT_TRUE(view.Select(100, 0.5));
    view.SetPlayback(true);
    RedrawWindow(view.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(view.HasDrawing());
    // A new size without an offscreen frame must not cost the view its context either.
    SetWindowPos(view.Handle(), nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    RedrawWindow(view.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(view.HasDrawing());
}

TEST_F(ViewWindow, ResizingKeepsTheOffscreenFrameInStep) {
    ncView& view = MakeView();
    Load(Zigzag(200));
    view.Recenter();
    // The window shrinks to a single pixel and grows again, so a frame kept at an old size would
    // show up in the last pass.
    for (auto [w, h] : {std::pair{320, 200}, std::pair{1, 1}, std::pair{640, 480}}) {
        SetWindowPos(view.Handle(), nullptr, 0, 0, w, h, SWP_NOZORDER);
        int cw = 0, ch = 0;
        const auto pixels = Capture(view.Handle(), cw, ch);
        EXPECT_EQ(cw, w);
        EXPECT_TRUE(view.HasDrawing());
        // One pixel is too little to look for the path in, so that size only checks the captured
        // width and that the drawing survives.
        if (w > 100) {
            EXPECT_GT(CountNear(pixels, view.Options.FeedColor, 20), 10) << w << "x" << h;
        }
    }
}
