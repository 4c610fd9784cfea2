/*
 * Works out points along a move and the share of the run done after it, keeping no state between
 * calls. For an arc, PointAt takes both ends relative to the centre, turns them into plane axes,
 * advances the angle by a part of ArcSweep, then goes back through FromPlane. ComputeProgress
 * stands apart and needs the running times already filled in.
 */
#include "core/ncFcts.h"

#include <cmath>
#include <numbers>

namespace Tarvimo::ncFcts {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

ncCoord Minus(const ncCoord& a, const ncCoord& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

} // namespace

ncCoord ToPlane(const ncCoord& p, ncMove::Plane plane) {
    switch (plane) {
    case ncMove::Plane::XZ:
        return {p.Z, p.X, p.Y};
    case ncMove::Plane::YZ:
        return {p.Y, p.Z, p.X};
    default:
        return p;
    }
}

// Undoes ToPlane: for XZ, (X, Y, Z) = (1, 2, 3) becomes (3, 1, 2) there and (1, 2, 3) again here.
ncCoord FromPlane(const ncCoord& uvw, ncMove::Plane plane) {
    switch (plane) {
    case ncMove::Plane::XZ:
        return {uvw.Y, uvw.Z, uvw.X};
    case ncMove::Plane::YZ:
        return {uvw.Z, uvw.X, uvw.Y};
    default:
        return uvw;
    }
}

double ArcSweep(const ncMove& move) {
    const bool ccw = move.Type == ncMove::MoveType::CircularCCW;
    const ncCoord s = ToPlane(Minus(move.P0, move.C), move.WorkPlane);
    const ncCoord e = ToPlane(Minus(move.P, move.C), move.WorkPlane);
    const double du = e.X - s.X, dv = e.Y - s.Y;
    // Height is left out, so a one-turn helix also counts as a full turn.
    if (du * du + dv * dv < kSamePointTolerance * kSamePointTolerance)
        return ccw ? kTwoPi : -kTwoPi;
    // The difference of two atan2 angles may have the wrong sign for the direction; one turn
    // corrects it. Counter-clockwise from 90 to 0 degrees gives -90, hence 270.
    double sweep = std::atan2(e.Y, e.X) - std::atan2(s.Y, s.X);
    if (ccw && sweep <= 0.0)
        sweep += kTwoPi;
    else if (!ccw && sweep >= 0.0)
        sweep -= kTwoPi;
    return sweep;
}

ncCoord PointAt(const ncMove& move, double fraction) {
    if (!(fraction > 0.0))
        return move.P0; // also for NaN
    if (fraction >= 1.0)
        return move.P;
    if (!move.IsArc()) {
        return {move.P0.X + (move.P.X - move.P0.X) * fraction, move.P0.Y + (move.P.Y - move.P0.Y) * fraction,
                move.P0.Z + (move.P.Z - move.P0.Z) * fraction};
    }
    // Radius and height go linearly from start to end, so that the point
    // meets both ends exactly even when the centre is slightly off.
    const ncCoord s = ToPlane(Minus(move.P0, move.C), move.WorkPlane);
    const ncCoord e = ToPlane(Minus(move.P, move.C), move.WorkPlane);
    const double r0 = std::hypot(s.X, s.Y);
    const double r1 = std::hypot(e.X, e.Y);
    const double angle = std::atan2(s.Y, s.X) + ArcSweep(move) * fraction;
    const double r = r0 + (r1 - r0) * fraction;
    const ncCoord local{r * std::cos(angle), r * std::sin(angle), s.Z + (e.Z - s.Z) * fraction};
    const ncCoord p = FromPlane(local, move.WorkPlane);
    return {move.C.X + p.X, move.C.Y + p.Y, move.C.Z + p.Z};
}

void ComputeProgress(std::vector<ncMove>& moves) {
    if (moves.empty())
        return;
    // Times are cumulative, so the last one is the total.
    const double total = moves.back().ProgressTime;
    const double count = static_cast<double>(moves.size());
    for (std::size_t i = 0; i < moves.size(); i++) {
        moves[i].Progress = total > 0.0 ? 100.0 * moves[i].ProgressTime / total : 100.0 * static_cast<double>(i + 1) / count;
    }
    // Pins the end to exactly 100, whatever the division rounded to.
    moves.back().Progress = 100.0;
}

} // namespace Tarvimo::ncFcts
