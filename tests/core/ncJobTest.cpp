/*
 * Runs jobs over short hand-written programs and long generated ones and checks what they leave
 * behind. A job is built from a text, a machine and a tool list; Process then fills its moves,
 * tools and state, which are read once Process has returned or its thread is joined. SampleProgram
 * makes the long texts, so the line count asked for also gives the zero-based last line, lines -
 * 1. Runs cut short share one check of the moves they keep.
 */
#include "core/ncJob.h"

#include "tests/core/ncSampleProgram.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using Tarvimo::ncJob;
using Tarvimo::ncMachine;
using Tarvimo::ncMove;
using Tarvimo::ncProgressArgs;
using Tarvimo::ncTool;

namespace {

// Spells CR and LF as visible \r and \n, so a failed comparison shows which line ends differ.
// Other units are cut to one char, enough for the ASCII texts used here.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s)
        out += c == u'\r' ? "\\r" : c == u'\n' ? "\\n" : std::string(1, static_cast<char>(c));
    return out;
}

TEST(ncJobTest, EveryLineEndBecomesCrLf) {
    // CR LF is one end but LF CR is two. In "\r\r\n\n" the first CR stands alone, the second pairs
    // with the LF after it and the last LF stands alone, so three ends come out.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"", u""},
        {u"G0", u"G0"},
        {u"a\rb\nc\r\nd", u"a\r\nb\r\nc\r\nd"},
        {u"\r\r\n\n", u"\r\n\r\n\r\n"},
        {u"\n\r", u"\r\n\r\n"},
        {u"x\r", u"x\r\n"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Narrow(ncJob::NormaliseLineEnds(text)), Narrow(expected)) << Narrow(text);
        // The constructor already stores the normalised text, before Process is called.
        EXPECT_EQ(Narrow(ncJob(text, ncMachine::Default(), {}).Text), Narrow(expected)) << Narrow(text);
    }
}

TEST(ncJobTest, LinesCountTheSameWhateverTheLineEnds) {
    for (const std::u16string program : {u"G0 X1\nG0 X2\rG0 X3\r\n\nG0 X4", u"G0 X1\r\nG0 X2\r\nG0 X3\r\n\r\nG0 X4"}) {
        ncJob job(program, ncMachine::Default(), {});
        job.Process();
        ASSERT_EQ(job.MoveList.size(), 4u);
        EXPECT_EQ(job.MoveList[2].Line, 2);
        EXPECT_EQ(job.MoveList[3].Line, 4);
    }
}

TEST(ncJobTest, FirstMoveOfLineFindsTheLinesFirstMoveOrNone) {
    ncJob job(u"(HEADER)\r\nG0 X0 Y0 Z0\r\n\r\nG1 X1\r\nX2\r\n(COMMENT)\r\nX3", ncMachine::Default(), {});
    job.Process();
    ASSERT_EQ(job.MoveList.size(), 4u);
    const std::vector<std::pair<int, int>> cases = {{0, -1}, {1, 0}, {2, -1}, {3, 1}, {4, 2}, {5, -1}, {6, 3}, {7, -1}, {-1, -1}, {-999, -1}};
    for (const auto& [line, id] : cases)
        EXPECT_EQ(job.FirstMoveOfLine(line), id) << line;
    EXPECT_EQ(job.LineOfMove(0), 1);
    EXPECT_EQ(job.LineOfMove(3), 6);
    EXPECT_EQ(job.LineOfMove(4), -1);
    EXPECT_EQ(job.LineOfMove(-1), -1);

    // An empty program ends with one placeholder move rather than an empty list, and both lookups
    // find it.
    ncJob empty(u"", ncMachine::Default(), {});
    empty.Process();
    EXPECT_EQ(empty.FirstMoveOfLine(ncMove::PlaceholderLine), 0);
    EXPECT_EQ(empty.LineOfMove(0), ncMove::PlaceholderLine);
}

TEST(ncJobTest, ToolListHoldsTheDatabaseToolsUsedInFirstUseOrder) {
    std::vector<ncTool> db(3);
    db[0].Nb = 1;
    db[1].Nb = 2;
    db[2].Nb = 3;
    // T3 comes first although the database has it last, and its second call adds no second entry.
    // Tool 2 is not called, and T7 has no database entry to list.
    ncJob job(u"T3 M6\r\nG0 X1\r\nT1 M6\r\nT7\r\nT3", ncMachine::Default(), db);
    job.Process();
    ASSERT_EQ(job.ToolList.size(), 2u);
    EXPECT_EQ(job.ToolList[0].Nb, 3);
    EXPECT_EQ(job.ToolList[1].Nb, 1);
}

// The move list is what a huge program costs: it may not keep much room it
// does not use, however many lines make no move.
TEST(ncJobTest, MoveListKeepsLittleUnusedRoom) {
    struct Case {
        const char* name;
        std::u16string block;
        std::size_t moves;  // of the block
    };
    const std::vector<Case> cases = {
        {"every line a move", u"G1 X1 Y1 F500", 1},
        {"one line in five without a move", u"G1 X1\r\nX2\r\nX3\r\nX4\r\nM8", 4},
        {"one line in three a move", u"G1 X1 Y1 F500\r\n(FINISH PASS)\r\nM8", 1},
        {"comments that hold axis letters", u"G1 X1 Y1 F500\r\n(MAX DEPTH Z-5)\r\n(NEXT: X AND Y)", 1},
        {"blank lines between the moves", u"G1 X1 Y1 F500\r\n\r\n\r\n", 1},
    };
    for (const Case& c : cases) {
        std::u16string program;
        for (int i = 0; i < 20'000; i++)
            program += c.block + u"\r\n";
        ncJob job(program, ncMachine::Default(), {});
        job.Process();
        ASSERT_EQ(job.MoveList.size(), 20'000u * c.moves) << c.name;
        // The division comes first: 20'000 moves allow 20'000 / 7 * 8 = 22'856 places, about one
        // seventh spare. Doubling from one place would reach 32'768 and fail.
        EXPECT_LE(job.MoveList.capacity(), job.MoveList.size() / 7 * 8) << c.name;
    }
}

TEST(ncJobTest, ProgressIsMonotonicAndEndsAtHundred) {
    const std::size_t lines = 100'000;
    ncJob job(Tarvimo::Testing::SampleProgram(lines), ncMachine::Default(), {});
    std::vector<int> reports;
    job.Process([&](ncProgressArgs& args) { reports.push_back(args.Percent); });
    EXPECT_EQ(job.State(), ncJob::LoadState::Completed);
    ASSERT_GE(reports.size(), lines / 5000);
    for (std::size_t i = 1; i < reports.size(); i++)
        EXPECT_LE(reports[i - 1], reports[i]);
    EXPECT_EQ(reports.back(), 100);
    // Eight of the nine lines of a generated pocket make a move, so nearly 88'900 moves stand
    // against this bound of 75'000.
    EXPECT_GT(job.MoveList.size(), lines * 3 / 4);
    EXPECT_EQ(job.MoveList.back().Line, static_cast<int>(lines) - 1);
}

// A killed job keeps the moves made so far, as a consistent list.
void ExpectConsistentPartialList(const ncJob& job, std::size_t lines) {
    ASSERT_FALSE(job.MoveList.empty());
    EXPECT_LT(job.MoveList.back().Line, static_cast<int>(lines) - 1);
    for (std::size_t i = 1; i < job.MoveList.size(); i++) {
        ASSERT_LE(job.MoveList[i - 1].Line, job.MoveList[i].Line);
        ASSERT_LE(job.MoveList[i - 1].ProgressTime, job.MoveList[i].ProgressTime);
    }
    // Progress is measured against the moves kept, so the last one stands at 100 although the run
    // stopped early.
    EXPECT_DOUBLE_EQ(job.MoveList.back().Progress, 100.0);
}

TEST(ncJobTest, KillFromAnotherThreadEndsTheRunKilled) {
    const std::size_t lines = 2'000'000;
    ncJob job(Tarvimo::Testing::SampleProgram(lines), ncMachine::Default(), {});
    std::mutex mutex;
    std::condition_variable cv;
    bool started = false;
    bool killed = false;
    std::thread worker([&] {
        job.Process([&](ncProgressArgs& args) {
            if (args.Percent < 10)
                return;
            // The receiver holds the worker here until killed is set, and the main thread sends
            // Kill only after started is set. Both flags change under the mutex and are waited for
            // by predicate, so a notification sent before the wait is not lost.
            std::unique_lock<std::mutex> lock(mutex);
            started = true;
            cv.notify_all();
            cv.wait(lock, [&] { return killed; }); // hold the run until the kill has been sent
        });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return started; });
        job.Kill();
        killed = true;
        cv.notify_all();
    }
    worker.join();
    EXPECT_EQ(job.State(), ncJob::LoadState::Killed);
    ExpectConsistentPartialList(job, lines);
}

TEST(ncJobTest, CancelFromTheProgressReceiverEndsTheRunKilled) {
    const std::size_t lines = 200'000;
    std::vector<ncTool> db(1);
    db[0].Nb = 1;
    ncJob job(Tarvimo::Testing::SampleProgram(lines), ncMachine::Default(), db);
    int lastPercent = 0;
    job.Process([&](ncProgressArgs& args) {
        lastPercent = args.Percent;
        // The first report of 50 or more asks for the end; no report of 100 may follow it.
        args.Cancel = args.Percent >= 50;
    });
    EXPECT_EQ(job.State(), ncJob::LoadState::Killed);
    EXPECT_LT(lastPercent, 100);
    ExpectConsistentPartialList(job, lines);
    ASSERT_EQ(job.ToolList.size(), 1u); // the tools of the moves it kept
    EXPECT_EQ(job.ToolList[0].Nb, 1);
}

TEST(ncJobTest, KilledBeforeProcessingGivesThePlaceholder) {
    ncJob job(u"G0 X1\r\nG0 X2", ncMachine::Default(), {});
    // The request has to outlast the start of the run: Process must not clear it.
    job.Kill();
    job.Process();
    EXPECT_EQ(job.State(), ncJob::LoadState::Killed);
    ASSERT_EQ(job.MoveList.size(), 1u);
    EXPECT_EQ(job.MoveList[0].Line, ncMove::PlaceholderLine);
}

TEST(ncJobTest, FailingProgressReceiverEndsKilledWithoutThrowing) {
    ncJob job(Tarvimo::Testing::SampleProgram(20'000), ncMachine::Default(), {});
    // Process catches what the receiver throws, ends as Killed and keeps the moves made by then.
    EXPECT_NO_THROW(job.Process([](ncProgressArgs& args) {
        if (args.Percent > 30)
            throw std::bad_alloc();
    }));
    EXPECT_EQ(job.State(), ncJob::LoadState::Killed);
    EXPECT_FALSE(job.MoveList.empty());
}

} // namespace
