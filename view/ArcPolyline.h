#pragma once

// Arcs and helices of circular moves as polylines within a chord tolerance.

#include "core/ncCoord.h"
#include "core/ncMove.h"

#include <cmath>

namespace Tarvimo::View {

// A circular move in its plane: u and v span the plane, w is the plane's
// normal (the helix axis). The radius may change linearly from start to end
// so that the polyline ends exactly at the move's target.
struct ArcSweep {
    int U = 0, V = 1, W = 2; // coordinate indices: XY (0,1,2), XZ (2,0,1), YZ (1,2,0)
    double CenterU = 0, CenterV = 0;
    double StartAngle = 0; // radians
    double Sweep = 0;      // radians, positive counter-clockwise about W
    double StartRadius = 0, EndRadius = 0;
    double StartW = 0, EndW = 0;
    bool Valid = false; // false: draw the move as a straight line
};

// The largest distance allowed between the polyline and the true arc.
double ChordTolerance(double radius);

// Segments needed to keep the sagitta of each chord within ChordTolerance.
int ChordSegments(double radius, double sweep);

ArcSweep SweepOf(const ncMove& move);

inline double CoordOf(const ncCoord& p, int axis) {
    return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

// The point at fraction t (0..1) of the sweep.
inline ncCoord SweepPoint(const ArcSweep& s, double t) {
    const double a = s.StartAngle + s.Sweep * t;
    const double r = s.StartRadius + (s.EndRadius - s.StartRadius) * t;
    double c[3];
    c[s.U] = s.CenterU + r * std::cos(a);
    c[s.V] = s.CenterV + r * std::sin(a);
    c[s.W] = s.StartW + (s.EndW - s.StartW) * t;
    return {c[0], c[1], c[2]};
}

// Calls emit(point) for every polyline vertex after the move's start point;
// the last one is the move's target. Straight moves emit only the target.
template <typename Emit>
void ForEachPathPoint(const ncMove& move, Emit&& emit) {
    if (move.IsArc()) {
        const ArcSweep s = SweepOf(move);
        if (s.Valid) {
            const int n = ChordSegments(std::max(s.StartRadius, s.EndRadius), s.Sweep);
            for (int i = 1; i < n; ++i)
                emit(SweepPoint(s, double(i) / n));
        }
    }
    emit(move.P);
}

} // namespace Tarvimo::View
