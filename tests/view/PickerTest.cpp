#include "view/Picker.h"

#include "tests/view/ViewTestSupport.h"
#include "view/ToolpathGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {

// Looking down Z with X to the right and Y up, one mm a pixel, the window
// 200 x 200 centred on `centre`: machine (X, Y) shows at (100 + X, 100 - Y).
Camera TopView(ncCoord centre = {}) {
    Camera c;
    c.SetViewport(200, 200);
    c.Pitch = std::numbers::pi / 2;
    c.Yaw = -std::numbers::pi / 2;
    c.Target = centre;
    c.UnitsPerPixel = 1;
    return c;
}

int PickMove(const Camera& camera, const ToolpathGeometry& g, double x, double y) {
    const PickHit hit = PickSegment(camera, g.Origin(), g.Vertices().data(), 0, g.VertexCount(), x, y, 6);
    return hit.Segment < 0 ? -1 : g.MoveOfVertex(std::size_t(hit.Segment) * 2);
}

ncCoord Off(ncCoord p, ncCoord by) {
    return {p.X + by.X, p.Y + by.Y, p.Z + by.Z};
}

} // namespace

TEST(Picker, PicksTheNearestMoveWithinTheRadiusAndNothingBeyond) {
    // Far from zero, as machine coordinates often are: floats are relative to the origin.
    for (const ncCoord base : {ncCoord{0, 0, 0}, ncCoord{250000, -120000, 900}}) {
        const std::vector<ncMove> moves{
            Line(Off({-50, 0, 0}, base), Off({50, 0, 0}, base)),
            Line(Off({0, -50, 0}, base), Off({0, 50, 0}, base)),
            Line(Off({60, 60, 0}, base), Off({70, 60, 0}, base), ncMove::MoveType::Rapid),
            Arc(Off({-40, -40, 0}, base), Off({-60, -40, 0}, base), Off({-50, -40, 0}, base), true),
        };
        ToolpathGeometry g;
        ASSERT_TRUE(g.Build(moves));
        const Camera cam = TopView(base);
        struct Case {
            double X, Y;
            int Move;
        };
        const Case cases[] = {
            {130, 103, 0},  // 3 px off the X line
            {103, 130, 1},  // 3 px off the Y line
            {104, 101, 0},  // near the crossing: the X line is nearer
            {165, 40, 2},   // a rapid
            {50, 130, 3},   // top of the arc, (-50, -30)
            {130, 107, -1}, // 7 px off: empty space
            {190, 190, -1},
        };
        for (const Case& c : cases)
            EXPECT_EQ(PickMove(cam, g, c.X, c.Y), c.Move) << "at " << c.X << "," << c.Y << " base " << base.X;
    }
}

TEST(Picker, OfStackedMovesPicksTheOneOnTop) {
    // Seen from above, the higher of two passes is the one drawn on top.
    for (bool upperFirst : {false, true}) {
        const ncMove lower = Line({-50, 20, -5}, {50, 20, -5});
        const ncMove upper = Line({-50, 20, 10}, {50, 20, 10});
        const std::vector<ncMove> moves = upperFirst ? std::vector{upper, lower} : std::vector{lower, upper};
        ToolpathGeometry g;
        ASSERT_TRUE(g.Build(moves));
        EXPECT_EQ(PickMove(TopView(), g, 120, 81), upperFirst ? 0 : 1);
    }
}

TEST(Picker, NoSegmentsPicksNothing) {
    ToolpathGeometry g;
    ASSERT_TRUE(g.Build({}));
    EXPECT_EQ(PickMove(TopView(), g, 100, 100), -1);
    const float one[] = {0, 0, 0};
    EXPECT_EQ(PickSegment(TopView(), {}, one, 0, 1, 100, 100, 6).Segment, -1);
}
