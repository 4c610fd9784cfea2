#pragma once

#include "ncMachine.h"
#include "ncMove.h"
#include "ncPart.h"
#include "ncTool.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvimo {

// Progress report of a run: percent done; the receiver may set Cancel.
struct ncProgressArgs {
    int Percent = 0;
    bool Cancel = false;
};

// One program and everything computed from it. A job is processed once, on
// whatever thread calls Process; its results are read only after Process
// has returned.
class ncJob {
public:
    enum class LoadState { Queued = 0, Parsing = 1, Computing = 2, Completed = 3, Killed = 4 };

    std::wstring FileName;
    std::u16string Text;              // line ends normalised to CR LF
    std::vector<ncMove> MoveList;
    std::vector<ncTool> ToolList;     // tools the program uses, from the tool database
    std::vector<ncPart> PartList;
    ncMachine Machine;                // copy of the machine the job was made with

    ncJob(std::u16string text, ncMachine machine, std::vector<ncTool> toolDb);

    LoadState State() const { return state_.load(); }

    // Request cancellation: the run ends Killed at its next poll.
    void Kill();

    // Parse and interpret Text into MoveList (and the rest), reporting progress.
    // Polls the kill flag and the progress receiver's Cancel at least every few
    // thousand lines. Never throws. Ends in Completed or Killed. A program
    // without moves gets one placeholder move with Line == ncMove::PlaceholderLine.
    void Process(const std::function<void(ncProgressArgs&)>& progress = {});

    // Index of the first move of a zero-based line, or -1. O(log n) or better.
    int FirstMoveOfLine(int line) const;

    // Line of the move id, -1 when id is out of range.
    int LineOfMove(int id) const;

    // Turn every line end (CR LF, lone CR, lone LF) into CR LF.
    static std::u16string NormaliseLineEnds(std::u16string_view text);

private:
    std::atomic<LoadState> state_{LoadState::Queued};
    std::atomic<bool> kill_{false};
    std::vector<ncTool> toolDb_;
};

} // namespace Tarvimo
