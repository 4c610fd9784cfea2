// Speed of the main window's own work on the programs users open: a
// million-line file read, decoded and joined with CR LF (dropped files and
// Import), and the property grid's rows of one move (each playback tick).

#include "forms/MoveProperties.h"
#include "forms/SettingsFile.h"
#include "forms/TextCodec.h"

#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>

namespace {

constexpr int kLines = 1000000;

// A UTF-8 program with LF line ends and a non-ASCII comment now and then.
const std::wstring& ProgramFile() {
    static const std::wstring path = [] {
        std::string bytes = "G0 X0 Y0 Z5\n";
        bytes.reserve(static_cast<size_t>(kLines) * 26);
        for (int i = 1; i < kLines; i++) {
            bytes += "G1 X" + std::to_string(i % 1000) + " Y" + std::to_string((i / 1000) % 1000) + " F1000\n";
            if (i % 1000 == 0)
                bytes += "(Gr\xC3\xB6\xC3\x9F"
                         "e)\n";
        }
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring file = std::wstring(temp) + L"tarvimo-bench-forms.nc";
        TarvimoViewForm::WriteFileReplacing(file, bytes);
        return file;
    }();
    return path;
}

void BM_ReadMillionLineProgramFile(benchmark::State& state) {
    const std::wstring& path = ProgramFile();
    size_t chars = 0;
    for (auto _ : state) {
        std::string bytes;
        TarvimoViewForm::ReadFileBytes(path, bytes);
        const std::wstring text = TarvimoViewForm::JoinLinesCrLf(TarvimoViewForm::DecodeText(bytes));
        chars = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_ReadMillionLineProgramFile)->Unit(benchmark::kMillisecond);

void BM_PropertyRowsOfAnArc(benchmark::State& state) {
    Tarvimo::ncMove move;
    move.Type = Tarvimo::ncMove::MoveType::CircularCW;
    move.P0 = {1.25, -3.5, 0};
    move.P = {10.125, 4.75, -1};
    move.C = {5, 5, 0};
    move.R = 6.25;
    move.F = 1200;
    move.Line = 41;
    for (auto _ : state)
        benchmark::DoNotOptimize(TarvimoViewForm::MoveProperties(40, move));
}
BENCHMARK(BM_PropertyRowsOfAnArc);

} // namespace

BENCHMARK_MAIN();
