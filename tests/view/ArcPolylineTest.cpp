#include "view/ArcPolyline.h"

#include "core/ncFcts.h"
#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {

constexpr double kPi = std::numbers::pi;

// Machine coordinates of a point given in a plane's own frame: the plane's
// first axis, its second axis and its normal (G17: X Y Z, G18: Z X Y, G19: Y Z X).
ncCoord FromPlane(ncMove::Plane plane, double u, double v, double w) {
    switch (plane) {
    case ncMove::Plane::XZ:
        return {v, w, u};
    case ncMove::Plane::YZ:
        return {w, u, v};
    default:
        return {u, v, w};
    }
}

double Distance(const ncCoord& a, const ncCoord& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

double DistanceToSegment(const ncCoord& p, const ncCoord& a, const ncCoord& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
    const double len2 = dx * dx + dy * dy + dz * dz;
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy + (p.Z - a.Z) * dz) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Distance(p, {a.X + t * dx, a.Y + t * dy, a.Z + t * dz});
}

std::vector<ncCoord> Polyline(const ncMove& move) {
    std::vector<ncCoord> points{move.P0};
    ForEachPathPoint(move, [&](const ncCoord& p) { points.push_back(p); });
    return points;
}

double DistanceToPolyline(const ncCoord& p, const std::vector<ncCoord>& line) {
    double best = HUGE_VAL;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

struct ArcCase {
    double Radius;
    double SweepDegrees; // positive: counter-clockwise about the plane's normal
    ncMove::Plane Plane;
    double Rise; // helix: change along the normal
};

// The worst distance from the true arc (sampled finely) to the polyline.
double WorstDeviation(const ArcCase& c, std::size_t* segments = nullptr) {
    const ncCoord centre{12.5, -40, 7};
    const double a0 = 0.3, sweep = c.SweepDegrees * kPi / 180;
    auto onArc = [&](double t) {
        const ncCoord local =
            FromPlane(c.Plane, c.Radius * std::cos(a0 + sweep * t), c.Radius * std::sin(a0 + sweep * t), c.Rise * t);
        return ncCoord{centre.X + local.X, centre.Y + local.Y, centre.Z + local.Z};
    };
    const ncMove move = Arc(onArc(0), onArc(1), centre, sweep > 0, c.Plane);
    const std::vector<ncCoord> line = Polyline(move);
    if (segments)
        *segments = line.size() - 1;
    double worst = 0;
    for (int i = 0; i <= 4000; ++i)
        worst = std::max(worst, DistanceToPolyline(onArc(i / 4000.0), line));
    return worst;
}

} // namespace

TEST(ArcPolyline, StaysWithinChordToleranceOfTheTrueArc) {
    const ncMove::Plane planes[] = {ncMove::Plane::XY, ncMove::Plane::XZ, ncMove::Plane::YZ};
    for (double radius : {0.02, 0.4, 1.0, 10.0, 250.0, 8000.0})
        for (double sweep : {5.0, 90.0, -90.0, 180.0, -270.0, 359.0, 360.0, -360.0})
            for (ncMove::Plane plane : planes) {
                const ArcCase c{radius, sweep, plane, 0};
                std::size_t segments = 0;
                const double worst = WorstDeviation(c, &segments);
                EXPECT_LE(worst, ChordTolerance(radius) * 1.0001)
                    << "r=" << radius << " sweep=" << sweep << " plane=" << int(plane) << " segments=" << segments;
            }
}

TEST(ArcPolyline, HelixStaysWithinChordTolerance) {
    for (const ArcCase& c : {ArcCase{5, 360, ncMove::Plane::XY, -3}, ArcCase{20, -720 / 2.0, ncMove::Plane::XZ, 8},
                             ArcCase{0.5, 270, ncMove::Plane::YZ, 2}})
        EXPECT_LE(WorstDeviation(c), ChordTolerance(c.Radius) * 1.0001) << "r=" << c.Radius;
}

TEST(ArcPolyline, SegmentsGrowWithRadiusUntilTheRelativeToleranceHolds) {
    // Tiny arcs: the absolute floor of 0.001 mm needs fewer segments.
    EXPECT_LE(ChordSegments(0.002, 2 * kPi), 4);
    const int medium = ChordSegments(10, 2 * kPi);
    EXPECT_LT(ChordSegments(0.01, 2 * kPi), medium);
    EXPECT_GE(medium, 40);
    EXPECT_LE(medium, 60);
    // Above the floor the tolerance scales with the radius: the same count.
    EXPECT_EQ(ChordSegments(1000, 2 * kPi), medium);
    EXPECT_EQ(ChordSegments(10, kPi / 2), (medium + 3) / 4);
}

TEST(ArcPolyline, FullCircleWhenStartAndEndMeet) {
    const ncMove ccw = Arc({10, 0, 0}, {10, 0, 0}, {0, 0, 0}, true);
    EXPECT_NEAR(SweepOf(ccw).Sweep, 2 * kPi, 1e-12);
    const ncMove cw = Arc({10, 0, 0}, {10, 0, 0}, {0, 0, 0}, false);
    EXPECT_NEAR(SweepOf(cw).Sweep, -2 * kPi, 1e-12);
}

TEST(ArcPolyline, DegenerateArcIsDrawnAsItsEndPoint) {
    const ncMove zero = Arc({1, 1, 0}, {1, 1, 5}, {1, 1, 0}, true);
    EXPECT_FALSE(SweepOf(zero).Valid);
    const std::vector<ncCoord> line = Polyline(zero);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[1], zero.P);
    ncMove nan = Arc({0, 0, 0}, {1, 0, 0}, {NAN, 0, 0}, true);
    EXPECT_EQ(Polyline(nan).size(), 2u);
}

TEST(ArcPolyline, VerticesFollowThePathThatTheToolTakes) {
    // The tool is placed with ncFcts::PointAt: the drawn arc must be that arc.
    const ncMove moves[] = {
        Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, true),
        Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false),
        Arc({0, 0, 10}, {10, 0, 0}, {0, 0, 0}, true, ncMove::Plane::XZ),
        Arc({0, 10, 0}, {0, 0, 10}, {0, 0, 0}, false, ncMove::Plane::YZ),
        Arc({5, 0, 0}, {5, 0, -4}, {0, 0, 0}, true), // helix, one turn
        // Ends a rounding error apart, on either side of the start: full turns.
        Arc({10, 0, 0}, {10, 1e-7, 0}, {0, 0, 0}, true),
        Arc({10, 0, 0}, {10, -1e-7, 0}, {0, 0, 0}, true),
        Arc({10, 0, 0}, {10, -1e-7, 0}, {0, 0, 0}, false),
    };
    for (const ncMove& m : moves) {
        const std::vector<ncCoord> line = Polyline(m);
        const std::size_t n = line.size() - 1;
        ASSERT_GT(n, 1u);
        for (std::size_t i = 0; i <= n; ++i)
            EXPECT_LT(Distance(line[i], ncFcts::PointAt(m, double(i) / n)), 1e-9) << "vertex " << i;
    }
}
