#pragma once

#include "ncCoord.h"
#include "ncMove.h"

#include <vector>

namespace Tarvimo::ncFcts {

// The point at a fraction (0 = start, 1 = end) of a move, along the arc or
// helix for circular moves, along the segment otherwise.
ncCoord PointAt(const ncMove& move, double fraction);

// Coordinates in the frame of a work plane: U and V span the plane (in the
// order that makes counter-clockwise the positive turn about W), W is the
// axis normal to it. XY: (X, Y, Z); XZ (G18): (Z, X, Y); YZ (G19): (Y, Z, X).
ncCoord ToPlane(const ncCoord& p, ncMove::Plane plane);
ncCoord FromPlane(const ncCoord& uvw, ncMove::Plane plane);

// Angle swept by a circular move in radians, positive counter-clockwise in
// its work plane: a full turn when the end meets the start in the plane.
double ArcSweep(const ncMove& move);

// In-plane distance below which two points count as the same (millimetres).
constexpr double kSamePointTolerance = 1e-6;

// Sets Progress (percent of the total time at the end of each move) from
// ProgressTime. With no time at all, progress goes by move count.
void ComputeProgress(std::vector<ncMove>& moves);

} // namespace Tarvimo::ncFcts
