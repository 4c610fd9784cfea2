/*
 * Runs short programs through a real ncJob and compares points along the resulting move with
 * coordinates worked out by hand. MoveOf supplies a move that starts at the origin, and PointAt
 * turns a fraction of it into a point. The table allows a small tolerance, while the two ends of
 * an arc must match exactly.
 */
#include "core/ncFcts.h"
#include "core/ncJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Tarvimo::ncCoord;
using Tarvimo::ncMove;
namespace ncFcts = Tarvimo::ncFcts;

namespace {

ncMove MoveOf(const std::u16string& program) {
    // The added rapid brings the start to the origin whatever the machine's home is, so the list
    // holds two moves and the tested one is the last.
    Tarvimo::ncJob job(u"G0 X0 Y0 Z0\r\n" + program, Tarvimo::ncMachine::Default(), {});
    job.Process();
    EXPECT_EQ(job.MoveList.size(), 2u);
    return job.MoveList.back();
}

struct PointCase {
    const char* name;
    std::u16string program;
    double fraction;
    ncCoord expected;
};

TEST(ncFctsTest, PointAtFollowsLinesArcsAndHelices) {
    // Offset of a point at 45 degrees on a radius of 10, about 7.071: around centre (0, 10) the
    // middle of the first quarter is (h, 10 - h).
    const double h = 10.0 * std::numbers::sqrt2 / 2.0;
    const std::vector<PointCase> cases = {
        {"segment middle", u"G1 X10 Y-4 Z2", 0.5, {5, -2, 1}},
        {"segment start", u"G1 X10 Y-4 Z2", 0.0, {0, 0, 0}},
        {"segment end", u"G1 X10 Y-4 Z2", 1.0, {10, -4, 2}},
        {"fraction below 0 is the start", u"G1 X10", -0.5, {0, 0, 0}},
        {"fraction above 1 is the end", u"G1 X10", 7.0, {10, 0, 0}},
        {"counter-clockwise quarter, middle", u"G3 X10 Y10 I0 J10", 0.5, {h, 10.0 - h, 0}},
        {"clockwise quarter, middle", u"G2 X10 Y10 I10 J0", 0.5, {10.0 - h, h, 0}},
        {"long arc by negative R, middle", u"G2 X10 Y10 R-10", 0.5, {-h, 10.0 + h, 0}},
        {"full circle, half way", u"G2 I10", 0.5, {20, 0, 0}},
        {"helix, a quarter of the way", u"G3 Z-8 I10", 0.25, {10, -10, -2}},
        {"ZX plane quarter, middle", u"G18 G3 X10 Z10 I10 K0", 0.5, {10.0 - h, 0, h}},
        {"YZ plane quarter, middle", u"G19 G3 Y10 Z10 J0 K10", 0.5, {0, h, 10.0 - h}},
    };
    for (const PointCase& c : cases) {
        const ncCoord p = ncFcts::PointAt(MoveOf(c.program), c.fraction);
        EXPECT_NEAR(p.X, c.expected.X, 1e-9) << c.name;
        EXPECT_NEAR(p.Y, c.expected.Y, 1e-9) << c.name;
        EXPECT_NEAR(p.Z, c.expected.Z, 1e-9) << c.name;
    }
}

TEST(ncFctsTest, PointAtEndsExactlyOnTheArcsEnds) {
    const ncMove arc = MoveOf(u"G2 X10.001 Y10 I10 J0"); // end a little off the circle
    EXPECT_EQ(ncFcts::PointAt(arc, 0.0), arc.P0);
    EXPECT_EQ(ncFcts::PointAt(arc, 1.0), arc.P);
    // The end lies about 5e-8 outside the start's circle of radius 10, more than the 1e-9 allowed
    // here, so the radius has to pass over gradually to the end's and must not jump at the last
    // moment.
    const ncCoord nearEnd = ncFcts::PointAt(arc, 1.0 - 1e-12);
    EXPECT_NEAR(nearEnd.X, arc.P.X, 1e-9);
    EXPECT_NEAR(nearEnd.Y, arc.P.Y, 1e-9);
}

} // namespace
