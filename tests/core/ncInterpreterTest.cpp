/*
 * Feeds whole programs to ncJob and checks the moves it lists: their geometry, the modal values
 * carried on them, the running times and lengths, and what comes of words that cannot be used.
 * MovesOf runs a job on the default machine and returns a copy of its MoveList, on which the tests
 * then work. The first test is a table of programs beside moves computed by hand. Tests that index
 * the list assert its size first.
 */
#include "core/ncFcts.h"
#include "core/ncJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using Tarvimo::ncCoord;
using Tarvimo::ncJob;
using Tarvimo::ncMachine;
using Tarvimo::ncMove;
using Type = ncMove::MoveType;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

std::vector<ncMove> MovesOf(const std::u16string& program) {
    ncJob job(program, ncMachine::Default(), {});
    job.Process();
    EXPECT_EQ(job.State(), ncJob::LoadState::Completed);
    return job.MoveList;
}

void ExpectNear(const ncCoord& actual, const ncCoord& expected, const char* what) {
    EXPECT_NEAR(actual.X, expected.X, 1e-6) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-6) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-6) << what;
}

// One expected move, worked out by hand.
struct ExpectedMove {
    // Counted from 0 over the lines of the text, including those without a move.
    int line;
    Type type;
    ncCoord p0;
    ncCoord p;
    // Length of the path, not of the chord: a quarter of a circle of radius 10 is 2 * pi * 10 / 4
    // = 5 * pi. A helix adds its rise at a right angle, so a full circle of radius 10 that sinks
    // by 5 gives sqrt((20 * pi)^2 + 5^2).
    double length;
    // Centre and radius are compared for arcs alone, so straight moves leave them at their
    // defaults.
    ncCoord c = {};
    double r = 0.0;
};

struct ProgramCase {
    const char* name;
    std::u16string program;
    // Lines without motion have no entry. A drilling cycle has one rapid to each hole, and its Z
    // and R are not drawn: Z stays 10 until the G1 after G80.
    std::vector<ExpectedMove> moves;
};

TEST(ncInterpreterTest, ProgramsGiveTheMovesWorkedOutByHand) {
    // The expected lengths count on a home at (0, 0, 100): the opening rapid to the origin is 100
    // long.
    const ncCoord home = ncMachine::Default().Definition.HomePosXYZ;
    // Arcs that cannot be built come out as straight moves: R2 can't span a chord of 10, which
    // needs at least 5, and a centre at (3, 4) is 5 from the start but about 8.06 from the end. A
    // malformed word drops its whole line, modal codes included, so X7 is still an absolute rapid
    // to 7 after G1 X1.2.3, G91 G and G1 X-. The slash of a block delete is passed over and its
    // line still runs.
    const std::vector<ProgramCase> cases = {
        {"rapid and modal feed moves",
         u"G21 G90 G17\r\nG0 X10 Y20 Z5\r\nG1 Z-1 F500\r\nX20",
         {{1, Type::Rapid, home, {10, 20, 5}, std::sqrt(100.0 + 400.0 + 95.0 * 95.0)},
          {2, Type::Linear, {10, 20, 5}, {10, 20, -1}, 6.0},
          {3, Type::Linear, {10, 20, -1}, {20, 20, -1}, 10.0}}},
        {"counter-clockwise arc by I J",
         u"G0 X0 Y0 Z0\r\nG3 X10 Y10 I0 J10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {10, 10, 0}, 5.0 * kPi, {0, 10, 0}, 10.0}}},
        {"clockwise arc by I J",
         u"G0 X0 Y0 Z0\r\nG2 X10 Y10 I10 J0",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCW, {0, 0, 0}, {10, 10, 0}, 5.0 * kPi, {10, 0, 0}, 10.0}}},
        {"clockwise arc by R up to 180 degrees",
         u"G0 X0 Y0 Z0\r\nG2 X10 Y10 R10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCW, {0, 0, 0}, {10, 10, 0}, 5.0 * kPi, {10, 0, 0}, 10.0}}},
        {"counter-clockwise arc by R up to 180 degrees",
         u"G0 X0 Y0 Z0\r\nG3 X10 Y10 R10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {10, 10, 0}, 5.0 * kPi, {0, 10, 0}, 10.0}}},
        {"negative R gives the arc over 180 degrees",
         u"G0 X0 Y0 Z0\r\nG2 X10 Y10 R-10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCW, {0, 0, 0}, {10, 10, 0}, 15.0 * kPi, {0, 10, 0}, 10.0}}},
        {"half circle by R",
         u"G0 X0 Y0 Z0\r\nG3 X20 R10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {20, 0, 0}, 10.0 * kPi, {10, 0, 0}, 10.0}}},
        {"full circle when the end meets the start",
         u"G0 X0 Y0 Z0\r\nG2 X0 Y0 I10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCW, {0, 0, 0}, {0, 0, 0}, 20.0 * kPi, {10, 0, 0}, 10.0}}},
        {"full circle by I J alone",
         u"G0 X0 Y0 Z0\r\nG3 I-5 J0",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {0, 0, 0}, 10.0 * kPi, {-5, 0, 0}, 5.0}}},
        {"helical arc moves the normal axis linearly",
         u"G0 X0 Y0 Z0\r\nG3 X0 Y0 Z-5 I10 J0",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {0, 0, -5}, std::sqrt(400.0 * kPi * kPi + 25.0), {10, 0, 0}, 10.0}}},
        {"arc in the ZX plane (G18)",
         u"G0 X0 Y0 Z0\r\nG18 G3 X10 Z10 I10 K0",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {10, 0, 10}, 5.0 * kPi, {10, 0, 0}, 10.0}}},
        {"arc in the YZ plane (G19)",
         u"G0 X0 Y0 Z0\r\nG19 G3 Y10 Z10 J0 K10",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::CircularCCW, {0, 0, 0}, {0, 10, 10}, 5.0 * kPi, {0, 0, 10}, 10.0}}},
        {"incremental distances",
         u"G0 X0 Y0 Z0\r\nG91 G1 X5 Y5 F100\r\nX5 Y5\r\nG90 X0",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0},
          {1, Type::Linear, {0, 0, 0}, {5, 5, 0}, std::sqrt(50.0)},
          {2, Type::Linear, {5, 5, 0}, {10, 10, 0}, std::sqrt(50.0)},
          {3, Type::Linear, {10, 10, 0}, {0, 10, 0}, 10.0}}},
        {"inch words are converted to millimetres",
         u"G20 G0 X1 Y2 Z0\r\nG21 G1 X0",
         {{0, Type::Rapid, home, {25.4, 50.8, 0}, std::sqrt(25.4 * 25.4 + 50.8 * 50.8 + 100.0 * 100.0)},
          {1, Type::Linear, {25.4, 50.8, 0}, {0, 50.8, 0}, 25.4}}},
        {"block delete, comments, block numbers and unknown words are passed over",
         u"N10 /G0 X5 Y0 Z0 (X99) ; X77\r\nN20 G40 G54 H1 D2 Q3 X6 (unclosed",
         {{0, Type::Rapid, home, {5, 0, 0}, std::sqrt(25.0 + 10000.0)},
          {1, Type::Rapid, {5, 0, 0}, {6, 0, 0}, 1.0}}},
        {"a malformed word leaves its line without a move and the state as it was",
         u"G0 X0 Y0 Z0\r\nG1 X1.2.3\r\nG91 G\r\nXabc\r\nX#1\r\nG1 X-\r\nX7",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0}, {6, Type::Rapid, {0, 0, 0}, {7, 0, 0}, 7.0}}},
        {"lower-case words and numbers written 1. and .5",
         u"g0 x1. y.5 z-.5",
         {{0, Type::Rapid, home, {1, 0.5, -0.5}, std::sqrt(1.0 + 0.25 + 100.5 * 100.5)}}},
        {"R too small gives a straight move",
         u"G0 X0 Y0 Z0\r\nG2 X10 R2",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0}, {1, Type::Linear, {0, 0, 0}, {10, 0, 0}, 10.0}}},
        {"a centre off the end's circle gives a straight move",
         u"G0 X0 Y0 Z0\r\nG2 X10 I3 J4",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0}, {1, Type::Linear, {0, 0, 0}, {10, 0, 0}, 10.0}}},
        {"R with the end on the start gives a straight move",
         u"G0 X0 Y0 Z0\r\nG2 Z-3 R5",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0}, {1, Type::Linear, {0, 0, 0}, {0, 0, -3}, 3.0}}},
        {"dwell and other non-motion codes do not move",
         u"G0 X0 Y0 Z0\r\nG4 X2.\r\nG92 X0 Y0\r\nX1",
         {{0, Type::Rapid, home, {0, 0, 0}, 100.0}, {3, Type::Rapid, {0, 0, 0}, {1, 0, 0}, 1.0}}},
        {"a drilling cycle draws the rapids between its holes",
         u"G0 X0 Y0 Z10\r\nG81 X10 Y0 Z-5 R2 F100\r\nX20\r\nG80\r\nG1 X30 Z0",
         {{0, Type::Rapid, home, {0, 0, 10}, 90.0},
          {1, Type::Rapid, {0, 0, 10}, {10, 0, 10}, 10.0},
          {2, Type::Rapid, {10, 0, 10}, {20, 0, 10}, 10.0},
          {4, Type::Linear, {20, 0, 10}, {30, 0, 0}, std::sqrt(200.0)}}},
        {"M30 ends the program",
         u"G0 X1 M30\r\nG0 X2\r\n",
         {{0, Type::Rapid, home, {1, 0, 100}, 1.0}}},
        {"M2 ends the program",
         u"G0 X1\r\nM2\r\nG0 X2",
         {{0, Type::Rapid, home, {1, 0, 100}, 1.0}}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ncMove> moves = MovesOf(c.program);
        // A wrong count ends the whole test, not just this case, since the loop below indexes both
        // lists together.
        ASSERT_EQ(moves.size(), c.moves.size());
        for (std::size_t i = 0; i < moves.size(); i++) {
            const ncMove& m = moves[i];
            const ExpectedMove& e = c.moves[i];
            EXPECT_EQ(m.Line, e.line) << i;
            EXPECT_EQ(m.Type, e.type) << i;
            ExpectNear(m.P0, e.p0, "P0");
            ExpectNear(m.P, e.p, "P");
            EXPECT_NEAR(m.Length, e.length, 1e-6) << i;
            if (m.IsArc()) {
                ExpectNear(m.C, e.c, "C");
                EXPECT_NEAR(m.R, e.r, 1e-6) << i;
            }
        }
    }
}

TEST(ncInterpreterTest, ArcSweepFollowsDirectionAndRadiusSign) {
    // The points (0, 0) and (10, 10) are a quarter apart on a radius of 10, so positive R gives 90
    // degrees and negative R the remaining 270. The last arc names its centre instead: clockwise
    // around (10, 0) from the top to the left is 270 degrees again. ArcSweep counts
    // counter-clockwise as positive.
    const std::vector<ncMove> moves = MovesOf(u"G0 X0 Y0 Z0\r\nG3 X10 Y10 R10\r\nG3 X0 Y0 R-10\r\nG2 X10 Y10 R10\r\nG2 X0 Y0 I0 J-10");
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_NEAR(Tarvimo::ncFcts::ArcSweep(moves[1]), kPi / 2, kEps);
    EXPECT_NEAR(Tarvimo::ncFcts::ArcSweep(moves[2]), 3 * kPi / 2, kEps);
    EXPECT_NEAR(Tarvimo::ncFcts::ArcSweep(moves[3]), -kPi / 2, kEps);
    EXPECT_NEAR(Tarvimo::ncFcts::ArcSweep(moves[4]), -3 * kPi / 2, kEps);
}

TEST(ncInterpreterTest, FeedSpeedToolAndTimesAreCarriedOnEachMove) {
    const Tarvimo::ncMachineDef def = ncMachine::Default().Definition;
    const std::vector<ncMove> moves = MovesOf(u"T3 S9000\r\nG0 X0 Y0 Z0\r\nG1 X10\r\nG1 X20 F600 S500\r\nG0 X30\r\nG1 X40\r\nG20 G1 X0 F10");
    // The line with T and S has no motion and makes no move, so moves[0] is the rapid to the
    // origin and moves[1] is G1 X10.
    ASSERT_EQ(moves.size(), 6u);
    // No F yet: the machine's default feed rate times the move.
    EXPECT_DOUBLE_EQ(moves[1].F, def.DefaultFeedRate);
    // Rates are per minute and times in seconds, hence the 60: at F600, 10 mm take 1 s.
    EXPECT_NEAR(moves[1].MoveTime, 10.0 / def.DefaultFeedRate * 60.0, kEps);
    EXPECT_DOUBLE_EQ(moves[2].F, 600.0);
    EXPECT_NEAR(moves[2].MoveTime, 1.0, kEps);
    EXPECT_DOUBLE_EQ(moves[3].F, 0.0);
    EXPECT_NEAR(moves[3].MoveTime, 10.0 / def.DefaultRapidSpeed * 60.0, kEps);
    EXPECT_DOUBLE_EQ(moves[4].F, 600.0); // F is modal across a rapid
    // F is converted like a length: 10 * 25.4 = 254.
    EXPECT_NEAR(moves[5].F, 254.0, kEps); // inch per minute
    EXPECT_EQ(moves[0].S, 9000.0);
    EXPECT_EQ(moves[2].S, 500.0);
    EXPECT_EQ(moves[5].S, 500.0);
    for (const ncMove& m : moves)
        EXPECT_EQ(m.ToolNb, 3);

    // Running totals that include the move itself, so ProgressTime is the time at its end.
    // Progress is a share of the time and not of the length, and reaches 100 at the last move.
    double time = 0.0, length = 0.0;
    for (const ncMove& m : moves) {
        time += m.MoveTime;
        length += m.Length;
        EXPECT_NEAR(m.ProgressTime, time, kEps);
        EXPECT_NEAR(m.ProgressLength, length, kEps);
        EXPECT_NEAR(m.Progress, 100.0 * time / moves.back().ProgressTime, 1e-9);
    }
    EXPECT_DOUBLE_EQ(moves.back().Progress, 100.0);
}

TEST(ncInterpreterTest, ProgramWithoutMovesGetsOnePlaceholderAtHome) {
    const ncCoord home = ncMachine::Default().Definition.HomePosXYZ;
    // No text at all and text whose lines give no move, the malformed X1.2.3 among them, must end
    // the same way.
    for (const std::u16string program : {u"", u"%\r\n(ONLY COMMENTS)\r\nG21 G90\r\nX1.2.3\r\n%"}) {
        const std::vector<ncMove> moves = MovesOf(program);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].Line, ncMove::PlaceholderLine);
        EXPECT_EQ(moves[0].Type, Type::Undefined);
        EXPECT_EQ(moves[0].P, home);
        EXPECT_EQ(moves[0].P0, home);
    }
}

TEST(ncInterpreterTest, NoMoveHoldsNaNWhateverTheWords) {
    // The lines strain the arithmetic with radii of zero, nearly zero and far too large, and with
    // numbers at the edge of a double, whose limit is about 1.8e308. 308 nines are about 1e308,
    // which times 25.4 for inches overflows, as does adding them twice in incremental mode. The
    // feed rate is 1e-321, so a plain distance over F would overflow as well.
    const std::vector<ncMove> moves =
        MovesOf(u"G0 X0 Y0 Z0\r\nG2 X1e5 R0\r\nG3 X0 Y0 R-0.0000001\r\nG2 I0 J0\r\nG3 X1 Y1 I0.5 J0.5\r\nG2 X3 Y3 "
            u"R99999999999999999999999999999999\r\nG1 X123456789012345678901234567890.5\r\nG2 X0 Y0 I0.0000001\r\n"
            u"G20 G1 X" + std::u16string(308, u'9') + u"\r\nG21 G91 X" + std::u16string(308, u'9') + u" Y1\r\nX" + std::u16string(308, u'9') +
            u"\r\nG90 G1 X100 F0." + std::u16string(320, u'0') + u"1\r\nX0\r\nG3 X0 Y0 I50");
    for (const ncMove& m : moves) {
        // isfinite refuses infinity as well as NaN, so an overflow that stayed in a move would
        // fail here too.
        for (double v : {m.P.X, m.P.Y, m.P.Z, m.C.X, m.C.Y, m.C.Z, m.R, m.Length, m.MoveTime, m.ProgressTime, m.Progress})
            EXPECT_TRUE(std::isfinite(v)) << "line " << m.Line;
    }
}

} // namespace
