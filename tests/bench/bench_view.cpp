// Speed of the renderer on programs of a million moves: the background
// build of the toolpath with its first draw, a redraw (normal, during
// playback, with a solid part that hides half the path, and for the worst
// case of long criss-crossing moves), a pick with the mouse, and the
// geometry alone.

#include "view/ToolpathGeometry.h"
#include "view/ncView.h"

#include "tests/view/ViewTestSupport.h"
#include "tests/common/TestWindow.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Tarvimo;
using namespace Tarvimo::View;

namespace {

constexpr int kMoves = 1'000'000;

ncMove Move(ncMove::MoveType type, ncCoord from, ncCoord to, int line) {
    ncMove m;
    m.Type = type;
    m.P0 = from;
    m.P = to;
    m.Line = line;
    m.ToolNb = 1;
    return m;
}

// What CAM systems write for a mould: a million moves of 3-D finishing over
// a wavy 200 x 150 mm surface, passes along X and then along Y of 0.25 mm
// segments, passes linked by small arcs, rapids between the two operations.
std::vector<ncMove> SurfacingMoves() {
    std::vector<ncMove> moves;
    moves.reserve(kMoves);
    auto surface = [](double x, double y) { return 10 * std::sin(x / 25) * std::cos(y / 20); };
    ncCoord p{0, 0, 50};
    auto add = [&](ncMove m) {
        moves.push_back(m);
        p = m.P;
    };
    const int segments = 799; // per pass
    auto finish = [&](bool alongX, int passes, double stepover) {
        const ncCoord start = alongX ? ncCoord{0, 0, surface(0, 0)} : ncCoord{0, 0, surface(0, 0)};
        add(Move(ncMove::MoveType::Rapid, p, {start.X, start.Y, 30}, int(moves.size())));
        add(Move(ncMove::MoveType::Rapid, p, {start.X, start.Y, start.Z + 2}, int(moves.size())));
        add(Move(ncMove::MoveType::Linear, p, start, int(moves.size())));
        for (int pass = 0; pass < passes && int(moves.size()) < kMoves; ++pass) {
            const double across = pass * stepover;
            const double length = alongX ? 200 : 150;
            for (int i = 1; i <= segments; ++i) {
                double along = length * i / segments;
                if (pass % 2)
                    along = length - along;
                const double x = alongX ? along : across, y = alongX ? across : along;
                add(Move(ncMove::MoveType::Linear, p, {x, y, surface(x, y)}, int(moves.size())));
            }
            // A half circle to the next pass.
            const double x = alongX ? p.X : across + stepover, y = alongX ? across + stepover : p.Y;
            ncMove link = Move(pass % 2 ? ncMove::MoveType::CircularCCW : ncMove::MoveType::CircularCW, p,
                               {x, y, surface(x, y)}, int(moves.size()));
            link.C = {(p.X + x) / 2, (p.Y + y) / 2, p.Z};
            add(link);
        }
        add(Move(ncMove::MoveType::Rapid, p, {p.X, p.Y, 30}, int(moves.size())));
    };
    finish(true, 750, 0.2);
    finish(false, kMoves, 0.2 * 200.0 / 150.0 * 1.0);
    moves.resize(std::min<std::size_t>(moves.size(), kMoves));
    return moves;
}

// The worst case for drawing: a million long moves criss-crossing a 300 x
// 200 mm pocket, three quarters lines, a fifth quarter arcs, some rapids.
std::vector<ncMove> LongLineMoves() {
    std::vector<ncMove> moves;
    moves.reserve(kMoves);
    ncCoord p{0, 0, 5};
    for (int i = 0; int(moves.size()) < kMoves; ++i) {
        const int kind = i % 20;
        const double z = -double((i / 4000) % 20) * 0.5;
        ncMove m;
        if (kind == 0) {
            m = Move(ncMove::MoveType::Rapid, p, {double(i % 150) * 2, double((i / 150) % 100) * 2, z + 2}, i);
        } else if (kind % 5 == 0) {
            const double r = 2 + (i % 9);
            const bool cw = i % 2;
            m = Move(cw ? ncMove::MoveType::CircularCW : ncMove::MoveType::CircularCCW, {p.X, p.Y, z},
                     {p.X + r, p.Y + (cw ? r : -r), z}, i); // a quarter circle either way
            m.C = {p.X + r, p.Y, z};
        } else {
            m = Move(ncMove::MoveType::Linear, p,
                     {std::fmod(p.X + 7.3, 300), std::fmod(p.Y + 3.1 * (kind % 3), 200), z}, i);
        }
        moves.push_back(m);
        p = m.P;
    }
    return moves;
}

std::shared_ptr<const ncJob> JobOf(std::vector<ncMove> moves) {
    auto j = std::make_shared<ncJob>(u"", ncMachine{}, std::vector<ncTool>{});
    j->MoveList = std::move(moves);
    return j;
}

const std::shared_ptr<const ncJob>& Surfacing() {
    static const std::shared_ptr<const ncJob> job = JobOf(SurfacingMoves());
    return job;
}

const std::shared_ptr<const ncJob>& LongLines() {
    static const std::shared_ptr<const ncJob> job = JobOf(LongLineMoves());
    return job;
}

// A view of 900 x 700 pixels in a top-level window, kept for all benchmarks.
struct Bench {
    HWND Top = nullptr;
    std::unique_ptr<ncView> View;
    int Ends = 0;

    Bench() {
        Top = TarvimoTestWindow::TopLevelWindow(L"bench", 900, 700, WS_VISIBLE | WS_CLIPCHILDREN);
        View = std::make_unique<ncView>();
        View->Create(Top);
        View->EndLoading.Add([this] { ++Ends; });
    }

    const ncJob* Loaded = nullptr;

    // False when the build did not end in time.
    bool Load(const std::shared_ptr<const ncJob>& job) {
        const int before = Ends;
        View->LoadJobAsync(job);
        Loaded = job.get();
        if (!TarvimoTestPump::PumpUntil([&] { return Ends > before; }, 120000))
            return false;
        View->Recenter();
        Paint();
        return true;
    }

    void Paint() { RedrawWindow(View->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

bool Ensure(Bench& b, const std::shared_ptr<const ncJob>& job) {
    return (b.Loaded == job.get() && b.View->HoldsMoves()) || b.Load(job);
}

void BM_ToolpathBuild1M(benchmark::State& state) {
    Bench& b = TheBench();
    const auto& job = Surfacing();
    for (auto _ : state) {
        if (!b.Load(job)) {
            state.SkipWithError("the build did not end");
            break;
        }
    }
    state.counters["has_drawing"] = b.View->HasDrawing();
}
BENCHMARK(BM_ToolpathBuild1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One redraw after the view turned a little: the simplified copy for the
// screen is made again each time, as while the user rotates the view.
void Redraw(benchmark::State& state, const std::shared_ptr<const ncJob>& job) {
    Bench& b = TheBench();
    if (!Ensure(b, job)) {
        state.SkipWithError("the build did not end");
        return;
    }
    b.View->SetPlayback(false);
    b.View->ClearSelection();
    const HWND h = b.View->Handle();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? 1 : -1;
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + 5 * dx, 100));
        SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + 6 * dx, 100));
        SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(100 + 6 * dx, 100));
        b.Paint();
    }
}

void BM_Redraw1M(benchmark::State& state) {
    Redraw(state, Surfacing());
}
BENCHMARK(BM_Redraw1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mould's block under the surface: the path where it dips into the
// block is drawn a second time, faintly.
void BM_Redraw1MWithPart(benchmark::State& state) {
    Bench& b = TheBench();
    TarvimoViewTest::TempFile stl(L"tarvimo_bench_block.stl");
    stl.Write(TarvimoViewTest::BinaryStl(TarvimoViewTest::BoxTriangles(0, 0, -30, 200, 150, 0)));
    ncPart part;
    part.StlFileName = stl.Path;
    part.Color = ncColor::FromRgb(160, 160, 170);
    b.View->LoadParts({part});
    Redraw(state, Surfacing());
    b.View->LoadParts({});
}
BENCHMARK(BM_Redraw1MWithPart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Redraw1MLongLines(benchmark::State& state) {
    Redraw(state, LongLines());
}
BENCHMARK(BM_Redraw1MLongLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Redraw1MPlayback(benchmark::State& state) {
    Bench& b = TheBench();
    if (!Ensure(b, Surfacing())) {
        state.SkipWithError("the build did not end");
        return;
    }
    b.View->SetPlayback(true);
    int id = kMoves / 3;
    for (auto _ : state) {
        b.View->Select(id, 0.5);
        id += 97;
        b.Paint();
    }
    b.View->SetPlayback(false);
}
BENCHMARK(BM_Redraw1MPlayback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pick1M(benchmark::State& state) {
    Bench& b = TheBench();
    if (!Ensure(b, Surfacing())) {
        state.SkipWithError("the build did not end");
        return;
    }
    int picked = -2;
    const auto token = b.View->MoveSelected.Add([&](int id) { picked = id; });
    RECT rc{};
    GetClientRect(b.View->Handle(), &rc);
    for (auto _ : state) {
        SendMessageW(b.View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right / 2, rc.bottom / 2));
        SendMessageW(b.View->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(rc.right / 2, rc.bottom / 2));
    }
    b.View->MoveSelected.Remove(token);
    state.counters["picked"] = picked;
}
BENCHMARK(BM_Pick1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeometryBuild1M(benchmark::State& state) {
    const auto& moves = Surfacing()->MoveList;
    std::size_t vertices = 0;
    for (auto _ : state) {
        ToolpathGeometry g;
        g.Build(moves);
        vertices = g.VertexCount();
    }
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_GeometryBuild1M)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
