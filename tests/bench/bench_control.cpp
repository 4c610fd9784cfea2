// Speed of the view control on the programs users open: a million-line
// program from LoadFile to FileLoaded (processing and drawing), and GotoLine,
// which runs at every caret move.

#include "control/ncView.h"
#include "tests/common/MessagePump.h"
#include "tests/common/TestWindow.h"

#include <benchmark/benchmark.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Line count of the generated program, first line included. It is also the wrap-around for the
// line numbers passed to GotoLine and the threshold that tells whether the program is already
// loaded.
constexpr int kLines = 1000000;

std::wstring MillionLines() {
    std::wstring text = L"G0 X0 Y0 Z5\r\n";
    // The longest generated line, "G1 X999 Y999 F1000" plus its line end, has 20 characters, so 28
    // per line leaves room and the string never reallocates.
    text.reserve(static_cast<std::size_t>(kLines) * 28);
    for (int i = 1; i < kLines; i++)
        text += L"G1 X" + std::to_wstring(i % 1000) + L" Y" + std::to_wstring((i / 1000) % 1000) + L" F1000\r\n";
    return text;
}

bool PumpUntil(const std::function<bool()>& done) {
    return TarvimoTestPump::PumpUntil(done, 120000);
}

// A started control in a top-level window, shared by the benchmarks.
struct Bench {
    HWND host = nullptr;
    std::unique_ptr<TarvimoLib::ncView> view;
    int loads = 0;
    int selections = 0;

    Bench() {
        host = TarvimoTestWindow::TopLevelWindow(L"", 800, 600);
        view = std::make_unique<TarvimoLib::ncView>();
        view->Create(host);
        // The handlers are attached before Start, so the first FileLoaded, which the constructor
        // waits for below, cannot be missed.
        view->FileLoaded.Add([this](TarvimoLib::ncView*) { loads++; });
        view->SelectionChanged.Add([this](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs&) {
            selections++;
        });
        view->Start();
        PumpUntil([this] { return loads >= 1; });
    }

    bool Load(const std::wstring& text) {
        // Taken before LoadFile, so an event raised during that call counts as well.
        const int before = loads;
        view->LoadFile(text);
        return PumpUntil([&] { return loads > before; });
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

const std::wstring& Program() {
    static const std::wstring text = MillionLines();
    return text;
}

void BM_LoadMillionLinesToFileLoaded(benchmark::State& state) {
    Bench& bench = TheBench();
    // Fetched ahead of the loop so that building the text is not timed.
    const std::wstring& text = Program();
    for (auto _ : state) {
        if (!bench.Load(text)) {
            state.SkipWithError("no FileLoaded");
            break;
        }
    }
    state.counters["moves"] = bench.view->MoveCount();
}
BENCHMARK(BM_LoadMillionLinesToFileLoaded)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GotoLineOnMillionMoves(benchmark::State& state) {
    Bench& bench = TheBench();
    // Loads the program only when the load benchmark has not already left it in the shared view,
    // for example when a filter picks this benchmark alone.
    if (bench.view->MoveCount() < kLines && !bench.Load(Program())) {
        state.SkipWithError("no FileLoaded");
        return;
    }
    int line = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 1000000, so every line comes up once before one repeats.
        // After 997794 the next is 5713.
        line = (line + 7919) % kLines;  // all over the program, each a new selection
        bench.view->GotoLine(line);
    }
    state.counters["selections"] = bench.selections;
}
BENCHMARK(BM_GotoLineOnMillionMoves);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The shared Bench is a static that lives until after main returns, so the view is shut down
    // explicitly here.
    if (TheBench().view)
        TheBench().view->Shutdown();
    benchmark::Shutdown();
    return 0;
}
