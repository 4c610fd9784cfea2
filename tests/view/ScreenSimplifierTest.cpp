/*
 * Checks that ScreenSimplifier reduces a toolpath to fewer segments without visibly moving it, and
 * that the result can still be split by played moves. Build takes the geometry, a camera and a
 * tolerance in pixels; Matches then tells whether that result still suits a given view. Both
 * vertex lists are projected to pixels and compared there, because the tolerance holds on the
 * screen and not in machine units.
 */
#include "view/ScreenSimplifier.h"

#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {

Camera ViewAt(double unitsPerPixel) {
    Camera c;
    c.SetViewport(800, 600);
    c.UnitsPerPixel = unitsPerPixel;
    return c;
}

struct Pixel {
    double X, Y;
};

std::vector<Pixel> Screen(const std::vector<float>& v, const ncCoord& origin, const Camera& c) {
    std::vector<Pixel> out;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        // Vertices are floats relative to the origin, which has to be added back before
        // projecting.
        const ScreenPoint p = c.Project({v[i] + origin.X, v[i + 1] + origin.Y, v[i + 2] + origin.Z});
        out.push_back({p.X, p.Y});
    }
    return out;
}

double DistanceToSegments(const Pixel& p, const std::vector<Pixel>& pairs) {
    double best = HUGE_VAL;
    // Steps by two because the vertices are separate pairs; the gap between one pair and the next
    // is not a drawn line.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const Pixel a = pairs[i], b = pairs[i + 1];
        const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
        // A segment seen end-on can shrink to one pixel position; t = 0 then measures to that
        // point and avoids dividing by zero.
        double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
    }
    return best;
}

// A wavy path of many short moves, with a rapid in the middle.
std::vector<ncMove> Wavy(int n) {
    std::vector<ncMove> moves;
    ncCoord p{0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        const ncCoord q{i * 0.05, 3 * std::sin(i * 0.01), 0.5 * std::cos(i * 0.003)};
        // i starts at 1, so the rapid has index n / 2 - 1: 2499 for 5000 moves.
        moves.push_back(Line(p, q, i == n / 2 ? ncMove::MoveType::Rapid : ncMove::MoveType::Linear));
        p = q;
    }
    return moves;
}

} // namespace

TEST(ScreenSimplifier, StaysWithinTheToleranceOnTheScreen) {
    ToolpathGeometry g;
    ASSERT_TRUE(g.Build(Wavy(20000)));
    // One move advances 0.05 in X, which is 25 pixels at the first scale, 1 at the second and 0.05
    // at the last, where many moves can merge.
    for (double upp : {0.002, 0.05, 1.0}) {
        const Camera cam = ViewAt(upp);
        ScreenSimplifier s;
        s.Build(g, cam, 0.4);
        EXPECT_TRUE(s.Matches(g, cam));
        EXPECT_LE(s.VertexCount(), g.VertexCount());
        const auto original = Screen(g.Vertices(), g.Origin(), cam);
        const auto simple = Screen(s.Vertices(), g.Origin(), cam);
        // 0.4 pixels, give or take the rounding of floats far from the origin.
        for (std::size_t i = 0; i < original.size(); i += 7)
            ASSERT_LE(DistanceToSegments(original[i], simple), 0.42) << "upp " << upp << " vertex " << i;
        if (upp == 1.0) {
            EXPECT_LT(s.VertexCount(), g.VertexCount() / 20); // seen from afar: far fewer
        }
    }
}

TEST(ScreenSimplifier, PlayedRangesFollowTheMoves) {
    ToolpathGeometry g;
    ASSERT_TRUE(g.Build(Wavy(5000)));
    const Camera cam = ViewAt(0.5);
    ScreenSimplifier s;
    s.Build(g, cam, 0.4);
    // Holds one move index per segment, hence v / 2 below. A merged segment counts as played or
    // not by the first move it covers.
    const auto& first = s.FirstMoves();
    for (std::size_t cut :
         {std::size_t(0), std::size_t(1), std::size_t(1000), std::size_t(2500), std::size_t(2501), std::size_t(5000)})
        for (auto r : {ToolpathGeometry::Feed, ToolpathGeometry::Rapid}) {
            const VertexRange played = s.PlayedRange(r, cut), rest = s.UnplayedRange(r, cut);
            // The two ranges must split the region without loss, also at cut 0 (nothing played)
            // and 5000 (everything played).
            EXPECT_EQ(played.Count + rest.Count, s.RegionRange(r).Count);
            for (std::uint32_t v = played.First; v < played.First + played.Count; v += 2)
                EXPECT_LT(first[v / 2], cut);
            for (std::uint32_t v = rest.First; v < rest.First + rest.Count; v += 2)
                EXPECT_GE(first[v / 2], cut);
        }
    // The rapid is a region of its own and keeps its move.
    ASSERT_EQ(s.RegionRange(ToolpathGeometry::Rapid).Count, 2u);
    EXPECT_EQ(first[s.RegionRange(ToolpathGeometry::Rapid).First / 2], 2499u);
    // Turning the view makes it stale; panning does not.
    Camera panned = cam;
    panned.Pan(40, 10);
    EXPECT_TRUE(s.Matches(g, panned));
    Camera turned = cam;
    turned.Rotate(3, 0);
    EXPECT_FALSE(s.Matches(g, turned));
}
