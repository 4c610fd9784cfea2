/*
 * Checks the camera's maths through its projection: Project turns machine coordinates into window
 * pixels plus a depth, and Unproject goes back onto the plane through Target. The tests set the
 * viewport first, then change the view with Fit, ZoomAt, Pan, Rotate or Blend and look at where
 * known points land. Target, Yaw, Pitch and UnitsPerPixel are the whole state they vary.
 */
#include "view/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Tarvimo;
using namespace Tarvimo::View;

namespace {
Camera Sized(int w, int h) {
    Camera c;
    c.SetViewport(w, h);
    return c;
}
} // namespace

TEST(Camera, IsometricShowsXDownRightYUpRightAndZUp) {
    Camera c = Sized(800, 600);
    c.Target = {0, 0, 0};
    const ScreenPoint o = c.Project({0, 0, 0});
    const ScreenPoint x = c.Project({10, 0, 0});
    const ScreenPoint y = c.Project({0, 10, 0});
    const ScreenPoint z = c.Project({0, 0, 10});
    EXPECT_GT(x.X, o.X);
    EXPECT_GT(x.Y, o.Y); // screen y grows downwards
    EXPECT_GT(y.X, o.X);
    EXPECT_LT(y.Y, o.Y);
    EXPECT_NEAR(z.X, o.X, 1e-9);
    EXPECT_LT(z.Y, o.Y);
    // The viewer is at +X -Y +Z: that corner is nearest.
    EXPECT_GT(c.Project({1, -1, 1}).Depth, c.Project({-1, 1, -1}).Depth);
}

TEST(Camera, UnprojectInvertsProjectInTheTargetPlane) {
    Camera c = Sized(640, 480);
    c.Target = {100, -20, 5};
    c.Yaw = 0.7, c.Pitch = -0.3, c.UnitsPerPixel = 0.37;
    for (double x : {0.0, 123.5, 639.0})
        for (double y : {0.0, 240.0, 479.0}) {
            // A pixel has no depth of its own, so Unproject picks the point level with Target.
            // That is why the depth must come back as 0.
            const ScreenPoint p = c.Project(c.Unproject(x, y));
            EXPECT_NEAR(p.X, x, 1e-9);
            EXPECT_NEAR(p.Y, y, 1e-9);
            EXPECT_NEAR(p.Depth, 0, 1e-9);
        }
}

TEST(Camera, FitShowsTheWholeBoxCentred) {
    // An oblique view, one straight down and one from below, since the box's outline on the screen
    // differs in each.
    for (auto [yaw, pitch] : {std::pair{-0.785, 0.615}, std::pair{0.0, 1.5707963}, std::pair{2.0, -0.4}}) {
        Camera c = Sized(900, 300);
        c.Yaw = yaw, c.Pitch = pitch;
        Box3 box;
        box.Add(-250, 10, -30);
        box.Add(410, 95, 12);
        c.Fit(box);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the corner: i = 5 gives Max.X, Min.Y, Max.Z.
            const ScreenPoint p = c.Project(
                {i & 1 ? box.Max.X : box.Min.X, i & 2 ? box.Max.Y : box.Min.Y, i & 4 ? box.Max.Z : box.Min.Z});
            minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
        }
        EXPECT_GE(minX, 0);
        EXPECT_LE(maxX, 900);
        EXPECT_GE(minY, 0);
        EXPECT_LE(maxY, 300);
        EXPECT_NEAR((minX + maxX) / 2, 450, 1e-6);
        EXPECT_NEAR((minY + maxY) / 2, 150, 1e-6);
        // Fills most of the window in its tighter direction.
        EXPECT_GT(std::max((maxX - minX) / 900, (maxY - minY) / 300), 0.7);
    }
}

TEST(Camera, FitOfAPointGivesAViewOfSomeSize) {
    Camera c = Sized(500, 500);
    Box3 point;
    point.Add(3, 4, 5);
    c.Fit(point, 50);
    EXPECT_EQ(c.Target, (ncCoord{3, 4, 5}));
    // A single point has no size to derive a scale from, so the second argument sets the least
    // span: the 500 pixels must show more than 50 units.
    EXPECT_GT(c.UnitsPerPixel * 500, 50);
    const double before = c.UnitsPerPixel;
    c.Fit(Box3{}); // empty: nothing changes
    EXPECT_EQ(c.UnitsPerPixel, before);
}

TEST(Camera, WheelZoomKeepsThePointUnderTheCursor) {
    Camera c = Sized(800, 600);
    c.Target = {10, 20, 30};
    const ncCoord under = c.Unproject(620, 95);
    c.ZoomAt(620, 95, 0.5);
    // The factor multiplies the scale: the initial 0.1 becomes 0.05, so things look twice as
    // large.
    EXPECT_NEAR(c.UnitsPerPixel, 0.05, 1e-12);
    const ScreenPoint p = c.Project(under);
    EXPECT_NEAR(p.X, 620, 1e-9);
    EXPECT_NEAR(p.Y, 95, 1e-9);
}

TEST(Camera, PanMovesTheSceneWithTheMouse) {
    Camera c = Sized(800, 600);
    const ncCoord p{5, 5, 5};
    const ScreenPoint before = c.Project(p);
    c.Pan(30, -12);
    const ScreenPoint after = c.Project(p);
    EXPECT_NEAR(after.X - before.X, 30, 1e-9);
    EXPECT_NEAR(after.Y - before.Y, -12, 1e-9);
}

TEST(Camera, RotationKeepsZUpAndPitchWithinTopAndBottomViews) {
    Camera c = Sized(800, 600);
    c.Rotate(0, 100000);
    EXPECT_NEAR(c.Pitch, std::numbers::pi / 2, 1e-12);
    // Starts from the upper limit, so the drag has to cross the whole pitch range before it is
    // stopped at the lower one.
    c.Rotate(0, -300000);
    EXPECT_NEAR(c.Pitch, -std::numbers::pi / 2, 1e-12);
    c.Rotate(-50, 10);
    EXPECT_NEAR(c.Right().Z, 0, 1e-12); // no roll: vertical lines stay vertical
}

TEST(Camera, BlendGoesFromOneViewToTheOther) {
    Camera a = Sized(400, 400), b = Sized(400, 400);
    a.Target = {0, 0, 0}, a.UnitsPerPixel = 1, a.Yaw = 3.0;
    // Yaws 3.0 and -3.0 are only about 0.28 apart across pi, but 6 apart through 0.
    b.Target = {10, 0, 0}, b.UnitsPerPixel = 4, b.Yaw = -3.0;
    EXPECT_EQ(Blend(a, b, 0).Target, a.Target);
    EXPECT_NEAR(Blend(a, b, 1).UnitsPerPixel, 4, 1e-12);
    const Camera mid = Blend(a, b, 0.5);
    EXPECT_NEAR(mid.Target.X, 5, 1e-12);
    // The square root of 1 * 4 is 2; a plain average would give 2.5.
    EXPECT_NEAR(mid.UnitsPerPixel, 2, 1e-12); // geometric
    // The short way round: across pi, not through 0.
    EXPECT_GT(std::abs(std::remainder(mid.Yaw, 2 * std::numbers::pi)), 3.0);
}
