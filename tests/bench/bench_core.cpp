// Speed of the core on the programs users open: processing a million-line
// program, and colouring the lines of one editor screen.

#include "core/ncJob.h"
#include "core/ncMachine.h"
#include "tests/core/ncSampleProgram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using Tarvimo::ncJob;
using Tarvimo::ncMachine;

namespace {

// UTF-8 (or plain ASCII) bytes as UTF-16; enough for NC programs.
std::u16string FromUtf8(const std::string& bytes) {
    std::u16string text;
    // UTF-16 never needs more units than UTF-8 has bytes (four bytes become two units), so one
    // allocation is enough.
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The default takes the byte itself as the code point. It serves ASCII and also a stray
        // continuation byte: 0xB0 on its own becomes U+00B0.
        unsigned cp = c;
        std::size_t len = 1;
        // The lead byte is tested from the longest form down, since each test is only a lower
        // bound. The index checks keep the reads inside the string; continuation bytes are masked,
        // not validated.
        if (c >= 0xF0 && i + 3 < bytes.size()) {
            cp = ((c & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) | ((bytes[i + 2] & 0x3Fu) << 6) | (bytes[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < bytes.size()) {
            // For example E2 82 AC gives 0x2000 + 0x80 + 0x2C = U+20AC.
            cp = ((c & 0x0Fu) << 12) | ((bytes[i + 1] & 0x3Fu) << 6) | (bytes[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < bytes.size()) {
            cp = ((c & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu);
            len = 2;
        }
        if (cp >= 0x10000) {
            // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // bits give D83D and lower ten bits DE00.
            cp -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (cp >> 10));
            text += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            text += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return text;
}

// The program of TARVIMO_BENCH_PROGRAM when it names a readable file, else a
// generated one of a million lines.
const std::u16string& BenchProgram() {
    // The lambda runs once, on the first call; later calls return the same string, so reading or
    // generating is not repeated.
    static const std::u16string program = [] {
        // An empty variable counts as unset. An unreadable path is reported on stderr and falls
        // through to the generated program.
        if (const char* path = std::getenv("TARVIMO_BENCH_PROGRAM"); path && *path) {
            std::ifstream file(path, std::ios::binary);
            if (file) {
                std::fprintf(stderr, "bench_core: processing %s\n", path);
                return ncJob::NormaliseLineEnds(FromUtf8(std::string(std::istreambuf_iterator<char>(file), {})));
            }
            std::fprintf(stderr, "bench_core: cannot read %s, using the generated program\n", path);
        }
        return Tarvimo::Testing::SampleProgram(1'000'000);
    }();
    return program;
}

void BM_Process1M(benchmark::State& state) {
    const std::u16string& program = BenchProgram();
    const ncMachine machine = ncMachine::Default();
    // The added one counts the last line, which has no newline after it: "a\nb" has one newline
    // and two lines.
    const double lines = static_cast<double>(std::count(program.begin(), program.end(), u'\n') + 1);
    double bytesPerMove = 0.0;
    double moves = 0.0;
    for (auto _ : state) {
        // Each iteration needs a fresh job, because Process fills the job's own MoveList.
        // Constructing it is kept out of the measured time.
        state.PauseTiming();
        ncJob job(program, machine, {});
        state.ResumeTiming();
        job.Process();
        // Makes the result count as used, so the optimiser cannot drop the work that produced it.
        benchmark::DoNotOptimize(job.MoveList.data());
        state.PauseTiming();
        moves = static_cast<double>(job.MoveList.size());
        // Uses capacity rather than size, so the vector's spare room is included: 100 moves in
        // room for 150 cost one and a half times the size of an ncMove each.
        bytesPerMove = static_cast<double>(job.MoveList.capacity() * sizeof(Tarvimo::ncMove)) / moves;
        state.ResumeTiming();
    }
    // kIsRate divides by the elapsed time, so the value must be the lines of all iterations
    // together: three runs of 1,000,000 lines in 2 s report 1,500,000 per second.
    state.counters["lines_per_s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_move"] = bytesPerMove;
    state.counters["moves"] = moves;
}
BENCHMARK(BM_Process1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sixty lines of about 80 characters, as one editor screen shows them.
std::vector<std::u16string> ScreenLines() {
    std::vector<std::u16string> lines;
    char buf[128];
    for (int i = 0; i < 60; i++) {
        // Four line shapes take turns, fifteen of each, mixing arcs, rapids, tool changes and both
        // comment forms, so no single pattern dominates the colouring time.
        switch (i % 4) {
        case 0:
            std::snprintf(buf, sizeof buf, "N%d G01 X%.3f Y%.3f Z-1.500 F1200. S12000 M08 (FINISH PASS %d)", 1000 + i * 10,
                          12.5 + i, -45.678 + i, i);
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "N%d G02 X%.3f Y%.3f I12.345 J-6.789 F800. ; CLIMB CUT ON CONTOUR", 1000 + i * 10,
                          112.5 - i, 45.678 - i);
            break;
        case 2:
            std::snprintf(buf, sizeof buf, "N%d G03 X%.4f Y%.4f Z%.4f R25.4 F650. (HELICAL ENTRY TO DEPTH)", 1000 + i * 10,
                          0.5 * i, -0.25 * i, -0.1 * i);
            break;
        default:
            // The last line, i = 59, reads N1590 with X-590.000, Y442.500 and T19; the remainder
            // keeps the tool number within two digits.
            std::snprintf(buf, sizeof buf, "N%d G00 G90 G54 X%.3f Y%.3f Z25. T%02d M06 (TOOL CHANGE DRILL 8.5)", 1000 + i * 10,
                          -10.0 * i, 7.5 * i, i % 20);
            break;
        }
        const std::string s(buf);
        // Widens char by char, which is correct only while the formats above stay pure ASCII.
        lines.emplace_back(s.begin(), s.end());
    }
    return lines;
}

void BM_LineStyleTable60(benchmark::State& state) {
    const ncMachine machine = ncMachine::Default();
    const std::vector<std::u16string> lines = ScreenLines();
    double characters = 0.0;
    for (const auto& line : lines)
        characters += static_cast<double>(line.size());
    machine.Lexer.GetLineStyleTable(lines[0]); // compile the patterns outside the timing
    for (auto _ : state) {
        for (const auto& line : lines)
            benchmark::DoNotOptimize(machine.Lexer.GetLineStyleTable(line));
    }
    state.counters["chars_per_line"] = characters / static_cast<double>(lines.size());
}
// One iteration colours all sixty lines, so the reported time is for a whole screen; divide by 60
// for a single line.
BENCHMARK(BM_LineStyleTable60)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
