#pragma once

#include "ncCoord.h"
#include "ncMachineDef.h"
#include "ncMove.h"
#include "ncParser.h"

#include <string_view>
#include <vector>

namespace Tarvimo {

// The modal state of the program between blocks, one record, as a control
// keeps it. Positions are machine millimetres whatever the program's unit.
struct ncModalState {
    ncMove::MoveType Motion = ncMove::MoveType::Rapid;  // G0 G1 G2 G3
    ncMove::Plane WorkPlane = ncMove::Plane::XY;        // G17 G18 G19
    bool Absolute = true;                               // G90 / G91
    bool Inch = false;                                  // G20 / G21
    ncCoord Position;
    double F = 0.0;                                     // mm/min; 0 until the program sets one
    double S = 0.0;
    int ToolNb = 0;
    bool Cycle = false;                                 // a drilling cycle (G81...) until G80
    bool Ended = false;                                 // M2 or M30 seen
};

// Runs an ISO (Fanuc-style) 3-axis program block by block: G0 G1 G2 G3,
// planes, absolute and incremental distances, inch and metric, F S T, and
// M2 / M30 as the end of the program; drilling cycles are drawn as the
// rapids between their holes. Each line gives at most one move,
// carrying its length, time and the running totals of both. Unknown words are
// passed over; a line with a malformed word is skipped whole.
class ncInterpreter {
public:
    explicit ncInterpreter(const ncMachineDef& machine);

    // Interprets one line (without its line end) and appends its move, if it
    // makes one, to moves. Lines after the end of the program are ignored.
    void ProcessLine(std::u16string_view line, int lineNb, std::vector<ncMove>& moves);

    const ncModalState& State() const { return state_; }

    // Tool numbers of the T words, in the order of first use.
    const std::vector<int>& ToolsUsed() const { return toolsUsed_; }

private:
    struct Block;

    void Execute(const Block& block, int lineNb, std::vector<ncMove>& moves);
    void Cycle(const Block& block, int lineNb, std::vector<ncMove>& moves);
    bool MakeArc(const Block& block, const ncCoord& target, ncMove& move) const;
    void Finish(ncMove& move);
    void UseTool(int nb);

    ncMachineDef machine_;
    ncModalState state_;
    std::vector<ncWord> words_;
    std::vector<int> toolsUsed_;
    double progressTime_ = 0.0;
    double progressLength_ = 0.0;
};

} // namespace Tarvimo
