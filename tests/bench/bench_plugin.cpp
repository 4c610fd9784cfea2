// Speed of the plug-in shell through the real editor: the stand-in host
// loads the DLL, holds a million-line program in a real Scintilla view and
// has it plotted; each measurement is what one editor notification costs.
//
//   BM_ColouringPass60  one SCN_UPDATEUI of the plotted plain document with
//                       60 lines on screen: the caret check and the pass
//                       (target: under 1 ms)
//   BM_CaretMove1M      the notification of a caret moved to another line of
//                       the program: the view selects that line's move and
//                       the caret sync answers its selection (the document
//                       has an editor language here, so no colouring; the
//                       editor's own caret move and paint are not timed;
//                       wall time only; under 0.2 ms)

#include "testhost/StandInHost.h"

#include <ILexer.h>
#include <Lexilla.h>
#include <Scintilla.h>
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

using TarvimoTestHost::StandInHost;
using TarvimoTestHost::View;

constexpr int kLines = 1000000;
constexpr int kScreenLines = 60;  // the pass colours SCI_LINESONSCREEN + 1 lines


std::string Program() {
    std::string text = "G21 G90 G17\r\nG0 X0 Y0 Z5\r\n";
    text.reserve(static_cast<size_t>(kLines) * 28);
    for (int i = 2; i < kLines; i++)
        text += "G1 X" + std::to_string(i % 1000) + " Y" + std::to_string((i / 1000) % 1000) + " F1000\r\n";
    return text;
}

HWND FindDescendant(HWND parent, const wchar_t* className) {
    return parent ? FindWindowExW(parent, nullptr, className, nullptr) : nullptr;
}

// The host with the program plotted, made once for all benchmarks.
StandInHost* PlottedHost() {
    static StandInHost* host = [] {
        auto* h = new StandInHost();
        TarvimoTestHost::StartOptions options;
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        options.configDir = std::wstring(temp) + L"tarvimo-bench-plugin";
        options.documents = {{std::wstring(temp) + L"tarvimo-bench-plugin.nc", Program()}};
        options.recordEditorMessages = false; // measure the plug-in and Scintilla alone
        if (!h->Start(options)) {
            std::fprintf(stderr, "the stand-in host did not start\n");
            return static_cast<StandInHost*>(nullptr);
        }
        h->RunCommand(0);
        // The program is drawn once the track bar spans its moves.
        const bool loaded = h->PumpUntil(
            [&] {
                HWND track = FindDescendant(h->DockedClient(), L"msctls_trackbar32");
                return track && IsWindowEnabled(track) && SendMessageW(track, 0x0402 /* TBM_GETRANGEMAX */, 0, 0) > kLines / 2;
            },
            240000);
        if (!loaded)
            std::fprintf(stderr, "the program was not drawn in time\n");
        h->PumpFor(500);

        // A screen of exactly kScreenLines - 1 whole lines.
        HWND editor = h->MainEditor();
        const int lineHeight = static_cast<int>(h->Sci(View::Main, SCI_TEXTHEIGHT, 0, 0));
        RECT frame{}, client{};
        GetWindowRect(editor, &frame);
        GetClientRect(editor, &client);
        const int chrome = (frame.bottom - frame.top) - (client.bottom - client.top);
        MapWindowPoints(HWND_DESKTOP, GetParent(editor), reinterpret_cast<POINT*>(&frame), 2);
        MoveWindow(editor, frame.left, frame.top, frame.right - frame.left,
                   lineHeight * (kScreenLines - 1) + lineHeight / 2 + chrome, TRUE);
        h->PumpFor(200);
        return h;
    }();
    return host;
}

void BM_ColouringPass60(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    if (!host) {
        state.SkipWithError("no host");
        return;
    }
    host->Sci(View::Main, SCI_SETFIRSTVISIBLELINE, kLines / 2, 0);
    host->PumpFor(100);
    const auto onScreen = host->Sci(View::Main, SCI_LINESONSCREEN, 0, 0);
    int passes = 0;
    for (auto _ : state) {
        host->Notify(SCN_UPDATEUI, host->MainEditor());
        if (++passes % 256 == 0) {
            state.PauseTiming();
            host->Pump();
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = static_cast<double>(onScreen + 1);
}
BENCHMARK(BM_ColouringPass60)->Unit(benchmark::kMicrosecond);

void BM_CaretMove1M(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    if (!host) {
        state.SkipWithError("no host");
        return;
    }
    // An editor language: the notification then leaves the colouring out.
    host->Sci(View::Main, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(CreateLexer("cpp")));
    host->Pump();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lines(1, kLines - 2);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    for (auto _ : state) {
        const int line = lines(random);
        const auto position = host->Sci(View::Main, SCI_POSITIONFROMLINE, line, 0);
        host->Sci(View::Main, SCI_GOTOPOS, position, 0);
        // The notification that finds the caret on a new line. The editor
        // sends its own when it next paints: pumping before this one would
        // let that one do the work and leave this one nothing to do.
        LARGE_INTEGER start{}, end{};
        QueryPerformanceCounter(&start);
        host->Notify(SCN_UPDATEUI, host->MainEditor());
        QueryPerformanceCounter(&end);
        // Timed by hand: under Wine the benchmark's own pause and resume
        // read the process clocks through the wineserver, which costs more
        // than what is measured here.
        state.SetIterationTime(static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart);
        host->Pump();  // as the editor between two moves: the move's posted work is done
    }
    host->Sci(View::Main, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(CreateLexer("null")));
}
BENCHMARK(BM_CaretMove1M)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StandInHost* host = PlottedHost())
        host->Exit();
    return 0;
}
