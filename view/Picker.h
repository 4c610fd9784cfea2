#pragma once

// Picking of line segments in screen space.

#include "view/Camera.h"

#include <cstddef>

namespace Tarvimo::View {

struct PickHit {
    long long Segment = -1; // index of the segment (vertices 2i and 2i+1), -1 for none
    double Distance = 0;    // pixels from the cursor
};

// The segment nearest to pixel (x, y) within radius pixels, among the
// segments of xyz (vertex pairs, three floats a vertex, relative to origin)
// from vertex `first` on for `count` vertices. Of segments about as near as
// each other (within half a pixel), the one nearer the viewer wins, as it
// is the one drawn on top.
PickHit PickSegment(const Camera& camera, const ncCoord& origin, const float* xyz, std::size_t first, std::size_t count,
                    double x, double y, double radius);

} // namespace Tarvimo::View
