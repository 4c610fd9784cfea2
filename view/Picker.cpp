/*
 * Finds the line segment under the cursor. Vertices are turned into pixels relative to the cursor,
 * per-axis tests drop segments that are clearly too far, and the rest get an exact distance. Near
 * ties go to the segment closer to the viewer.
 */
#include "view/Picker.h"

#include <algorithm>
#include <cmath>

namespace Tarvimo::View {

namespace {
constexpr double kTieDistance = 0.5;
}

// xyz holds vertex pairs relative to origin. first and count are in vertices; first should be
// even, as first / 2 becomes the segment index. An odd last vertex is ignored.
PickHit PickSegment(const Camera& camera, const ncCoord& origin, const float* xyz, std::size_t first, std::size_t count,
                    double x, double y, double radius) {
    PickHit hit;
    if (!xyz || count < 2 || !(radius > 0))
        return hit;
    // Screen position relative to the cursor: s = A v + o, in pixels.
    const ncCoord r = camera.Right(), u = camera.Up(), t = camera.Toward();
    const double upp = camera.UnitsPerPixel;
    const ScreenPoint o = camera.Project(origin);
    const float rx = float(r.X / upp), ry = float(r.Y / upp), rz = float(r.Z / upp);
    const float ux = float(-u.X / upp), uy = float(-u.Y / upp), uz = float(-u.Z / upp);
    const float ox = float(o.X - x), oy = float(o.Y - y);
    const float rad = float(radius);

    double bestDepth = 0;
    const float* v = xyz + first * 3;
    const std::size_t segments = count / 2;
    for (std::size_t i = 0; i < segments; ++i, v += 6) {
        const float ax = rx * v[0] + ry * v[1] + rz * v[2] + ox;
        const float bx = rx * v[3] + ry * v[4] + rz * v[5] + ox;
        if ((ax > rad && bx > rad) || (ax < -rad && bx < -rad))
            continue;
        const float ay = ux * v[0] + uy * v[1] + uz * v[2] + oy;
        const float by = ux * v[3] + uy * v[4] + uz * v[5] + oy;
        if ((ay > rad && by > rad) || (ay < -rad && by < -rad))
            continue;
        // Distance from the cursor (the origin here) to segment a-b.
        const double dx = double(bx) - ax, dy = double(by) - ay;
        const double len2 = dx * dx + dy * dy;
        // For a (-3,4) and b (3,4), f = 18 / 36 = 0.5 and the distance is 4. A zero-length segment
        // is measured at a.
        double f = len2 > 0 ? -(ax * dx + ay * dy) / len2 : 0;
        f = std::clamp(f, 0.0, 1.0);
        const double px = ax + f * dx, py = ay + f * dy;
        const double d = std::sqrt(px * px + py * py);
        if (d > radius)
            continue;
        // Leaves out the origin's own depth, which is the same for each segment and cannot change
        // their order.
        const double depth =
            (1 - f) * (t.X * v[0] + t.Y * v[1] + t.Z * v[2]) + f * (t.X * v[3] + t.Y * v[4] + t.Z * v[5]);
        // With 2.0 pixels held, 1.4 wins outright, 2.4 wins only if nearer the viewer, and 2.6
        // loses.
        const bool better = hit.Segment < 0 || d < hit.Distance - kTieDistance ||
                            (d <= hit.Distance + kTieDistance && depth > bestDepth);
        if (better) {
            hit.Segment = (long long)(first / 2 + i);
            hit.Distance = d;
            bestDepth = depth;
        }
    }
    return hit;
}

} // namespace Tarvimo::View
