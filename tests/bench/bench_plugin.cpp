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
//                       editor's own caret move is not timed; under 0.2 ms)

#include "testhost/StandInHost.h"

#include <ILexer.h>
#include <Lexilla.h>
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

constexpr UINT SCI_GOTOPOS = 2025;
constexpr UINT SCI_POSITIONFROMLINE = 2167;
constexpr UINT SCI_LINESONSCREEN = 2370;
constexpr UINT SCI_TEXTHEIGHT = 2279;
constexpr UINT SCI_SETFIRSTVISIBLELINE = 2613;
constexpr UINT SCI_SETILEXER = 4033;
constexpr UINT SCN_UPDATEUI = 2007;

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
        if (!h->Start(options)) {
            std::fprintf(stderr, "the stand-in host did not start\n");
            return static_cast<StandInHost*>(nullptr);
        }
        {
            LARGE_INTEGER f, a, b;
            QueryPerformanceFrequency(&f);
            QueryPerformanceCounter(&a);
            for (int i = 0; i < 1000; i++)
                SendMessageW(h->MainEditor(), 2006, 0, 0);
            QueryPerformanceCounter(&b);
            std::fprintf(stderr, "before plot: %.3f us per SCI_GETLENGTH\n", (b.QuadPart - a.QuadPart) * 1e6 / f.QuadPart / 1000);
            h->Sci(View::Main, 4033, 0, reinterpret_cast<LPARAM>(CreateLexer("cpp")));
            QueryPerformanceCounter(&a);
            for (int i = 0; i < 1000; i++)
                SendMessageW(h->MainEditor(), 2006, 0, 0);
            QueryPerformanceCounter(&b);
            std::fprintf(stderr, "cpp lexer: %.3f us per SCI_GETLENGTH\n", (b.QuadPart - a.QuadPart) * 1e6 / f.QuadPart / 1000);
            h->Sci(View::Main, 4033, 0, reinterpret_cast<LPARAM>(CreateLexer("null")));
            HWND raw = CreateWindowExW(0, L"Scintilla", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, h->Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
            QueryPerformanceCounter(&a);
            for (int i = 0; i < 1000; i++)
                SendMessageW(raw, 2006, 0, 0);
            QueryPerformanceCounter(&b);
            std::fprintf(stderr, "raw empty scintilla: %.3f us per SCI_GETLENGTH\n", (b.QuadPart - a.QuadPart) * 1e6 / f.QuadPart / 1000);
            HWND other = h->Editor(View::Second);
            QueryPerformanceCounter(&a);
            for (int i = 0; i < 1000; i++)
                SendMessageW(other, 2006, 0, 0);
            QueryPerformanceCounter(&b);
            std::fprintf(stderr, "second view: %.3f us per SCI_GETLENGTH\n", (b.QuadPart - a.QuadPart) * 1e6 / f.QuadPart / 1000);
            DestroyWindow(raw);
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
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lines(1, kLines - 2);
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int line = lines(random);
        const auto position = host->Sci(View::Main, SCI_POSITIONFROMLINE, line, 0);
        host->Sci(View::Main, SCI_GOTOPOS, position, 0);
        if (++moves % 256 == 0)
            host->Pump();
        state.ResumeTiming();
        // What the editor's notification of the move costs the plug-in.
        host->Notify(SCN_UPDATEUI, host->MainEditor());
    }
    host->Sci(View::Main, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(CreateLexer("null")));
}
BENCHMARK(BM_CaretMove1M)->Unit(benchmark::kMicrosecond);

void BM_Path(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    static std::vector<wchar_t> buffer(32768);
    for (auto _ : state)
        SendMessageW(host->Window(), 4025, 32767, reinterpret_cast<LPARAM>(buffer.data()));
}
BENCHMARK(BM_Path)->Unit(benchmark::kMicrosecond);
void BM_SciLength(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    for (auto _ : state)
        SendMessageW(host->MainEditor(), 2006, 0, 0);
}
BENCHMARK(BM_SciLength)->Unit(benchmark::kMicrosecond);
void BM_SciStyleSetFore(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    for (auto _ : state)
        SendMessageW(host->MainEditor(), 2051, 55, 0xFF0000);
}
BENCHMARK(BM_SciStyleSetFore)->Unit(benchmark::kMicrosecond);
void BM_SciStartStyling(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    for (auto _ : state) {
        SendMessageW(host->MainEditor(), 2032, 100, 0);
        SendMessageW(host->MainEditor(), 2033, 5, 55);
    }
}
BENCHMARK(BM_SciStartStyling)->Unit(benchmark::kMicrosecond);
void BM_NotifyOther(benchmark::State& state) {
    StandInHost* host = PlottedHost();
    for (auto _ : state)
        host->Notify(2008, host->MainEditor());
}
BENCHMARK(BM_NotifyOther)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StandInHost* host = PlottedHost())
        host->Exit();
    return 0;
}
