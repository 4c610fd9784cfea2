#include "core/ncInterpreter.h"

#include "core/ncFcts.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Tarvimo {

namespace {

constexpr double kMmPerInch = 25.4;

// Targets beyond a thousand kilometres belong to no machine; refusing them
// keeps every length, time and total finite.
constexpr double kMaxCoordinate = 1e9;

// How far the end of an arc may lie off the circle of its start, and how much
// too small an R may be, before the arc is given up for a straight move: the
// rounding of centres and radii that CAM systems print stays well below it.
double ArcTolerance(double radius) { return 0.01 + 0.001 * radius; }

// std::hypot guards against overflow at a cost this hot path does not need:
// targets are bounded, and a centre far enough off to overflow fails the
// arc's checks all the same.
double Distance(double du, double dv) { return std::sqrt(du * du + dv * dv); }

int ToInt(double value) {
    if (!(value > INT_MIN && value < INT_MAX))
        return 0;
    return static_cast<int>(std::lround(value));
}

// G codes the least interpreter acts on, as ten times their number.
enum GCode : int {
    kG0 = 0, kG1 = 10, kG2 = 20, kG3 = 30, kG4 = 40, kG10 = 100,
    kG17 = 170, kG18 = 180, kG19 = 190, kG20 = 200, kG21 = 210,
    kG28 = 280, kG30 = 300, kG52 = 520, kG53 = 530, kG90 = 900, kG91 = 910, kG92 = 920,
    kG73 = 730, kG74 = 740, kG76 = 760, kG80 = 800, kG81 = 810, kG89 = 890,
};

bool IsDrillingCycle(int code) {
    return code == kG73 || code == kG74 || code == kG76 || (code >= kG81 && code <= kG89 && code % 10 == 0);
}

} // namespace

// The words of one line, sorted by what they do.
struct ncInterpreter::Block {
    bool hasAxis[3] = {false, false, false};   // X Y Z
    double axis[3] = {0.0, 0.0, 0.0};
    bool hasOffset[3] = {false, false, false}; // I J K
    double offset[3] = {0.0, 0.0, 0.0};
    bool hasR = false;
    double r = 0.0;
    bool hasF = false;
    double f = 0.0;
    bool hasS = false;
    double s = 0.0;
    bool hasT = false;
    int t = 0;
    bool hasMotion = false;
    ncMove::MoveType motion = ncMove::MoveType::Rapid;
    bool hasPlane = false;
    ncMove::Plane plane = ncMove::Plane::XY;
    bool hasDistance = false;
    bool absolute = true;
    bool hasUnit = false;
    bool inch = false;
    bool axesNotTarget = false;  // dwell, offsets, reference return: X Y Z are not a target
    bool hasCycle = false;       // G73 G74 G76 G81-G89 start a drilling cycle, G80 ends it
    bool cycle = false;
    bool end = false;            // M2 / M30
};

// Allocates nothing, so that a job can make one before it guards its run.
ncInterpreter::ncInterpreter(const ncMachineDef& machine) : machine_(machine) {
    state_.Position = machine.HomePosXYZ;
}

void ncInterpreter::ProcessLine(std::u16string_view line, int lineNb, std::vector<ncMove>& moves) {
    if (state_.Ended)
        return;
    if (!ncParser::ParseLine(line, words_))
        return; // a malformed word: the line is passed over, the state stays

    Block block;
    for (const ncWord& word : words_) {
        switch (word.Letter) {
        case u'X': case u'Y': case u'Z': {
            const int i = word.Letter - u'X';
            block.hasAxis[i] = true;
            block.axis[i] = word.Value;
            break;
        }
        case u'I': case u'J': case u'K': {
            const int i = word.Letter - u'I';
            block.hasOffset[i] = true;
            block.offset[i] = word.Value;
            break;
        }
        case u'R':
            block.hasR = true;
            block.r = word.Value;
            break;
        case u'F':
            block.hasF = true;
            block.f = word.Value;
            break;
        case u'S':
            block.hasS = true;
            block.s = word.Value;
            break;
        case u'T':
            block.hasT = true;
            block.t = ToInt(word.Value);
            break;
        case u'M': {
            const double m = word.Value;
            if (m == 2.0 || m == 30.0)
                block.end = true;
            break;
        }
        case u'G': {
            const double tenfold = word.Value * 10.0;
            const double rounded = std::round(tenfold);
            if (std::fabs(tenfold - rounded) > 1e-6 || rounded < 0.0 || rounded > 10000.0)
                break; // not a code of this dialect
            switch (static_cast<int>(rounded)) {
            case kG0: block.hasMotion = true; block.motion = ncMove::MoveType::Rapid; break;
            case kG1: block.hasMotion = true; block.motion = ncMove::MoveType::Linear; break;
            case kG2: block.hasMotion = true; block.motion = ncMove::MoveType::CircularCW; break;
            case kG3: block.hasMotion = true; block.motion = ncMove::MoveType::CircularCCW; break;
            case kG17: block.hasPlane = true; block.plane = ncMove::Plane::XY; break;
            case kG18: block.hasPlane = true; block.plane = ncMove::Plane::XZ; break;
            case kG19: block.hasPlane = true; block.plane = ncMove::Plane::YZ; break;
            case kG20: block.hasUnit = true; block.inch = true; break;
            case kG21: block.hasUnit = true; block.inch = false; break;
            case kG90: block.hasDistance = true; block.absolute = true; break;
            case kG91: block.hasDistance = true; block.absolute = false; break;
            case kG80:
                block.hasCycle = true;
                block.cycle = false;
                break;
            case kG4: case kG10: case kG28: case kG30: case kG52: case kG53: case kG92:
                block.axesNotTarget = true;
                break;
            default:
                if (IsDrillingCycle(static_cast<int>(rounded))) {
                    block.hasCycle = true;
                    block.cycle = true;
                }
                break; // other codes are passed over
            }
            break;
        }
        default:
            break; // N, O and words of no concern to the toolpath
        }
    }
    Execute(block, lineNb, moves);
}

void ncInterpreter::UseTool(int nb) {
    if (std::find(toolsUsed_.begin(), toolsUsed_.end(), nb) == toolsUsed_.end())
        toolsUsed_.push_back(nb);
}

void ncInterpreter::Execute(const Block& block, int lineNb, std::vector<ncMove>& moves) {
    if (block.hasPlane)
        state_.WorkPlane = block.plane;
    if (block.hasDistance)
        state_.Absolute = block.absolute;
    if (block.hasUnit)
        state_.Inch = block.inch;
    if (block.hasMotion) {
        state_.Motion = block.motion;
        state_.Cycle = false; // a motion code cancels a drilling cycle
    }
    if (block.hasCycle)
        state_.Cycle = block.cycle;
    const double unit = state_.Inch ? kMmPerInch : 1.0;
    if (block.hasF)
        state_.F = block.f * unit;
    if (block.hasS)
        state_.S = block.s;
    if (block.hasT) {
        state_.ToolNb = block.t;
        UseTool(block.t);
    }
    if (block.end)
        state_.Ended = true; // after this line's move

    if (state_.Cycle) {
        Cycle(block, lineNb, moves);
        return;
    }
    const bool arcMode = state_.Motion == ncMove::MoveType::CircularCW || state_.Motion == ncMove::MoveType::CircularCCW;
    const bool hasTarget = block.hasAxis[0] || block.hasAxis[1] || block.hasAxis[2];
    // In arc mode I J K alone describe a full circle from the current point.
    const bool centreOnly = arcMode && !block.hasR && (block.hasOffset[0] || block.hasOffset[1] || block.hasOffset[2]);
    if (!block.axesNotTarget && (hasTarget || centreOnly)) {
        const ncCoord start = state_.Position;
        const double from[3] = {start.X, start.Y, start.Z};
        double target[3] = {start.X, start.Y, start.Z};
        for (int i = 0; i < 3; i++) {
            if (block.hasAxis[i])
                target[i] = state_.Absolute ? block.axis[i] * unit : from[i] + block.axis[i] * unit;
            if (!(std::fabs(target[i]) <= kMaxCoordinate))
                return; // no machine reaches it: no move
        }
        ncMove move;
        move.Line = lineNb;
        move.P0 = start;
        move.P = {target[0], target[1], target[2]};
        move.Type = state_.Motion;
        move.WorkPlane = state_.WorkPlane;
        move.S = state_.S;
        move.ToolNb = state_.ToolNb;
        if (arcMode && !MakeArc(block, move.P, move))
            move.Type = ncMove::MoveType::Linear;
        if (!move.IsArc()) {
            move.C = {};
            move.R = 0.0;
            const double dx = move.P.X - move.P0.X, dy = move.P.Y - move.P0.Y, dz = move.P.Z - move.P0.Z;
            move.Length = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        Finish(move);
        moves.push_back(move);
        state_.Position = move.P;
    }
}

// A block of a drilling cycle is drawn as the rapid to its hole position in
// the plane: its Z and R words are the cycle's depths, not a target.
void ncInterpreter::Cycle(const Block& block, int lineNb, std::vector<ncMove>& moves) {
    if (block.axesNotTarget || !(block.hasAxis[0] || block.hasAxis[1]))
        return;
    const double unit = state_.Inch ? kMmPerInch : 1.0;
    ncMove move;
    move.Line = lineNb;
    move.P0 = state_.Position;
    move.P = state_.Position;
    double* const target[2] = {&move.P.X, &move.P.Y};
    for (int i = 0; i < 2; i++) {
        if (!block.hasAxis[i])
            continue;
        *target[i] = state_.Absolute ? block.axis[i] * unit : *target[i] + block.axis[i] * unit;
        if (!(std::fabs(*target[i]) <= kMaxCoordinate))
            return;
    }
    move.Type = ncMove::MoveType::Rapid;
    move.WorkPlane = state_.WorkPlane;
    move.S = state_.S;
    move.ToolNb = state_.ToolNb;
    move.Length = Distance(move.P.X - move.P0.X, move.P.Y - move.P0.Y);
    Finish(move);
    moves.push_back(move);
    state_.Position = move.P;
}

// Fills centre, radius and length of a circular move. False when the words
// give no sound arc (zero or inconsistent radius, R far too small, R with the
// end on the start): the move is then made straight.
bool ncInterpreter::MakeArc(const Block& block, const ncCoord& target, ncMove& move) const {
    const double unit = state_.Inch ? kMmPerInch : 1.0;
    const ncMove::Plane plane = move.WorkPlane;
    const ncCoord s = ncFcts::ToPlane(move.P0, plane);
    const ncCoord e = ncFcts::ToPlane(target, plane);
    const double du = e.X - s.X, dv = e.Y - s.Y;
    const double chord = Distance(du, dv);
    double cu = 0.0, cv = 0.0, radius = 0.0;

    if (block.hasR) {
        radius = std::fabs(block.r * unit);
        const double half = chord / 2.0;
        if (chord < ncFcts::kSamePointTolerance || radius < ncFcts::kSamePointTolerance)
            return false;
        if (radius < half) {
            if (half - radius > ArcTolerance(half))
                return false;
            radius = half; // rounding of a half circle
        }
        // The centre lies on the chord's bisector: left of the chord for a
        // counter-clockwise arc up to 180 degrees, right for a clockwise one;
        // a negative R asks for the longer arc and so the other side.
        const double h = std::sqrt(std::max(0.0, radius * radius - half * half));
        double side = move.Type == ncMove::MoveType::CircularCCW ? 1.0 : -1.0;
        if (block.r < 0.0)
            side = -side;
        cu = s.X + du / 2.0 - side * h * dv / chord;
        cv = s.Y + dv / 2.0 + side * h * du / chord;
    } else {
        // I J K: the centre relative to the start, on the plane's axes.
        const ncCoord offset = ncFcts::ToPlane({block.offset[0] * unit, block.offset[1] * unit, block.offset[2] * unit}, plane);
        cu = s.X + offset.X;
        cv = s.Y + offset.Y;
        radius = Distance(s.X - cu, s.Y - cv);
        const double endRadius = Distance(e.X - cu, e.Y - cv);
        if (radius < ncFcts::kSamePointTolerance || std::fabs(endRadius - radius) > ArcTolerance(radius))
            return false;
    }

    move.C = ncFcts::FromPlane({cu, cv, s.Z}, plane);
    move.R = radius;
    const double endRadius = Distance(e.X - cu, e.Y - cv);
    const double sweep = std::fabs(ncFcts::ArcSweep(move));
    const double meanRadius = (radius + endRadius) / 2.0;
    // A centre far beyond the chord (a huge R or I J K) leaves the angles
    // too close to tell apart: the sweep must give back the chord.
    if (std::fabs(2.0 * meanRadius * std::sin(sweep / 2.0) - chord) > ArcTolerance(chord))
        return false;
    const double around = sweep * meanRadius;
    const double along = e.Z - s.Z;
    move.Length = std::sqrt(around * around + along * along);
    return std::isfinite(move.Length);
}

void ncInterpreter::Finish(ncMove& move) {
    const bool rapid = move.Type == ncMove::MoveType::Rapid;
    const double speed = rapid ? machine_.DefaultRapidSpeed : (state_.F > 0.0 ? state_.F : machine_.DefaultFeedRate);
    move.F = rapid ? 0.0 : speed;
    move.MoveTime = speed > 0.0 ? move.Length / speed * 60.0 : 0.0;
    // A feed of next to nothing ("F0.000...1") would take longer than a
    // double holds: such a move is given no time, so that the totals and the
    // progress of every move stay finite.
    if (!std::isfinite(progressTime_ + move.MoveTime))
        move.MoveTime = 0.0;
    progressTime_ += move.MoveTime;
    progressLength_ += move.Length;
    move.ProgressTime = progressTime_;
    move.ProgressLength = progressLength_;
}

} // namespace Tarvimo
