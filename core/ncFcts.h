#pragma once

#include "ncCoord.h"
#include "ncMove.h"

namespace Tarvimo::ncFcts {

// The point at a fraction (0 = start, 1 = end) of a move, along the arc or
// helix for circular moves, along the segment otherwise.
ncCoord PointAt(const ncMove& move, double fraction);

} // namespace Tarvimo::ncFcts
